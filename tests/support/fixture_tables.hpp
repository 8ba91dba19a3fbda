// Small tables that exercise every path of the shell without a real program's knowledge base.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/records.hpp"
#include "consult/engine/review_records.hpp"

namespace fixture {

using consult::absent;
using consult::present;

// finding key, prompt, recorded key
inline constexpr consult::question_row questions[] = {
    {"alpha", " Is alpha seen (y/n) ?"},
    {"beta", " Is beta seen (y/n) ?"},
    {"gamma", " Is gamma seen (y/n) ?"},
    // Shares its answer with "alpha": answering either answers both.
    {"alias", " Is alpha seen again (y/n) ?", "alpha"},
};

// What each answer says in words, for the review documents: finding key, y, n.
inline constexpr consult::finding_name finding_names[] = {
    {"alpha", "alpha seen", "no alpha"},
    {"beta", "beta seen", "no beta"},
    {"gamma", "gamma seen", "gamma absent"},
    {"alias", "alpha seen again", "alpha not seen again"},
};
// Evaluated while compiling, so when it does not hold for the two tables above, no test that
// includes them builds.
static_assert(consult::names_every_finding(questions, finding_names));

// conclusion key, conditions in the order of testing
inline constexpr consult::rule rules[] = {
    {"First", {present("alpha"), present("beta")}},
    {"Second", {present("alpha"), absent("gamma")}},
    {"Paged", {present("beta"), present("gamma")}},
    {"Alias", {present("alias")}},
};

// The empty middle line puts " first body" in interior row 2 of the advisory window, where the
// driver test looks for it.
inline constexpr std::string_view first_text[] = {"   FIRST heading", "", " first body"};
inline constexpr std::string_view second_text[] = {"   SECOND heading"};
inline constexpr std::string_view paged_one[] = {"   PAGED heading", " page one"};
inline constexpr std::string_view paged_two[] = {" page two"};
// Reached by alpha y, beta n, gamma y: the first three rules fail, then "alias" is met by the yes
// already recorded under "alpha".
inline constexpr std::string_view alias_text[] = {"   ALIAS heading"};

inline constexpr consult::advisory advisories[] = {
    {"First", first_text},
    {"Second", second_text},
    {"Paged", {{paged_one, " Press a key for page two"}, {paged_two}}},
    {"Alias", alias_text},
};

inline constexpr std::string_view credits[] = {"", "  fixture credits", ""};
// After alpha n and beta n the text stands in interior row 7 and the prompt in row 10; another
// line here would shift the rows and cursor positions the driver tests compare.
inline constexpr std::string_view apology[] = {"", " Sorry, no conclusion.", ""};
inline constexpr std::string_view intro_one[] = {"  Introduction one"};
inline constexpr std::string_view intro_two[] = {"  Introduction two"};

// With no line break after the prompt, the cursor waits right behind its 15 characters, at column
// 16.
inline constexpr consult::introduction_page one_page[] = {
    {intro_one, false, " SPACE TO GO ON", false, consult::key_policy::space_continues},
};
// Keys "xq" turn page one, then end the program at page two, since q is not the space bar. Page
// one beeps between its text and its prompt.
inline constexpr consult::introduction_page two_pages[] = {
    {intro_one, true, " ANY KEY", true, consult::key_policy::any_key_continues},
    {intro_two, false, " SPACE TO GO ON", true, consult::key_policy::space_continues},
};

// Tests that need other pages, prompts or window orders change a copy of this constant.
inline constexpr consult::program_profile profile{
    .program_name = "fixture_consult",
    .window_titles = {"CONSULT", "IMPRESSION AND INFORMATION", "INTRO"},
    .creation_order = {1, 2, 3},
    .introduction = one_page,
    .another_consult = {"", "Another consult (y/n) ?", consult::prompt_break::before_key},
    .credits = credits,
    .fallback_apology = apology,
    .questions = questions,
    .rules = rules,
    .advisories = advisories,
    .review = {},
};

}  // namespace fixture
