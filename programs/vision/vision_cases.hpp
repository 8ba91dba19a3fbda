// The cases of vision_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "lateral_unilateral y, ...": every
// finding the program asks, in the order it asks them, each answered y or n. The tests run each
// row and check that exactly these questions are put, in this order, and that the conclusion's
// advisory (or the fallback apology) is shown, opening with the row's first line; every conclusion
// and the fallback need a row. Only the tests include this file.
namespace vision_tables {

inline constexpr consult::answer_case vision_cases[] = {
    // conclusion key, first line of its advisory (or the apology), answers in the order asked
    // The shortest answers to each conclusion, in the order of the rules.
    {"Optic Neuritis", " The condition may be Optic Neuritis.",
     "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
     "visual_field_central_defect y, color_vis_rg_defect y, onh_hemorrhages y"},
    {"Retrobulbar Optic Neuritis", " This condition may be Retrobulbar Optic Neuritis.",
     "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
     "visual_field_central_defect y, color_vis_rg_defect y, onh_hemorrhages n"},
    {"op_neuritis", "        You may have described OPTIC NEURITIS. ",
     "lateral_unilateral y, pupil_afferent n, onset_sudden y, pain_present y"},
    {"CRAO", " You may have described a CENTRAL RETINAL ARTERY OCCLUSION.",
     "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present n, blind y"},
    {"Optic Nerve or Chiasmal Lesion",
     " The vision loss noted may represent an Optic nerve or Chiasmal Lesion.",
     "lateral_unilateral y, pupil_afferent y, onset_sudden n, visual_field_central_defect y, "
     "color_vis_rg_defect y"},
    {"ON Chiasmal Other",
     "     Anytime you find an afferent, or Marcus-Gunn, pupil defect, you must",
     "lateral_unilateral y, pupil_afferent y, onset_sudden n, visual_field_central_defect n"},
    {"Serous Leak In The Macula",
     " The condition you described may be a SEROUS LEAK IN THE MACULA.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect y, "
     "amsler_grid_distortion y, macula_wet y"},
    {"Serous Leak", "     The symptoms and signs may represent a SEROUS LEAK in the macula.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden y, pain_present n, "
     "visual_field_central_defect n, amsler_grid_distortion y"},
    {"Chiasmal Involvement", " You may have described a CHIASMAL INVOLVEMENT.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect y"},
    {"Keratoconus", " This may be KERATOCONUS, CORNEAL DYSTROHPY or TRAUMATIC.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion y"},
    {"Macular Involvement", " The signs you have described may indicate MACULAR CHANGES.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment y"},
    {"Cataract", " You have described a CATARACT.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment n, "
     "len_opacity_in_visual_axis y"},
    {"On chias", "     With unilateral vision loss and no other signs, this may represent",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment n, "
     "len_opacity_in_visual_axis n"},
    {"Optic Nerve Involvement", " This may be OPTIC NERVE INVOLVEMENT OR CHIASMAL.",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
     "visual_field_central_defect y, onh_pale y"},
    {"Cone Dystrophy", " The tentative diagnosis here is CONE DYSTROPHY.",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
     "visual_field_central_defect n, macular_pigment y, photophobia_present y"},
    {"Macular Changes,Possible Degeneration",
     " MACULAR CHANGES may be your source of vision loss here.",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment y"},
    {"CAT", "     Bilateral lens opacities spell CATARACT. ",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
     "len_opacity_in_visual_axis y"},
    {"Dyst", "     With bilateral corneal distortion this may be CORNEAL DYSTROPHY or",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
     "len_opacity_in_visual_axis n, corneal_distortion y"},
    {"ON ChiasB", "     With bilateral vision loss and no other complaints or positive test",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
     "len_opacity_in_visual_axis n, corneal_distortion n"},
    {consult::fallback_apology_case, " Sorry, Doctor, with the information given, I do not seem to",
     "lateral_unilateral n, lateral_bilateral n"},

    // With pain, the third rule takes the case before blindness is asked.
    {"op_neuritis", "        You may have described OPTIC NEURITIS. ",
     "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
     "visual_field_central_defect n"},

    // Bilateral loss without photophobia: the pigment rule after the dystrophy rule.
    {"Macular Changes,Possible Degeneration",
     " MACULAR CHANGES may be your source of vision loss here.",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
     "visual_field_central_defect n, macular_pigment y, photophobia_present n"},

    // The longest consultation: ten questions.
    {"Cataract", " You have described a CATARACT.",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect y, "
     "amsler_grid_distortion y, macula_wet n, visual_field_temporal_defect n, "
     "corneal_distortion n, macular_pigment n, len_opacity_in_visual_axis y"},
};

// Findings whose questions are easily taken for one another, each with a word its prompt must
// contain: a prompt filed under the wrong key records the answer under the wrong finding.
inline constexpr consult::question_word vision_question_words[] = {
    // finding key, word in its prompt
    {"lateral_unilateral", "unilateral"},
    {"lateral_bilateral", "bilateral"},
    {"visual_field_central_defect", "central"},
    {"visual_field_temporal_defect", "temporal"},
    {"onh_hemorrhages", "hemorrhages"},
    {"onh_pale", "Pale"},
    {"corneal_distortion", "corneal"},
    {"amsler_grid_distortion", "amsler"},
    {"macula_wet", "edematous"},
    {"macular_pigment", "pigment"},
    {"pupil_afferent", "afferent"},
    {"onset_sudden", "sudden"},
};

}  // namespace vision_tables

using vision_tables::vision_cases;
using vision_tables::vision_question_words;
