// The conclusion rules of vision_consult, tried in this order.
#pragma once

#include "consult/engine/records.hpp"

// To add a rule:
//   1. Add its row below, where it is to be tried: {"Conclusion", {present("a"), absent("b")}}.
//      Conditions are tested in the order written and the first that fails ends the rule;
//      every finding named needs its row in vision_questions.hpp.
//   2. Give a new conclusion key its advisory in vision_advisories.hpp: the text and its row.
//   3. Add its case to vision_cases.hpp: the conclusion and the answers, in the order asked,
//      that reach it.
//   4. Give a new conclusion key its plain-language title in vision_review.hpp, and where a point
//      of docs/clinical-notes.md concerns it, a row in its notes there (reviewers read both).
//   5. Run scripts/render-docs and scripts/render-screens, read the difference in docs/ and
//      tests/vision/screens/, and commit it with the rule.
// The build checks the keys, and the tests run every case and want one for every conclusion.

// The rules for loss in one eye come first and all begin with "lateral_unilateral"; those for
// loss in both eyes follow and all begin with "lateral_bilateral". Each group ends with a rule on
// that finding alone, so the first answer y decides the group and always yields a conclusion.
// The order is clinical content, like the advisories: it decides which questions are asked, in
// what order, and which conclusion a set of answers reaches. It changes as any clinical content
// does: edit the rows, rebuild, compare the program as built with the saved answer sequences
// (eyecare_consult_paths --compare docs/vision-paths.txt vision) before regenerating anything, then
// run scripts/render-docs and scripts/render-screens, and release the change only once the clinical
// owner has approved the change report and signed the new review document.
namespace vision_tables {

using consult::absent;
using consult::present;

// clang-format off
inline constexpr consult::rule vision_rules[] = {
    // conclusion key                         conditions, in the order of testing
    {"Optic Neuritis",                        {present("lateral_unilateral"),
                                               present("pupil_afferent"), present("onset_sudden"),
                                               present("pain_present"),
                                               present("visual_field_central_defect"),
                                               present("color_vis_rg_defect"),
                                               present("onh_hemorrhages")}},
    {"Retrobulbar Optic Neuritis",            {present("lateral_unilateral"),
                                               present("pupil_afferent"), present("onset_sudden"),
                                               present("pain_present"),
                                               present("visual_field_central_defect"),
                                               present("color_vis_rg_defect")}},
    {"op_neuritis",                           {present("lateral_unilateral"),
                                               present("onset_sudden"), present("pain_present")}},
    {"CRAO",                                  {present("lateral_unilateral"),
                                               present("pupil_afferent"), present("onset_sudden"),
                                               present("blind")}},
    {"Optic Nerve or Chiasmal Lesion",        {present("lateral_unilateral"),
                                               present("pupil_afferent"),
                                               present("visual_field_central_defect"),
                                               present("color_vis_rg_defect")}},
    {"ON Chiasmal Other",                     {present("lateral_unilateral"),
                                               present("pupil_afferent")}},
    {"Serous Leak In The Macula",             {present("lateral_unilateral"),
                                               present("visual_field_central_defect"),
                                               present("amsler_grid_distortion"),
                                               present("macula_wet")}},
    {"Serous Leak",                           {present("lateral_unilateral"),
                                               present("onset_sudden"),
                                               present("amsler_grid_distortion")}},
    {"Chiasmal Involvement",                  {present("lateral_unilateral"),
                                               present("visual_field_temporal_defect")}},
    {"Keratoconus",                           {present("lateral_unilateral"),
                                               present("corneal_distortion")}},
    {"Macular Involvement",                   {present("lateral_unilateral"),
                                               present("macular_pigment")}},
    {"Cataract",                              {present("lateral_unilateral"),
                                               present("len_opacity_in_visual_axis")}},
    {"On chias",                              {present("lateral_unilateral")}},
    {"Optic Nerve Involvement",               {present("lateral_bilateral"),
                                               present("color_vis_rg_defect"),
                                               present("visual_field_central_defect"),
                                               present("onh_pale")}},
    {"Cone Dystrophy",                        {present("lateral_bilateral"),
                                               present("color_vis_rg_defect"),
                                               present("macular_pigment"),
                                               present("photophobia_present")}},
    {"Macular Changes,Possible Degeneration", {present("lateral_bilateral"),
                                               present("macular_pigment")}},
    {"CAT",                                   {present("lateral_bilateral"),
                                               present("len_opacity_in_visual_axis")}},
    {"Dyst",                                  {present("lateral_bilateral"),
                                               present("corneal_distortion")}},
    {"ON ChiasB",                             {present("lateral_bilateral")}},
};
// clang-format on

}  // namespace vision_tables

using vision_tables::vision_rules;
