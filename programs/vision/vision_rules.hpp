// The nineteen conclusion rules of vision_consult, tried in this order.
#pragma once

#include "consult/engine/records.hpp"

// Rules 1 to 13 are for loss in one eye and all begin with "lateral_unilateral"; rules 14 to
// 19 are for loss in both eyes and all begin with "lateral_bilateral". Each group ends with a
// rule on that finding alone, so the first answer y decides the group and always yields a
// conclusion. The order decides which questions are asked, so it must not change.
// One rule per line, as in a table.
// clang-format off
inline constexpr consult::rule vision_rules[] = {
    // conclusion key, conditions in the order tested
    {"Optic Neuritis", {consult::present("lateral_unilateral"), consult::present("pupil_afferent"), consult::present("onset_sudden"), consult::present("pain_present"), consult::present("visual_field_central_defect"), consult::present("color_vis_rg_defect"), consult::present("onh_hemorrhages")}},
    {"Retrobulbar Optic Neuritis", {consult::present("lateral_unilateral"), consult::present("pupil_afferent"), consult::present("onset_sudden"), consult::present("pain_present"), consult::present("visual_field_central_defect"), consult::present("color_vis_rg_defect")}},
    {"op_neuritis", {consult::present("lateral_unilateral"), consult::present("onset_sudden"), consult::present("pain_present")}},
    {"CRAO", {consult::present("lateral_unilateral"), consult::present("pupil_afferent"), consult::present("onset_sudden"), consult::present("blind")}},
    {"Optic Nerve or Chiasmal Lesion", {consult::present("lateral_unilateral"), consult::present("pupil_afferent"), consult::present("visual_field_central_defect"), consult::present("color_vis_rg_defect")}},
    {"ON Chiasmal Other", {consult::present("lateral_unilateral"), consult::present("pupil_afferent")}},
    {"Serous Leak In The Macula", {consult::present("lateral_unilateral"), consult::present("visual_field_central_defect"), consult::present("amsler_grid_distortion"), consult::present("macula_wet")}},
    {"Serous Leak", {consult::present("lateral_unilateral"), consult::present("onset_sudden"), consult::present("amsler_grid_distortion")}},
    {"Chiasmal Involvement", {consult::present("lateral_unilateral"), consult::present("visual_field_temporal_defect")}},
    {"Keratoconus", {consult::present("lateral_unilateral"), consult::present("corneal_distortion")}},
    {"Macular Involvement", {consult::present("lateral_unilateral"), consult::present("macular_pigment")}},
    {"Cataract", {consult::present("lateral_unilateral"), consult::present("len_opacity_in_visual_axis")}},
    {"On chias", {consult::present("lateral_unilateral")}},
    {"Optic Nerve Involvement", {consult::present("lateral_bilateral"), consult::present("color_vis_rg_defect"), consult::present("visual_field_central_defect"), consult::present("onh_pale")}},
    {"Cone Dystrophy", {consult::present("lateral_bilateral"), consult::present("color_vis_rg_defect"), consult::present("macular_pigment"), consult::present("photophobia_present")}},
    {"Macular Changes,Possible Degeneration", {consult::present("lateral_bilateral"), consult::present("macular_pigment")}},
    {"CAT", {consult::present("lateral_bilateral"), consult::present("len_opacity_in_visual_axis")}},
    {"Dyst", {consult::present("lateral_bilateral"), consult::present("corneal_distortion")}},
    {"ON ChiasB", {consult::present("lateral_bilateral")}},
};
// clang-format on
