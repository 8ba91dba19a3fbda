// The points of the clinical notes that concern each of pupil_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace pupil_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md; the conclusions in the order of
// the rules, each one's notes in the order of the points there.
inline constexpr consult::review_note pupil_notes[] = {
    {"HornersIII", "horners-dissection"},
    {"HornersIII", "children-newborns"},
    {"HornersIII", "horners-testing"},
    {"HornersI_II", "horners-dissection"},
    {"HornersI_II", "children-newborns"},
    {"HornersI_II", "horners-paredrine"},
    {"HornersI_II", "horners-testing"},
    {"HornersI_II", "non-answers"},
    {"Horners", "horners-dissection"},
    {"Horners", "horners-testing"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Iritis", "reactive-arthritis"},
    {"Subclinic", "horners-testing"},
    {"Adies", "partial-third-nerve"},
    {"Iridoplegia", "trauma-rule-order"},
    {"Iridoplegia2", "trauma-rule-order"},
    {"Hutch", "trauma-rule-order"},
    {"Amaurotic", "afferent-pupil"},
    {"III_N_A", "third-nerve-imaging"},
    {"III_N_A", "non-answers"},
    {"UniNeuro", "non-answers"},
    {"UniDrug?", "partial-third-nerve"},
    {"UniDrug?", "afferent-pupil"},
    {"UniDrug?", "non-answers"},
    {"III_N_D", "third-nerve-imaging"},
    {"III_N_D", "partial-third-nerve"},
    {"SubclinicD", "trauma-rule-order"},
    {"SubclinicD", "partial-third-nerve"},
    {"SubclinicD", "non-answers"},
    {"MG", "afferent-pupil"},
    {"NAG", "angle-closure"},
    {"NAG", "mid-dilated-apology"},
    {"NAG", "non-answers"},
    {"Drug", "bilateral-fixed-pupils"},
    {"Pontine", "bilateral-fixed-pupils"},
    {"Midbrain", "bilateral-fixed-pupils"},
    {"NeuroDilated", "bilateral-fixed-pupils"},
    {"MaybeNeuro", "bilateral-fixed-pupils"},
};

}  // namespace pupil_tables

using pupil_tables::pupil_notes;
