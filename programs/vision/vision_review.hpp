// What the reviewers of vision_consult read beside its tables, and the program never shows: the
// conclusion titles, the clinical-note links and the findings in words. The profile hands them
// to the review documents and the printed edition, and the content fingerprint covers them.
#pragma once

#include "consult/engine/review_records.hpp"
#include "vision_questions.hpp"

namespace vision_tables {

// What each conclusion stands for, in a few plain words, for the review documents and
// diagrams; the advisories tell it in full. A new conclusion key of vision_rules.hpp gets its
// row here: the tests want one title for every conclusion and a conclusion for every title.
// clang-format off
inline constexpr consult::conclusion_title vision_titles[] = {
    // conclusion key  title
    {"Optic Neuritis",                         "optic neuritis, with disc hemorrhages"},
    {"Retrobulbar Optic Neuritis",             "retrobulbar optic neuritis"},
    {"op_neuritis",                            "optic neuritis, sudden painful loss"},
    {"CRAO",                                   "central retinal artery occlusion"},
    {"Optic Nerve or Chiasmal Lesion",         "optic nerve or chiasmal lesion"},
    {"ON Chiasmal Other",                      "afferent pupil defect: optic nerve or chiasm; retina if 5/200 or worse"},
    {"Serous Leak In The Macula",              "serous leak in the macula"},
    {"Serous Leak",                            "serous leak, sudden distortion"},
    {"Chiasmal Involvement",                   "chiasmal involvement (temporal field defect)"},
    {"Keratoconus",                            "keratoconus, corneal dystrophy or trauma, one eye"},
    {"Macular Involvement",                    "macular changes, one eye"},
    {"Cataract",                               "cataract, one eye"},
    {"On chias",                               "loss in one eye with no other sign"},
    {"Optic Nerve Involvement",                "optic nerve or chiasmal involvement, both eyes"},
    {"Cone Dystrophy",                         "cone dystrophy"},
    {"Macular Changes,Possible Degeneration",  "macular changes, possible degeneration, both eyes"},
    {"CAT",                                    "cataract, both eyes"},
    {"Dyst",                                   "corneal dystrophy or keratoconus, both eyes"},
    {"ON ChiasB",                              "loss in both eyes with no other sign"},
};
// clang-format on

// The points of the clinical notes that concern each conclusion, for the review document's
// links. A new conclusion gets a row for each point there that concerns it; the tests want
// each anchor named to stand in the notes and each conclusion key to have its advisory.
// conclusion key, anchor of the note in docs/clinical-notes.md; the conclusions in the order of
// the rules, each one's notes in the order of the points there.
inline constexpr consult::review_note vision_notes[] = {
    {"Optic Neuritis", "giant-cell-arteritis"},
    {"Optic Neuritis", "optic-neuritis-steroids"},
    {"Retrobulbar Optic Neuritis", "optic-neuritis-steroids"},
    {"op_neuritis", "painful-loss"},
    {"CRAO", "crao-emergency"},
    {"CRAO", "retinal-detachment"},
    {"CRAO", "giant-cell-arteritis"},
    {"Optic Nerve or Chiasmal Lesion", "driving-field-loss"},
    {"Optic Nerve or Chiasmal Lesion", "giant-cell-arteritis"},
    {"Optic Nerve or Chiasmal Lesion", "non-answers"},
    {"ON Chiasmal Other", "afferent-pupil"},
    {"ON Chiasmal Other", "retinal-detachment"},
    {"ON Chiasmal Other", "giant-cell-arteritis"},
    {"ON Chiasmal Other", "non-answers"},
    {"Serous Leak In The Macula", "neovascular-amd"},
    {"Serous Leak", "neovascular-amd"},
    {"Chiasmal Involvement", "driving-field-loss"},
    {"Keratoconus", "keratoconus-progression"},
    {"Macular Involvement", "sudden-loss"},
    {"Macular Involvement", "neovascular-amd"},
    {"Cataract", "sudden-loss"},
    {"On chias", "sudden-loss"},
    {"On chias", "retinal-detachment"},
    {"On chias", "giant-cell-arteritis"},
    {"Optic Nerve Involvement", "driving-field-loss"},
    {"Optic Nerve Involvement", "giant-cell-arteritis"},
    {"Macular Changes,Possible Degeneration", "sudden-loss"},
    {"Macular Changes,Possible Degeneration", "neovascular-amd"},
    {"CAT", "sudden-loss"},
    {"Dyst", "keratoconus-progression"},
    {"ON ChiasB", "sudden-loss"},
    {"ON ChiasB", "driving-field-loss"},
    {"ON ChiasB", "children-newborns"},
};

// What each answer to a question says, in the clinician's words, for the review documents that
// tell a sequence of answers; the prompts ask. A new question of vision_questions.hpp gets its row
// here, with its words for y and for n and no commas: the check below stops the build without it.
// clang-format off
inline constexpr consult::finding_name vision_finding_names[] = {
    // finding key, y, n
    {"len_opacity_in_visual_axis", "lens opacity in the visual axis", "no lens opacity in the visual axis"},
    {"corneal_distortion", "corneal distortion", "no corneal distortion"},
    {"macula_wet", "macula edematous or elevated", "macula not edematous or elevated"},
    {"macular_pigment", "macular pigment changes", "no macular pigment changes"},
    {"onh_hemorrhages", "hemorrhages around the optic nerve head", "no hemorrhages around the optic nerve head"},
    {"color_vis_rg_defect", "red-green color defect", "no red-green color defect"},
    {"amsler_grid_distortion", "Amsler grid distortion", "no Amsler grid distortion"},
    {"pupil_afferent", "afferent (Marcus-Gunn) pupil defect", "no afferent pupil defect"},
    {"visual_field_central_defect", "central/paracentral/papillomacular field defect", "no central/paracentral/papillomacular field defect"},
    {"visual_field_temporal_defect", "temporal field defect", "no temporal field defect"},
    {"onset_sudden", "sudden loss over a few days to weeks", "loss not sudden"},
    {"pain_present", "discomfort on eye movement", "no discomfort on eye movement"},
    {"lateral_unilateral", "unilateral vision loss", "vision loss not unilateral"},
    {"photophobia_present", "photophobia", "no photophobia"},
    {"lateral_bilateral", "bilateral vision loss", "vision loss not bilateral"},
    {"onh_pale", "pale optic nerve", "optic nerve not pale"},
    {"blind", "vision significantly reduced", "vision not significantly reduced"},
};
// clang-format on

static_assert(consult::names_every_finding(vision_questions, vision_finding_names),
              "vision_finding_names: one row for each finding of vision_questions, and no other, "
              "each with its words for y and for n");

}  // namespace vision_tables

using vision_tables::vision_finding_names;
using vision_tables::vision_notes;
using vision_tables::vision_titles;
