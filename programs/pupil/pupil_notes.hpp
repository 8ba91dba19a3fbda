// The points of the clinical notes that concern each of pupil_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note pupil_notes[] = {
    {"Horners", "horners-dissection"},
    {"HornersI_II", "horners-paredrine"},
    {"HornersI_II", "horners-dissection"},
    {"HornersIII", "horners-dissection"},
};
