// The conclusion rules of pupil_consult, in the order in which the search tries them.
#pragma once

#include "consult/engine/records.hpp"

// To add a rule:
//   1. Add its row below, where it is to be tried: {"Conclusion", {present("a"), absent("b")}}.
//      Conditions are tested in the order written and the first that fails ends the rule;
//      every finding named needs its row in pupil_questions.hpp.
//   2. Give a new conclusion key its advisory in pupil_advisories.hpp: the text and its row.
//   3. Add its case to pupil_cases.hpp: the conclusion and the answers, in the order asked,
//      that reach it.
//   4. Give a new conclusion key its plain-language title in pupil_review.hpp, and where a point
//      of docs/clinical-notes.md concerns it, a row in its notes there (reviewers read both).
//   5. Run scripts/render-docs and scripts/render-screens, read the difference in docs/ and
//      tests/pupil/screens/, and commit it with the rule.
// The build checks the keys, and the tests run every case and want one for every conclusion.

// The order is the diagnostic knowledge: within each side and pupil size the specific rules
// come first and a catch-all rule on side and size alone comes last, so that the first rule
// that holds is the most specific one the answers support.
// The order is clinical content, like the advisories: it decides which questions are asked, in
// what order, and which conclusion a set of answers reaches. It changes as any clinical content
// does: edit the rows, rebuild, compare the program as built with the saved answer sequences
// (eyecare_consult_paths --compare docs/pupil-paths.txt pupil) before regenerating anything, then
// run scripts/render-docs and scripts/render-screens, and release the change only once the clinical
// owner has approved the change report and signed the new review document.
namespace pupil_tables {

using consult::absent;
using consult::present;

// clang-format off
inline constexpr consult::rule pupil_rules[] = {
    // conclusion key  conditions, in the order of testing
    // One pupil, miotic.
    {"HornersIII",     {present("unilateral"), present("miosis"), present("ptosis"),
                        present("paredrine_test"), present("paredrine1")}},
    {"HornersI_II",    {present("unilateral"), present("miosis"), present("ptosis"),
                        present("paredrine_test"), absent("paredrine1")}},
    {"Horners",        {present("unilateral"), present("miosis"), present("ptosis")}},
    {"Iritis",         {present("unilateral"), present("miosis"), present("pupil_fixed"),
                        present("redeye"), present("pain")}},
    {"Subclinic",      {present("unilateral"), present("miosis")}},
    // One pupil, dilated.
    {"Adies",          {present("unilateral"), present("mydriasis"), present("pupil_sluggish"),
                        present("pilotest"), present("pilo_12")}},
    {"Iridoplegia",    {present("unilateral"), present("mydriasis"), present("pupil_sluggish"),
                        present("trauma")}},
    {"Iridoplegia2",   {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("trauma")}},
    {"Hutch",          {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("head_trauma")}},
    {"Amaurotic",      {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("poor_consensual"), present("blind")}},
    {"III_N_A",        {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("ptosis"), present("exo")}},
    {"UniNeuro",       {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("pilo2test"), present("pilo2yes")}},
    {"UniDrug",        {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        present("pilo2test"), present("pilo2")}},
    {"UniDrug?",       {present("unilateral"), present("mydriasis"), present("pupil_fixed"),
                        absent("pilo2test")}},
    {"III_N_D",        {present("unilateral"), present("mydriasis"), present("ptosis"),
                        present("exo"), present("normal_response")}},
    {"SubclinicD",     {present("unilateral"), present("mydriasis")}},
    // One pupil of normal size, and one mid-dilated: groups of one rule.
    {"MG",             {present("unilateral"), present("normal_size"), present("afferent")}},
    {"NAG",            {present("unilateral"), present("mid_dilated"), present("pupil_fixed"),
                        present("iop_up")}},
    // Both pupils, miotic.
    {"AR",             {present("bilateral"), present("miosisb"), present("l_n")}},
    {"Drug",           {present("bilateral"), present("miosisb"), present("pupil_fixed")}},
    {"Pontine",        {present("bilateral"), present("miosisb"), present("pupil_sluggish")}},
    {"SubclinicB",     {present("bilateral"), present("miosisb")}},
    // Both pupils, dilated.
    {"Midbrain",       {present("bilateral"), present("mydriasisb"), present("pupil_sluggish")}},
    {"NeuroDilated",   {present("bilateral"), present("mydriasisb"), present("pupil_fixed"),
                        present("pilo2test"), present("pilo2yes")}},
    {"DrugL",          {present("bilateral"), present("mydriasisb"), present("pupil_fixed"),
                        present("pilo2test"), present("pilo2")}},
    {"MaybeNeuro",     {present("bilateral"), present("mydriasisb"), present("pupil_fixed")}},
    {"SubclinicBM",    {present("bilateral"), present("mydriasisb")}},
};
// clang-format on

}  // namespace pupil_tables

using pupil_tables::pupil_rules;
