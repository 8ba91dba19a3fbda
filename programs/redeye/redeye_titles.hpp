// What each conclusion of redeye_consult stands for, in a few plain words, for the review
// documents and diagrams. The programs never show them: the advisories tell it in full.
#pragma once

#include "consult/engine/review_records.hpp"

namespace redeye_tables {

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

}  // namespace redeye_tables

using redeye_tables::redeye_titles;
