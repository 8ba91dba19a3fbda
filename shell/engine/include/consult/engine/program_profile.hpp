// Everything a program hands to the shell: window titles and order, texts, tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "consult/engine/records.hpp"
#include "consult/engine/review_records.hpp"

namespace consult {

// What the key read after an introduction page does.
enum class key_policy {
  space_continues,    // the space bar goes on; every other key ends the program at once
  any_key_continues,  // every key goes on
};

struct introduction_page {
  text_block lines;
  bool beep_before_prompt = false;
  std::string_view continue_prompt;
  bool line_break_after_prompt = false;
  key_policy policy = key_policy::space_continues;
};

// Where the another-consult prompt puts a line break around the key it reads.
enum class prompt_break {
  before_key,  // after the text: the cursor waits at the start of the next line
  after_key,   // written once the key is read: the cursor waits right after the text
  none,        // the cursor waits right after the text and stays there
};

struct another_consult_prompt {
  std::string_view lead_in;  // written, then a line break, before the text
  std::string_view text;
  prompt_break line_break = prompt_break::before_key;
};

struct program_profile {
  std::string_view program_name;  // as the user typed it, for messages on standard error
  // Titles of windows 1 (consult), 2 (advisory) and 3 (introduction).
  std::array<std::string_view, 3> window_titles;
  // The window numbers in the order in which they are opened.
  std::array<int, 3> creation_order{1, 2, 3};
  std::span<const introduction_page> introduction;
  another_consult_prompt another_consult;
  text_block credits;
  text_block fallback_apology;
  std::span<const question_row> questions;
  std::span<const rule> rules;
  std::span<const advisory> advisories;
  // What the review documents and the printed edition show beside the tables (conclusion titles,
  // clinical-note links, findings in words); hashed into the content fingerprint, never shown by
  // the consultation itself.
  review_records review;
};

}  // namespace consult
