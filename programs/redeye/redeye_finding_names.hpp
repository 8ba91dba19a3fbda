// What each answer to a redeye_consult question says, in the clinician's words, for the review
// documents that tell a sequence of answers. The programs never show them: the prompts ask.
#pragma once

#include "consult/engine/review_records.hpp"
#include "redeye_questions.hpp"

namespace redeye_tables {

// clang-format off
inline constexpr consult::finding_name redeye_finding_names[] = {
    // finding key    y                                               n
    {"pupil_normal",  "pupil of normal size",                         "pupil not of normal size"},
    {"pupil_miotic",  "miotic pupil",                                 "pupil not miotic"},
    {"pupil_mid",     "pupil mid-dilated and fixed to light and near", "pupil not mid-dilated and fixed"},
    {"petechiae",     "petechial hemorrhages",                        "no petechial hemorrhages"},
    {"inj_local",     "localized injection",                          "injection not localized"},
    {"inj_circum",    "circumcorneal injection",                      "no circumcorneal injection"},
    {"suplimbus",     "redness mainly at the superior limbus",        "redness not mainly at the superior limbus"},
    {"disch_mp",      "mucopurulent discharge",                       "no mucopurulent discharge"},
    {"disch_mucous",  "mucous discharge",                             "no mucous discharge"},
    {"disch_water",   "watery or serous discharge",                   "no watery or serous discharge"},
    {"purulent",      "purulent discharge",                           "no purulent discharge"},
    {"spk",           "diffuse superficial punctate staining",        "no diffuse superficial punctate staining"},
    {"iop_elev",      "elevated intraocular pressure",                "intraocular pressure not elevated"},
    {"cells",         "anterior chamber cells or flare",              "no anterior chamber cells or flare"},
    {"pain",          "pain with the red eye",                        "no pain"},
    {"follicles",     "follicles on the palpebral conjunctiva",       "no palpebral follicles"},
    {"evert_pap",     "papillae under the upper lid",                 "no papillae under the upper lid"},
    {"itch",          "itching",                                      "no itching"},
    {"hypoesth",      "reduced corneal sensation",                    "corneal sensation not reduced"},
    {"cts",           "contact lens wearer",                          "no contact lens wear"},
    {"lymph",         "preauricular lymphadenopathy",                 "no preauricular lymphadenopathy"},
    {"subepi",        "subepithelial infiltrates",                    "no subepithelial infiltrates"},
    {"membrane",      "membrane or pseudomembrane on the lower lid",  "no membrane or pseudomembrane"},
    {"angular",       "redness at the outer canthus",                 "no redness at the outer canthus"},
};
// clang-format on

static_assert(consult::names_every_finding(redeye_questions, redeye_finding_names),
              "redeye_finding_names: one row for each finding of redeye_questions, and no other, "
              "each with its words for y and for n");

}  // namespace redeye_tables

using redeye_tables::redeye_finding_names;
