// What the reviewers of pupil_consult read beside its tables, and the program never shows: the
// conclusion titles, the clinical-note links and the findings in words. The profile hands them
// to the review documents and the printed edition, and the content fingerprint covers them.
#pragma once

#include "consult/engine/review_records.hpp"
#include "pupil_questions.hpp"

namespace pupil_tables {

// What each conclusion stands for, in a few plain words, for the review documents and
// diagrams; the advisories tell it in full. A new conclusion key of pupil_rules.hpp gets its
// row here: the tests want one title for every conclusion and a conclusion for every title.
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

// The points of the clinical notes that concern each conclusion, for the review document's
// links. A new conclusion gets a row for each point there that concerns it; the tests want
// each anchor named to stand in the notes and each conclusion key to have its advisory.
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

// What each answer to a question says, in the clinician's words, for the review documents that
// tell a sequence of answers; the prompts ask. A new question of pupil_questions.hpp gets its row
// here, with its words for y and for n and no commas: the check below stops the build without it.
// A y or n to a test question says what the test showed or whether it was done, never only
// that the question was answered: "paredrine1" y is a pupil that did not dilate.
// clang-format off
inline constexpr consult::finding_name pupil_finding_names[] = {
    // finding key        y                                                  n
    {"unilateral",        "unilateral pupil anomaly",                        "pupil anomaly not unilateral"},
    {"bilateral",         "both pupils affected",                            "not both pupils affected"},
    {"ptosis",            "ptosis",                                          "no ptosis"},
    {"miosis",            "miotic pupil",                                    "pupil not miotic"},
    {"miosisb",           "both pupils miotic",                              "pupils not miotic"},
    {"mydriasis",         "mydriatic pupil",                                 "pupil not mydriatic"},
    {"mydriasisb",        "both pupils dilated",                             "pupils not dilated"},
    {"mid_dilated",       "mid-dilated pupil",                               "pupil not mid-dilated"},
    {"normal_size",       "suspected pupil of normal size",                  "suspected pupil not of normal size"},
    {"pupil_fixed",       "pupil fixed to light and accommodation",          "pupil not fixed to light and accommodation"},
    {"pupil_sluggish",    "sluggish reaction to light",                      "reaction to light not sluggish"},
    {"l_n",               "light-near dissociation",                         "no light-near dissociation"},
    {"redeye",            "red eye",                                         "no redness of the eye"},
    {"trauma",            "history of eye trauma",                           "no history of eye trauma"},
    {"pilotest",          "0.12% pilocarpine test done",                     "0.12% pilocarpine test not done"},
    {"pilo_12",           "pupil constricts to 0.12% pilocarpine",           "pupil does not constrict to 0.12% pilocarpine"},
    {"paredrine_test",    "1% Paredrine test done",                          "1% Paredrine test not done"},
    {"paredrine1",        "pupil did not dilate to 1% Paredrine",            "pupil dilated to 1% Paredrine"},
    {"normal_response",   "normal pupil response to light and near",         "pupil response to light and near not normal"},
    {"afferent",          "afferent (Marcus-Gunn) pupil",                    "no afferent pupil"},
    {"pain",              "eye pain or discomfort",                          "no eye pain or discomfort"},
    {"blind",             "vision counting fingers or worse",                "vision better than counting fingers"},
    {"head_trauma",       "head trauma in the last month or two",            "no recent head trauma"},
    {"poor_consensual",   "poor consensual response of the normal eye",      "consensual response of the normal eye not poor"},
    {"exo",               "affected eye out and down",                       "affected eye not out and down"},
    {"iop_up",            "intraocular pressure unusually high",             "intraocular pressure not unusually high"},
    {"pilo2test",         "2% pilocarpine test done",                        "2% pilocarpine test not done"},
    {"pilo2",             "pupil unresponsive or poorly responsive to 2% pilocarpine", "pupil responds well to 2% pilocarpine"},
    {"pilo2yes",          "pupil constricts to 2% pilocarpine",              "pupil does not constrict to 2% pilocarpine"},
};
// clang-format on

static_assert(consult::names_every_finding(pupil_questions, pupil_finding_names),
              "pupil_finding_names: one row for each finding of pupil_questions, and no other, "
              "each with its words for y and for n");

}  // namespace pupil_tables

using pupil_tables::pupil_finding_names;
using pupil_tables::pupil_notes;
using pupil_tables::pupil_titles;
