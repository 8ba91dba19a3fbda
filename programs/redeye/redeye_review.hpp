// What the reviewers of redeye_consult read beside its tables, and the program never shows: the
// conclusion titles, the clinical-note links and the findings in words. The profile hands them
// to the review documents and the printed edition, and the content fingerprint covers them.
#pragma once

#include "consult/engine/review_records.hpp"
#include "redeye_questions.hpp"

namespace redeye_tables {

// What each conclusion stands for, in a few plain words, for the review documents and
// diagrams; the advisories tell it in full. A new conclusion key of redeye_rules.hpp gets its
// row here: the tests want one title for every conclusion and a conclusion for every title.
// clang-format off
inline constexpr consult::conclusion_title redeye_titles[] = {
    // conclusion key  title
    {"Nag",           "acute angle-closure glaucoma"},
    {"Iritis",        "iritis"},
    {"Gono",          "gonococcal conjunctivitis"},
    {"Pneu_weeks",    "pneumococcal or Koch-Weeks bacterial conjunctivitis"},
    {"Chlamydia",     "chlamydial (inclusion) conjunctivitis"},
    {"Bact",          "bacterial conjunctivitis"},
    {"GPC",           "giant papillary conjunctivitis of a contact lens wearer"},
    {"Vernal",        "vernal conjunctivitis"},
    {"Allergic",      "allergic conjunctivitis"},
    {"Herpes_s",      "herpes simplex"},
    {"Adenoviral",    "adenoviral conjunctivitis"},
    {"Toxic",         "toxic reaction"},
    {"SLK",           "superior limbic keratoconjunctivitis"},
    {"Viral",         "viral cause (subepithelial infiltrates)"},
    {"Episcleritis",  "episcleritis"},
    {"Morax",         "Morax-Axenfeld diplobacillus (angular blepharoconjunctivitis)"},
};
// clang-format on

// The points of the clinical notes that concern each conclusion, for the review document's
// links. A new conclusion gets a row for each point there that concerns it; the tests want
// each anchor named to stand in the notes and each conclusion key to have its advisory.
// conclusion key, anchor of the note in docs/clinical-notes.md; the conclusions in the order of
// the rules, each one's notes in the order of the points there.
inline constexpr consult::review_note redeye_notes[] = {
    {"Nag", "toxic-irrigation"},
    {"Nag", "angle-closure"},
    {"Iritis", "toxic-irrigation"},
    {"Iritis", "angle-closure"},
    {"Iritis", "endophthalmitis-orbital-cellulitis"},
    {"Iritis", "redeye-trauma"},
    {"Iritis", "zoster-ophthalmicus"},
    {"Iritis", "steroids-herpes-pressure"},
    {"Gono", "gono-urgency"},
    {"Gono", "keratitis-dead-end"},
    {"Gono", "children-newborns"},
    {"Pneu_weeks", "redeye-trauma"},
    {"Chlamydia", "chlamydia-systemic"},
    {"Chlamydia", "non-answers"},
    {"Bact", "bact-contact-lens"},
    {"Bact", "keratitis-dead-end"},
    {"Bact", "children-newborns"},
    {"Bact", "non-answers"},
    {"GPC", "steroids-herpes-pressure"},
    {"Vernal", "steroids-herpes-pressure"},
    {"Herpes_s", "zoster-ophthalmicus"},
    {"Herpes_s", "steroids-herpes-pressure"},
    {"Adenoviral", "adenoviral-steroids"},
    {"Toxic", "toxic-irrigation"},
    {"Toxic", "redeye-trauma"},
    {"Toxic", "steroids-herpes-pressure"},
    {"Toxic", "toxic-anaesthetics"},
    {"SLK", "slk-thyroid"},
    {"SLK", "slk-silver-nitrate"},
    {"Viral", "adenoviral-steroids"},
    {"Episcleritis", "steroids-herpes-pressure"},
    {"Episcleritis", "children-newborns"},
    {"Episcleritis", "episcleritis-scleritis"},
    {"Episcleritis", "non-answers"},
};

// What each answer to a question says, in the clinician's words, for the review documents that
// tell a sequence of answers; the prompts ask. A new question of redeye_questions.hpp gets its row
// here, with its words for y and for n and no commas: the check below stops the build without it.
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
using redeye_tables::redeye_notes;
using redeye_tables::redeye_titles;
