// The profile that sample_consult hands to the shell: its windows, texts and tables, checked
// when it is compiled.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "sample_advisories.hpp"
#include "sample_questions.hpp"
#include "sample_review.hpp"
#include "sample_rules.hpp"
#include "sample_screens.hpp"

// What --help says the program is for.
inline constexpr std::string_view sample_purpose =
    "sample_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a sample problem. It asks yes/no questions about the findings, one key\n"
    "each, and shows the sample advice. It is a sample for testing the build; a\n"
    "program of its kind is a guide, not a diagnosis.\n";

// The three review tables are given by position, in the order titles, notes, finding names. The
// object is constexpr so that the assertions below can read it while compiling, and inline so that
// several sources can include this header and share one profile.
inline constexpr consult::program_profile sample_profile{
    .program_name = "sample_consult",
    .window_titles = {"SAMPLE PROGRAM", "SAMPLE ADVICE", "ABOUT THE SAMPLE PROGRAM"},
    .creation_order = {1, 2, 3},
    .introduction = sample_screens::introduction,
    .another_consult = sample_screens::another_consult,
    .credits = sample_screens::credits,
    .fallback_apology = sample_screens::fallback_apology,
    .questions = sample_questions,
    .rules = sample_rules,
    .advisories = sample_advisories,
    .review = {sample_titles, sample_notes, sample_finding_names},
};

// A table that fails the check stops the build of each source that includes this header. The
// message here is fixed text and can't name the bad row, so it points to the same call made at run
// time.
static_assert(consult::check_tables(sample_profile).ok(),
              "sample tables: check_tables(sample_profile) at run time tells what is wrong");
// Overlong lines are asserted on their own, as a count that has to be zero.
static_assert(consult::overlong_lines(sample_profile) == 0);
