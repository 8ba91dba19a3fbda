// The fixture program on a real terminal, as the end-to-end tests run it: the program, what it
// shows where, and the terminal modes it must give back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>

#include "fixture_program_tables.hpp"
#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace fixture_on_terminal {

// The test support these tests use, by its short names.
using test_support::cursor_position;
using test_support::frame_bottom;
using test_support::frame_top;
using test_support::framed_row;
using test_support::recorded_run;
using test_support::repeated;
using test_support::shell_quote;
using test_support::tmux_options;
using test_support::tmux_pane;
using namespace std::chrono_literals;

inline const std::string program = shell_quote(CONSULT_FIXTURE_PROGRAM);

inline const std::string introduction_title{fixture_program::profile.window_titles[2]};
inline const std::string consult_title{fixture_program::profile.window_titles[0]};
inline const std::string continue_prompt{fixture_program::continue_prompt};
// Where the cursor waits at the introduction: right after the prompt, below the text.
inline const cursor_position introduction_cursor{
    1 + static_cast<int>(fixture_program::continue_prompt.size()),
    1 + static_cast<int>(std::size(fixture_program::introduction_text))};
// The first question stands below the credits block and one empty line.
inline const int first_question_row = 1 + static_cast<int>(std::size(fixture_program::credits)) + 1;

// The terminal modes recorded before and after the run are the same.
inline void expect_modes_restored(tmux_pane& s) {
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  EXPECT_EQ(s.format("#{alternate_on}"), "0") << "left on the alternate screen";
  EXPECT_EQ(s.format("#{cursor_flag}"), "1") << "left with the cursor hidden";
  EXPECT_EQ(s.format("#{keypad_cursor_flag}"), "0") << "left in keypad mode";
  EXPECT_EQ(s.format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0")
      << "left taking mouse reports";
}

}  // namespace fixture_on_terminal
