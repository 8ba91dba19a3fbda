// The points of the clinical notes that concern each of redeye_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace redeye_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md; the conclusions in the order of
// the rules, each one's notes in the order of the points there.
inline constexpr consult::review_note redeye_notes[] = {
    {"Nag", "toxic-irrigation"},
    {"Nag", "angle-closure"},
    {"Iritis", "toxic-irrigation"},
    {"Iritis", "angle-closure"},
    {"Iritis", "endophthalmitis-orbital-cellulitis"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Gono", "gono-urgency"},
    {"Gono", "keratitis-dead-end"},
    {"Chlamydia", "non-answers"},
    {"Chlamydia", "chlamydia-systemic"},
    {"Bact", "non-answers"},
    {"Bact", "bact-contact-lens"},
    {"Bact", "keratitis-dead-end"},
    {"GPC", "steroids-herpes-pressure"},
    {"Vernal", "steroids-herpes-pressure"},
    {"Herpes_s", "steroids-herpes-pressure"},
    {"Adenoviral", "adenoviral-steroids"},
    {"Toxic", "toxic-irrigation"},
    {"Toxic", "steroids-herpes-pressure"},
    {"Toxic", "toxic-anaesthetics"},
    {"SLK", "slk-thyroid"},
    {"SLK", "slk-silver-nitrate"},
    {"Viral", "adenoviral-steroids"},
    {"Episcleritis", "non-answers"},
    {"Episcleritis", "steroids-herpes-pressure"},
    {"Episcleritis", "episcleritis-scleritis"},
};

}  // namespace redeye_tables

using redeye_tables::redeye_notes;
