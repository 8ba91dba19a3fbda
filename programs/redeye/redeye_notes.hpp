// The points of the clinical notes that concern each of redeye_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note redeye_notes[] = {
    {"Gono", "gono-urgency"},
    {"Adenoviral", "adenoviral-steroids"},
    {"Toxic", "toxic-irrigation"},
    {"SLK", "slk-silver-nitrate"},
    {"Viral", "adenoviral-steroids"},
    {"Episcleritis", "episcleritis-scleritis"},
};
