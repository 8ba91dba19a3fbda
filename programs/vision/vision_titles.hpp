// What each conclusion of vision_consult stands for, in a few plain words, for the review
// documents and diagrams. The programs never show them: the advisories tell it in full.
#pragma once

#include "consult/engine/review_records.hpp"

namespace vision_tables {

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

}  // namespace vision_tables

using vision_tables::vision_titles;
