// The tables of the test-only fixture program: three questions, two rules, a paged advisory.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/records.hpp"
#include "consult/engine/table_check.hpp"

namespace fixture_program {

using consult::present;

// The short first strings are the keys that the rules below refer to through present(); rename
// them in both places.
inline constexpr consult::question_row questions[] = {
    {"hot", " Is the eye hot (y/n) ?"},
    {"red", " Is the eye red (y/n) ?"},
    {"sore", " Is the eye sore (y/n) ?"},
};

// "Paged" rests on two answers and "Plain" on one, so a test can reach either advisory with few
// keys. Both names recur in `advisories` and have to match there.
inline constexpr consult::rule rules[] = {
    {"Paged", {present("hot"), present("red")}},
    {"Plain", {present("sore")}},
};

inline constexpr std::string_view paged_first[] = {"   PAGED IMPRESSION", "", " First page."};
inline constexpr std::string_view paged_second[] = {" Second page."};
inline constexpr std::string_view plain_text[] = {"   PLAIN IMPRESSION", "", " One page only."};
inline constexpr std::string_view page_break_prompt = " Press any key for the second page";

// "Paged" has two pages, the first carrying the prompt that stands before the second; "Plain" is
// given as a bare array of lines, without a prompt.
inline constexpr consult::advisory advisories[] = {
    {"Paged", {{paged_first, page_break_prompt}, {paged_second}}},
    {"Plain", plain_text},
};

// The shades and a double-line corner show whether every glyph reaches the terminal.
inline constexpr std::string_view credits[] = {
    "",
    " \xB1\xB1\xB2\xB2 FIXTURE CREDITS \xB2\xB2\xB1\xB1",
    "",
};
inline constexpr std::string_view apology[] = {"", " No conclusion was reached.", ""};
// A hex escape swallows every hex digit after it, so the character following each one here must
// not be 0-9 or a-f in either case; the spaces and commas see to that.
inline constexpr std::string_view introduction_text[] = {
    "",
    "  The fixture introduction.",
    "  Shades \xB0\xB1\xB2, a double corner \xC9\xCD\xBB and an accent \x82.",
    "",
};
// The wording promises what `space_continues` in the page below sets; change them together.
inline constexpr std::string_view continue_prompt =
    "  PRESS THE SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT";

inline constexpr consult::introduction_page introduction[] = {
    {introduction_text, false, continue_prompt, false, consult::key_policy::space_continues},
};

inline constexpr std::string_view another_consult_text = "Another consult (y/n) ?";

// Designated initializers must keep the order in which the struct declares its members.
inline constexpr consult::program_profile profile{
    .program_name = "consult_fixture_program",
    .window_titles = {"FIXTURE CONSULT", "IMPRESSION AND INFORMATION", "FIXTURE INTRODUCTION"},
    .creation_order = {1, 2, 3},
    .introduction = introduction,
    .another_consult = {"", another_consult_text, consult::prompt_break::before_key},
    .credits = credits,
    .fallback_apology = apology,
    .questions = questions,
    .rules = rules,
    .advisories = advisories,
    .review = {},
};

// Evaluated at compile time, so tables that fail the check stop the build before any test runs.
static_assert(consult::check_tables(profile).ok(), "the fixture program's tables are unsound");

}  // namespace fixture_program
