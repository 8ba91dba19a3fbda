// The profile that pupil_consult hands to the shell: its own windows, texts and tables, with
// what every program says alike taken from the shell's defaults, checked when it is compiled.
#pragma once

#include <string_view>

#include "consult/engine/program_defaults.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "pupil_advisories.hpp"
#include "pupil_questions.hpp"
#include "pupil_review.hpp"
#include "pupil_rules.hpp"
#include "pupil_screens.hpp"

// What the program is for, as --help says it: lines of at most 78 characters, each ending in
// a line break.
inline constexpr std::string_view pupil_purpose =
    "pupil_consult helps an eye-care practitioner who has examined a patient think\n"
    "through an anomaly of the pupil. It asks yes/no questions about the findings,\n"
    "one key each, and shows the clinical impression with advice on work-up,\n"
    "treatment or referral. It is a guide, not a diagnosis.\n";

inline constexpr consult::program_profile pupil_profile{
    .program_name = "pupil_consult",
    .window_titles = {"PUPIL ANOMALIES", consult::program_defaults::advisory_window_title,
                      "EVALUATION OF PUPIL ANOMALIES"},
    .creation_order = {1, 2, 3},
    .introduction = pupil_screens::introduction,
    .another_consult = pupil_screens::another_consult,
    .credits = pupil_screens::credits,
    .fallback_apology = pupil_screens::fallback_apology,
    .questions = pupil_questions,
    .rules = pupil_rules,
    .advisories = pupil_advisories,
    .review = {pupil_titles, pupil_notes, pupil_finding_names},
};

// Keys that match, every row named and pages that fit; the exact screens are pinned by the
// golden files in tests/pupil/screens/.
static_assert(consult::check_tables(pupil_profile).ok(),
              "pupil tables: check_tables(pupil_profile) at run time tells what is wrong");
static_assert(consult::overlong_lines(pupil_profile) == 0);
