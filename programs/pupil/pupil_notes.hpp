// The points of the clinical notes that concern each of pupil_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace pupil_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note pupil_notes[] = {
    {"Horners", "horners-dissection"},
    {"Horners", "horners-testing"},
    {"HornersI_II", "horners-paredrine"},
    {"HornersI_II", "horners-dissection"},
    {"HornersI_II", "horners-testing"},
    {"HornersIII", "horners-dissection"},
    {"HornersIII", "horners-testing"},
    {"Subclinic", "horners-testing"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Iritis", "reactive-arthritis"},
    {"III_N_A", "third-nerve-imaging"},
    {"III_N_D", "third-nerve-imaging"},
    {"NAG", "angle-closure"},
};

}  // namespace pupil_tables

using pupil_tables::pupil_notes;
