// What each answer to a vision_consult question says, in the clinician's words, for the review
// documents that tell a sequence of answers. The programs never show them: the prompts ask.
#pragma once

#include "consult/engine/review_records.hpp"
#include "vision_questions.hpp"

namespace vision_tables {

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
