// What each conclusion of pupil_consult stands for, in a few plain words, for the review
// documents and diagrams. The programs never show them: the advisories tell it in full.
#pragma once

#include "consult/engine/review_records.hpp"

namespace pupil_tables {

// clang-format off
inline constexpr consult::conclusion_title pupil_titles[] = {
    // conclusion key  title
    {"HornersIII",    "Horner's syndrome, third-order neuron"},
    {"HornersI_II",   "Horner's syndrome, first- or second-order neuron"},
    {"Horners",       "Horner's syndrome or physiological; Paredrine test advised"},
    {"Iritis",        "iritis"},
    {"Subclinic",     "unilateral miosis, list of possible causes"},
    {"Adies",         "Adie's tonic pupil"},
    {"Iridoplegia",   "post-traumatic iridoplegia, dilated sluggish pupil"},
    {"Iridoplegia2",  "traumatic iridoplegia, dilated fixed pupil"},
    {"Hutch",         "dilated fixed pupil after head trauma, suspected subdural hematoma"},
    {"Amaurotic",     "amaurotic pupil"},
    {"III_N_A",       "third-nerve palsy with a dilated fixed pupil"},
    {"UniNeuro",      "neurological mydriasis (constricts to 2% pilocarpine)"},
    {"UniDrug",       "mydriasis unresponsive to 2% pilocarpine, list of causes"},
    {"UniDrug?",      "fixed mydriasis, cause undetermined, pilocarpine test not done"},
    {"III_N_D",       "third-nerve palsy, pupil involved: dilated but still reacting"},
    {"SubclinicD",    "unilateral mydriasis, list of possible causes"},
    {"MG",            "afferent (Marcus-Gunn) pupil"},
    {"NAG",           "acute angle-closure glaucoma: mid-dilated fixed pupil, high pressure"},
    {"AR",            "Argyll-Robertson pupils"},
    {"Drug",          "bilateral miotic fixed pupils, drug-induced first"},
    {"Pontine",       "bilateral miotic sluggish pupils, list of causes"},
    {"SubclinicB",    "bilateral miosis, list of possible causes"},
    {"Midbrain",      "dilated sluggish pupils, mid-brain cause"},
    {"NeuroDilated",  "dilated fixed pupils that constrict to pilocarpine, neurological"},
    {"DrugL",         "dilated fixed pupils unresponsive to pilocarpine, drug-induced"},
    {"MaybeNeuro",    "dilated fixed pupils, pilocarpine test advised"},
    {"SubclinicBM",   "dilated pupils, list of possible causes"},
};
// clang-format on

}  // namespace pupil_tables

using pupil_tables::pupil_titles;
