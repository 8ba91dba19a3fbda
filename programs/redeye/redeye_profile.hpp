// The profile that redeye_consult hands to the shell: its own windows, texts and tables, with
// what every program says alike taken from the shell's defaults, checked when it is compiled.
#pragma once

#include <string_view>

#include "consult/engine/program_defaults.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "redeye_advisories.hpp"
#include "redeye_questions.hpp"
#include "redeye_review.hpp"
#include "redeye_rules.hpp"
#include "redeye_screens.hpp"

// What the program is for, as --help says it: lines of at most 78 characters, each ending in
// a line break.
inline constexpr std::string_view redeye_purpose =
    "redeye_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a red eye. It asks yes/no questions about the findings, one key each,\n"
    "and shows the clinical impression with advice on work-up, treatment or\n"
    "referral. It is a guide, not a diagnosis.\n";

inline constexpr consult::program_profile redeye_profile{
    .program_name = "redeye_consult",
    .window_titles = {"EVALUATION OF THE RED EYE", consult::program_defaults::advisory_window_title,
                      "INTRODUCTION AND WORKUP SUGGESTIONS"},
    .creation_order = {1, 2, 3},
    .introduction = redeye_screens::introduction,
    .another_consult = redeye_screens::another_consult,
    .credits = redeye_screens::credits,
    .fallback_apology = redeye_screens::fallback_apology,
    .questions = redeye_questions,
    .rules = redeye_rules,
    .advisories = redeye_advisories,
    .review = {redeye_titles, redeye_notes, redeye_finding_names},
};

// Keys that match, every row named and pages that fit; the exact screens are pinned by the
// golden files in tests/redeye/screens/.
static_assert(consult::check_tables(redeye_profile).ok(),
              "redeye tables: check_tables(redeye_profile) at run time tells what is wrong");
// An advisory line is shown exactly as written, never shortened to fit: the two of 78
// characters (line 8 of "Chlamydia" and line 10 of "Allergic") put their last character alone
// on a second row.
static_assert(consult::overlong_lines(redeye_profile) == 2);
