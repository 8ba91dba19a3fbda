// The screen texts of sample_consult: two introduction pages, credits, fallback apology and
// the another-consult prompt.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace sample_screens {

inline constexpr std::string_view introduction_page_1[] = {
    "    This is the first introduction page of the sample program, which tests",
    " that a program is its folder and its line in the list of programs.",
};

inline constexpr std::string_view introduction_page_2[] = {
    "    This is the second introduction page of the sample program.",
};

// Any key turns the first page; the space bar goes on from the second, any other key ends.
inline constexpr consult::introduction_page introduction[] = {
    {.lines = introduction_page_1,
     .beep_before_prompt = true,
     .continue_prompt = " PRESS ANY KEY TO CONTINUE",
     .line_break_after_prompt = true,
     .policy = consult::key_policy::any_key_continues},
    {.lines = introduction_page_2,
     .beep_before_prompt = false,
     .continue_prompt = " PRESS THE SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT",
     .line_break_after_prompt = true,
     .policy = consult::key_policy::space_continues},
};

inline constexpr std::string_view credits[] = {
    "",
    "    sample_consult, by the consult project developers",
    "    A sample of a program, for testing the build: no guide to anything.",
    "",
};

inline constexpr std::string_view fallback_apology[] = {
    " ",
    " Sorry, the sample program has no advice for these answers.",
    "",
};

inline constexpr consult::another_consult_prompt another_consult{
    .lead_in = " ",
    .text = "This is a sample. Another consult (y/n) ?",
    .line_break = consult::prompt_break::after_key,
};

}  // namespace sample_screens
