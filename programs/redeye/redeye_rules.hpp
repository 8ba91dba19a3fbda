// The conclusion rules of redeye_consult, tried in this order.
#pragma once

#include "consult/engine/records.hpp"

// To add a rule:
//   1. Add its row below, where it is to be tried: {"Conclusion", {present("a"), absent("b")}}.
//      Conditions are tested in the order written and the first that fails ends the rule;
//      every finding named needs its row in redeye_questions.hpp.
//   2. Give a new conclusion key its advisory in redeye_advisories.hpp: the text and its row.
//   3. Add its case to redeye_cases.hpp: the conclusion and the answers, in the order asked,
//      that reach it.
//   4. Give a new conclusion key its plain-language title in redeye_review.hpp, and where a point
//      of docs/clinical-notes.md concerns it, a row in its notes there (reviewers read both).
//   5. Run scripts/render-docs and scripts/render-screens, read the difference in docs/ and
//      tests/redeye/screens/, and commit it with the rule.
// The build checks the keys, and the tests run every case and want one for every conclusion.

// Every rule opens with the size of the pupil: mid-dilated and fixed, miotic, or normal, in that
// order. The normal-pupil rules follow the discharge and the other signs group by group. Where
// rules share a conclusion, the later ones repeat the first with one condition left out, so that
// a finding asked for the first rule does not change the outcome.
// The order is clinical content, like the advisories: it decides which questions are asked, in
// what order, and which conclusion a set of answers reaches. It changes as any clinical content
// does: edit the rows, rebuild, compare the program as built with the saved answer sequences
// (eyecare_consult_paths --compare docs/redeye-paths.txt redeye) before regenerating anything, then
// run scripts/render-docs and scripts/render-screens, and release the change only once the clinical
// owner has approved the change report and signed the new review document.
namespace redeye_tables {

using consult::absent;
using consult::present;

// clang-format off
inline constexpr consult::rule redeye_rules[] = {
    // conclusion key  conditions, in the order of testing
    {"Nag",            {present("pupil_mid"), present("inj_circum"), present("iop_elev")}},
    {"Nag",            {present("pupil_mid"), present("iop_elev")}},
    {"Iritis",         {present("pupil_miotic"), present("inj_circum"), present("cells")}},
    {"Iritis",         {present("pupil_miotic"), present("inj_circum")}},
    {"Iritis",         {present("pupil_miotic"), present("cells")}},
    {"Iritis",         {present("pupil_normal"), present("inj_circum"), present("cells")}},
    {"Iritis",         {present("pupil_normal"), present("cells")}},
    {"Gono",           {present("pupil_normal"), present("purulent"), present("lymph"),
                        present("membrane")}},
    {"Gono",           {present("pupil_normal"), present("purulent"), present("lymph")}},
    {"Pneu_weeks",     {present("pupil_normal"), present("disch_mp"), present("petechiae"),
                        present("membrane")}},
    {"Pneu_weeks",     {present("pupil_normal"), present("disch_mp"), present("membrane")}},
    {"Chlamydia",      {present("pupil_normal"), present("disch_mp"), present("follicles"),
                        present("lymph")}},
    {"Bact",           {present("pupil_normal"), present("disch_mp")}},
    {"GPC",            {present("pupil_normal"), present("disch_mucous"), present("evert_pap"),
                        present("itch"), present("cts")}},
    {"Vernal",         {present("pupil_normal"), present("disch_mucous"), present("evert_pap"),
                        present("itch")}},
    {"Allergic",       {present("pupil_normal"), present("itch")}},
    {"Herpes_s",       {present("pupil_normal"), present("disch_water"), present("lymph"),
                        present("hypoesth")}},
    {"Adenoviral",     {present("pupil_normal"), present("disch_water"), present("lymph"),
                        present("follicles"), present("subepi")}},
    {"Herpes_s",       {present("pupil_normal"), present("disch_water"), present("hypoesth")}},
    {"Toxic",          {present("pupil_normal"), present("disch_water"), present("spk")}},
    {"SLK",            {present("pupil_normal"), present("disch_water"), present("suplimbus")}},
    {"Viral",          {present("pupil_normal"), present("subepi")}},
    {"Episcleritis",   {present("pupil_normal"), present("inj_local"), present("pain")}},
    {"Morax",          {present("pupil_normal"), present("angular")}},
};
// clang-format on

}  // namespace redeye_tables

using redeye_tables::redeye_rules;
