// The cases of vision_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "lateral_unilateral y, ...": every
// finding the program asks, in the order it asks them, each answered y or n. The tests run each
// row and check that exactly these questions are put, in this order, and that the conclusion's
// advisory (or the fallback apology) is shown; every conclusion and the fallback need a row.
// Only the tests include this file.
namespace vision_tables {

inline constexpr consult::answer_case vision_cases[] = {
    // conclusion key, answers in the order asked
    // The shortest answers to each conclusion, in the order of the rules.
    {"Optic Neuritis", "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
                       "visual_field_central_defect y, color_vis_rg_defect y, onh_hemorrhages y"},
    {"Retrobulbar Optic Neuritis",
     "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
     "visual_field_central_defect y, color_vis_rg_defect y, onh_hemorrhages n"},
    {"op_neuritis", "lateral_unilateral y, pupil_afferent n, onset_sudden y, pain_present y"},
    {"CRAO", "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present n, blind y"},
    {"Optic Nerve or Chiasmal Lesion",
     "lateral_unilateral y, pupil_afferent y, onset_sudden n, visual_field_central_defect y, "
     "color_vis_rg_defect y"},
    {"ON Chiasmal Other",
     "lateral_unilateral y, pupil_afferent y, onset_sudden n, visual_field_central_defect n"},
    {"Serous Leak In The Macula",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect y, "
     "amsler_grid_distortion y, macula_wet y"},
    {"Serous Leak", "lateral_unilateral y, pupil_afferent n, onset_sudden y, pain_present n, "
                    "visual_field_central_defect n, amsler_grid_distortion y"},
    {"Chiasmal Involvement",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect y"},
    {"Keratoconus",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion y"},
    {"Macular Involvement",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment y"},
    {"Cataract",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment n, "
     "len_opacity_in_visual_axis y"},
    {"On chias",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect n, "
     "visual_field_temporal_defect n, corneal_distortion n, macular_pigment n, "
     "len_opacity_in_visual_axis n"},
    {"Optic Nerve Involvement", "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
                                "visual_field_central_defect y, onh_pale y"},
    {"Cone Dystrophy", "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
                       "visual_field_central_defect n, macular_pigment y, photophobia_present y"},
    {"Macular Changes,Possible Degeneration",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment y"},
    {"CAT", "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
            "len_opacity_in_visual_axis y"},
    {"Dyst", "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
             "len_opacity_in_visual_axis n, corneal_distortion y"},
    {"ON ChiasB",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect n, macular_pigment n, "
     "len_opacity_in_visual_axis n, corneal_distortion n"},
    {consult::fallback_apology_case, "lateral_unilateral n, lateral_bilateral n"},

    // With pain, the third rule takes the case before blindness is asked.
    {"op_neuritis", "lateral_unilateral y, pupil_afferent y, onset_sudden y, pain_present y, "
                    "visual_field_central_defect n"},

    // Bilateral loss without photophobia: the pigment rule after the dystrophy rule.
    {"Macular Changes,Possible Degeneration",
     "lateral_unilateral n, lateral_bilateral y, color_vis_rg_defect y, "
     "visual_field_central_defect n, macular_pigment y, photophobia_present n"},

    // The longest consultation: ten questions.
    {"Cataract",
     "lateral_unilateral y, pupil_afferent n, onset_sudden n, visual_field_central_defect y, "
     "amsler_grid_distortion y, macula_wet n, visual_field_temporal_defect n, "
     "corneal_distortion n, macular_pigment n, len_opacity_in_visual_axis y"},
};

}  // namespace vision_tables

using vision_tables::vision_cases;
