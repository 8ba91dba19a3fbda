// The points of the clinical notes that concern each of redeye_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace redeye_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note redeye_notes[] = {
    {"Nag", "angle-closure"},
    {"Iritis", "angle-closure"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Gono", "gono-urgency"},
    {"Chlamydia", "chlamydia-systemic"},
    {"Bact", "bact-contact-lens"},
    {"GPC", "steroids-herpes-pressure"},
    {"Vernal", "steroids-herpes-pressure"},
    {"Herpes_s", "steroids-herpes-pressure"},
    {"Adenoviral", "adenoviral-steroids"},
    {"Toxic", "toxic-irrigation"},
    {"Toxic", "toxic-anaesthetics"},
    {"Toxic", "steroids-herpes-pressure"},
    {"SLK", "slk-thyroid"},
    {"SLK", "slk-silver-nitrate"},
    {"Viral", "adenoviral-steroids"},
    {"Episcleritis", "episcleritis-scleritis"},
    {"Episcleritis", "steroids-herpes-pressure"},
};

}  // namespace redeye_tables

using redeye_tables::redeye_notes;
