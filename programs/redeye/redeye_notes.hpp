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
    {"Iritis", "redeye-trauma"},
    {"Iritis", "zoster-ophthalmicus"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Gono", "gono-urgency"},
    {"Gono", "keratitis-dead-end"},
    {"Gono", "children-newborns"},
    {"Pneu_weeks", "redeye-trauma"},
    {"Chlamydia", "chlamydia-systemic"},
    {"Chlamydia", "non-answers"},
    {"Bact", "bact-contact-lens"},
    {"Bact", "keratitis-dead-end"},
    {"Bact", "children-newborns"},
    {"Bact", "non-answers"},
    {"GPC", "steroids-herpes-pressure"},
    {"Vernal", "steroids-herpes-pressure"},
    {"Herpes_s", "zoster-ophthalmicus"},
    {"Herpes_s", "steroids-herpes-pressure"},
    {"Adenoviral", "adenoviral-steroids"},
    {"Toxic", "toxic-irrigation"},
    {"Toxic", "redeye-trauma"},
    {"Toxic", "steroids-herpes-pressure"},
    {"Toxic", "toxic-anaesthetics"},
    {"SLK", "slk-thyroid"},
    {"SLK", "slk-silver-nitrate"},
    {"Viral", "adenoviral-steroids"},
    {"Episcleritis", "steroids-herpes-pressure"},
    {"Episcleritis", "children-newborns"},
    {"Episcleritis", "episcleritis-scleritis"},
    {"Episcleritis", "non-answers"},
};

}  // namespace redeye_tables

using redeye_tables::redeye_notes;
