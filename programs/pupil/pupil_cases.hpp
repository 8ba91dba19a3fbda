// The cases of pupil_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "unilateral y, miosis y, ...":
// every finding the program asks, in the order it asks them, each answered y or n. The tests run
// each row and check that exactly these questions are put, in this order, and that the conclusion's
// advisory (or the fallback apology) is shown; every conclusion and the fallback need a row.
// Only the tests include this file.
namespace pupil_tables {

inline constexpr consult::answer_case pupil_cases[] = {
    // conclusion key, answers in the order asked
    // The shortest answers to each conclusion, in the order of the rules.
    {"HornersIII", "unilateral y, miosis y, ptosis y, paredrine_test y, paredrine1 y"},
    {"HornersI_II", "unilateral y, miosis y, ptosis y, paredrine_test y, paredrine1 n"},
    {"Horners", "unilateral y, miosis y, ptosis y, paredrine_test n"},
    {"Iritis", "unilateral y, miosis y, ptosis n, pupil_fixed y, redeye y, pain y"},
    {"Subclinic", "unilateral y, miosis y, ptosis n, pupil_fixed n"},
    {"Adies", "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 y"},
    {"Iridoplegia", "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest n, trauma y"},
    {"Iridoplegia2",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma y"},
    {"Hutch", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
              "head_trauma y"},
    {"Amaurotic", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
                  "head_trauma n, poor_consensual y, blind y"},
    {"III_N_A", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
                "head_trauma n, poor_consensual n, ptosis y, exo y"},
    {"UniNeuro", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
                 "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes y"},
    {"UniDrug", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
                "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes n, pilo2 y"},
    {"UniDrug?", "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
                 "head_trauma n, poor_consensual n, ptosis n, pilo2test n"},
    {"III_N_D",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed n, ptosis y, exo y, "
     "normal_response y"},
    {"SubclinicD",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed n, ptosis n"},
    {"MG", "unilateral y, miosis n, mydriasis n, normal_size y, afferent y"},
    {"NAG",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated y, pupil_fixed y, iop_up y"},
    {"AR", "unilateral n, bilateral y, miosisb y, l_n y"},
    {"Drug", "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed y"},
    {"Pontine", "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed n, pupil_sluggish y"},
    {"SubclinicB", "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed n, pupil_sluggish n"},
    {"Midbrain", "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish y"},
    {"NeuroDilated",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test y, pilo2yes y"},
    {"DrugL",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test y, pilo2yes n, pilo2 y"},
    {"MaybeNeuro",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test n"},
    {"SubclinicBM",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed n"},
    {consult::fallback_apology_case, "unilateral n, bilateral n"},

    // The weak pilocarpine test is asked before eye trauma in a sluggish pupil.
    {"Iridoplegia",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 n, trauma y"},

    // Both 2% pilocarpine answers n: the dilated group falls through to its catch-all.
    {"SubclinicD",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes n, pilo2 n"},

    // One-sided rules all fail: the search goes on to both pupils despite the y to one side.
    {"AR",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated n, bilateral y, miosisb y, "
     "l_n y"},

    // Answers given for one pupil serve the rules for both.
    {"MaybeNeuro",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated y, pupil_fixed y, iop_up n, "
     "bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pilo2test n"},

    // The longest consultation.
    {"UniDrug",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 n, trauma n, "
     "pupil_fixed y, head_trauma n, poor_consensual y, blind n, ptosis y, exo n, pilo2test y, "
     "pilo2yes n, pilo2 y"},
};

}  // namespace pupil_tables

using pupil_tables::pupil_cases;
