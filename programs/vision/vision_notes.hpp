// The points of the clinical notes that concern each of vision_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note vision_notes[] = {
    {"Optic Neuritis", "optic-neuritis-steroids"},
    {"Retrobulbar Optic Neuritis", "optic-neuritis-steroids"},
    {"CRAO", "crao-emergency"},
};
