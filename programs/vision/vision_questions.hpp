// The findings that vision_consult can ask about, with the prompt put for each.
#pragma once

#include "consult/engine/records.hpp"

// Each prompt is written exactly as it stands and the key pressed is echoed right behind it.
// Every row records its answer under its own finding key.
// One row per line, as in a table.
namespace vision_tables {

// clang-format off
inline constexpr consult::question_row vision_questions[] = {
    // finding key, prompt
    {"len_opacity_in_visual_axis", "Does the patient have a lens opacity in the visual axis (y/n) ?"},
    {"corneal_distortion", "Does the patient have any corneal distortion (y/n)?"},
    {"macula_wet", "Does the macula appear edematous or elevated (y/n) ?"},
    {"macular_pigment", "Does the macula have ANY pigment changes (y/n)?"},
    {"onh_hemorrhages", "Are there hemorrhages around the optic nerve head (y/n) ?"},
    {"color_vis_rg_defect", "Does the patient have a red-green Color defect (y/n) ? "},
    {"amsler_grid_distortion", "Is there any amsler grid distortion (y/n) ?"},
    {"pupil_afferent", "Do you observe an afferent, Marcus-Gunn, pupil defect (y/n) ?"},
    {"visual_field_central_defect", "Is there a central,paracentral or papillomacular field defect (y/n) ?"},
    {"visual_field_temporal_defect", "Is there a temporal field defect, partial or complete (y/n) ?"},
    {"onset_sudden", "Did the patient report a sudden onset of vision loss over a few days to weeks (y/n)?"},
    {"pain_present", "Does the patient report any ocular discomfort on movement (y/n) ?"},
    {"lateral_unilateral", "Is the vision loss unilateral (y/n) ?"},
    {"photophobia_present", "Is the patient photophobic (y/n) ?"},
    {"lateral_bilateral", "Is the vision loss bilateral (y/n) ?"},
    {"onh_pale", "Does the Optic Nerve Appear Pale (y/n)?"},
    {"blind", " Is the vision significantly reduced (y/n) ?"},
};
// clang-format on

}  // namespace vision_tables

using vision_tables::vision_questions;
