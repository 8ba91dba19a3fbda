// The cases of pupil_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "unilateral y, miosis y, ...":
// every finding the program asks, in the order it asks them, each answered y or n. The tests run
// each row and check that exactly these questions are put, in this order, and that the conclusion's
// advisory (or the fallback apology) is shown, opening with the row's first line; every conclusion
// and the fallback need a row. Only the tests include this file.
namespace pupil_tables {

inline constexpr consult::answer_case pupil_cases[] = {
    // conclusion key, first line of its advisory (or the apology), answers in the order asked
    // The shortest answers to each conclusion, in the order of the rules.
    {"HornersIII", "     This may be a HORNER'S SYNDROME, III order.",
     "unilateral y, miosis y, ptosis y, paredrine_test y, paredrine1 y"},
    {"HornersI_II", "     With poor dilation this is likely to be HORNERS I or II Order.",
     "unilateral y, miosis y, ptosis y, paredrine_test y, paredrine1 n"},
    {"Horners", "    Ptosis and miosis may spell HORNER'S SYNDROME or it may be PHYSIOLOGICAL.",
     "unilateral y, miosis y, ptosis y, paredrine_test n"},
    {"Iritis", "      This may be IRITIS.",
     "unilateral y, miosis y, ptosis n, pupil_fixed y, redeye y, pain y"},
    {"Subclinic", "     A unilateral miotic pupil may be any of the following:",
     "unilateral y, miosis y, ptosis n, pupil_fixed n"},
    {"Adies", "    This may be an ADIES TONIC PUPIL.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 y"},
    {"Iridoplegia", "   This sluggish pupil may represent an IRIDOPLEGIA.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest n, trauma y"},
    {"Iridoplegia2", "    This may be a traumatic IRIDOPLEGIA.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma y"},
    {"Hutch", "    With a dilated and fixed pupil and head trauma, suspect a ",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma y"},
    {"Amaurotic", "   A blind eye with no direct and consensual reaction is an ",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual y, blind y"},
    {"III_N_A", "     You have described a III NERVE OPHTHALMOPLEGIA.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis y, exo y"},
    {"UniNeuro", "   This may be a NEUROLOGICAL based mydriatic pupil.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes y"},
    {"UniDrug", "    This could have one of several causes:",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes n, pilo2 y"},
    {"UniDrug?", "    The cause is still UNKNOWN.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis n, pilo2test n"},
    {"III_N_D", "     You have described a III NERVE OPHTHALMOPLEGIA.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed n, ptosis y, exo y, "
     "normal_response y"},
    {"SubclinicD", "     A dilated pupil on one side could have a number of causes. First,",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed n, ptosis n"},
    {"MG", "     You have described an afferent, MARCUS-GUNN, pupil.",
     "unilateral y, miosis n, mydriasis n, normal_size y, afferent y"},
    {"NAG", "    A mid-dilated and fixed pupil is the hallmark of NARROW ANGLE GLAUCOMA.",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated y, pupil_fixed y, iop_up y"},
    {"AR", "      ARGYLL-ROBERTSON pupils are classically light/near dissociation",
     "unilateral n, bilateral y, miosisb y, l_n y"},
    {"Drug", "    Bilateral, miotic and fixed to light and near pupils suggest",
     "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed y"},
    {"Pontine", "     Bilateral miosis with sluggish pupils can be caused by several",
     "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed n, pupil_sluggish y"},
    {"SubclinicB", "    Bilateral miosis can be caused from several factors which you will",
     "unilateral n, bilateral y, miosisb y, l_n n, pupil_fixed n, pupil_sluggish n"},
    {"Midbrain", "    Dilated and Sluggish pupils may spell MID-BRAIN as the cause.",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish y"},
    {"NeuroDilated", "    When dilated and fixed pupils constrict to pilocarpine, think of",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test y, pilo2yes y"},
    {"DrugL", "     With a dilated and fixed pupil that does not respond",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test y, pilo2yes n, pilo2 y"},
    {"MaybeNeuro", "     Bilateral, dilated and fixed pupils in a healthy person may be:",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, "
     "pilo2test n"},
    {"SubclinicBM", "   With just dilated pupils as the presenting complaint, the diagnosis",
     "unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed n"},
    {consult::fallback_apology_case, " Sorry, Doctor, with the information given, I do not seem to",
     "unilateral n, bilateral n"},

    // The weak pilocarpine test is asked before eye trauma in a sluggish pupil.
    {"Iridoplegia", "   This sluggish pupil may represent an IRIDOPLEGIA.",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 n, trauma y"},

    // Both 2% pilocarpine answers n: the dilated group falls through to its catch-all.
    {"SubclinicD", "     A dilated pupil on one side could have a number of causes. First,",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n, "
     "head_trauma n, poor_consensual n, ptosis n, pilo2test y, pilo2yes n, pilo2 n"},

    // One-sided rules all fail: the search goes on to both pupils despite the y to one side.
    {"AR", "      ARGYLL-ROBERTSON pupils are classically light/near dissociation",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated n, bilateral y, miosisb y, "
     "l_n y"},

    // Answers given for one pupil serve the rules for both.
    {"MaybeNeuro", "     Bilateral, dilated and fixed pupils in a healthy person may be:",
     "unilateral y, miosis n, mydriasis n, normal_size n, mid_dilated y, pupil_fixed y, iop_up n, "
     "bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pilo2test n"},

    // The longest consultation.
    {"UniDrug", "    This could have one of several causes:",
     "unilateral y, miosis n, mydriasis y, pupil_sluggish y, pilotest y, pilo_12 n, trauma n, "
     "pupil_fixed y, head_trauma n, poor_consensual y, blind n, ptosis y, exo n, pilo2test y, "
     "pilo2yes n, pilo2 y"},
};

// Findings whose questions are easily taken for one another, each with a word its prompt must
// contain: a prompt filed under the wrong key records the answer under the wrong finding.
inline constexpr consult::question_word pupil_question_words[] = {
    // finding key, word in its prompt
    {"unilateral", "unilateral"},
    {"bilateral", "BOTH"},
    {"miosis", "miotic"},
    {"miosisb", "pupils miotic"},
    {"mydriasis", "mydriatic"},
    {"mydriasisb", "pupils dilated"},
    {"pilotest", "0.12%"},
    {"pilo_12", "0.12%"},
    {"pilo2test", "pilocarpine 2%"},
    {"pilo2", "UNRESPONSIVE"},
    {"pilo2yes", "CONSTRICT"},
    {"paredrine_test", "perform"},
    {"paredrine1", "UNAFFECTED"},
    {"pupil_fixed", "fixed to light"},
    {"l_n", "react to near"},
    {"pupil_sluggish", "sluggish"},
    {"trauma", "to the eye"},
    {"head_trauma", "head trauma"},
};

}  // namespace pupil_tables

using pupil_tables::pupil_cases;
using pupil_tables::pupil_question_words;
