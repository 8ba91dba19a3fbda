// The profile that vision_consult hands to the shell: its own windows, texts and tables, with
// what every program says alike taken from the shell's defaults, checked when it is compiled.
#pragma once

#include <string_view>

#include "consult/engine/program_defaults.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "vision_advisories.hpp"
#include "vision_questions.hpp"
#include "vision_review.hpp"
#include "vision_rules.hpp"
#include "vision_screens.hpp"

// What the program is for, as --help says it: lines of at most 78 characters, each ending in
// a line break.
inline constexpr std::string_view vision_purpose =
    "vision_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a loss of vision, in one eye or in both. It asks yes/no questions\n"
    "about the findings, one key each, and shows the clinical impression with\n"
    "advice on work-up, treatment or referral. It is a guide, not a diagnosis.\n";

inline constexpr consult::program_profile vision_profile{
    .program_name = "vision_consult",
    .window_titles = {" EVALUATION OF VISION LOSS",
                      consult::program_defaults::advisory_window_title,
                      "EVALUATION OF VISION LOSS"},
    .creation_order = {3, 1, 2},
    .introduction = vision_screens::introduction,
    .another_consult = vision_screens::another_consult,
    .credits = vision_screens::credits,
    .fallback_apology = vision_screens::fallback_apology,
    .questions = vision_questions,
    .rules = vision_rules,
    .advisories = vision_advisories,
    .review = {vision_titles, vision_notes, vision_finding_names},
};

// Keys that match, every row named and pages that fit; the exact screens are pinned by the
// golden files in tests/vision/screens/.
static_assert(consult::check_tables(vision_profile).ok(),
              "vision tables: check_tables(vision_profile) at run time tells what is wrong");
static_assert(consult::overlong_lines(vision_profile) == 0);
