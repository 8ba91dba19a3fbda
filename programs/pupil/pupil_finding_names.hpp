// What each answer to a pupil_consult question says, in the clinician's words, for the review
// documents that tell a sequence of answers. The programs never show them: the prompts ask.
#pragma once

#include "consult/engine/review_records.hpp"
#include "pupil_questions.hpp"

namespace pupil_tables {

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
