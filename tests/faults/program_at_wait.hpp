// A program on a tmux pane brought to one of its waits, for the tests of what befalls it there:
// how it is started, the picture it stands at, and the terminal as it was before the run.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "fault_programs.hpp"
#include "tmux_pane.hpp"

namespace consult_faults {

// A side of a window frame, as the terminal shows it.
inline constexpr std::string_view frame_side = "\u2502";

// The program as the scripts start it, its standard error kept in a file of the pane's directory.
// The subshell keeps the shell's own report of a signal ("Terminated") out of that file.
inline std::string command(const built_program& p) {
  return "(exec " + test_support::shell_quote(p.path) + " 2>errors)";
}

struct picture {
  std::string screen;
  test_support::cursor_position cursor;
  std::string cursor_shown;
  friend bool operator==(const picture&, const picture&) = default;
};

inline picture picture_of(test_support::tmux_pane& s) {
  return {s.screen(), s.cursor(), s.format("#{cursor_flag}")};
}

// Waits until `shown` is on the screen and two captures in a row agree, so that the picture is
// the whole of what the program drew for its wait and not a part of it.
inline testing::AssertionResult settle(test_support::tmux_pane& s, std::string_view shown,
                                       picture& settled) {
  bool have = false;
  picture last;
  const bool ok = s.poll_until(
      [&] {
        picture now = picture_of(s);
        const bool same = have && now == last && on_screen(now.screen, shown);
        last = std::move(now);
        have = true;
        return same;
      },
      test_support::default_wait);
  settled = last;
  if (ok)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no settled screen with \"" << shown << "\"; it shows:\n"
                                     << last.screen;
}

// Runs the program up to `wait`: once it shows its first introduction page, the keys that lead
// there go in at once.
inline testing::AssertionResult reach(test_support::tmux_pane& s, const built_program& p,
                                      const program_wait& wait, picture& at) {
  const std::string first_shown = waits_of(*p.profile).front().shown;
  if (testing::AssertionResult started = s.wait_for_text(first_shown); !started)
    return started;
  if (!wait.keys.empty())
    s.send_text(wait.keys);
  return settle(s, wait.shown, at);
}

inline void expect_terminal_as_before(test_support::tmux_pane& s) {
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after")) << "stty -g differs";
  EXPECT_EQ(s.format("#{alternate_on}"), "0") << "left on the alternate screen";
  EXPECT_EQ(s.format("#{cursor_flag}"), "1") << "left with the cursor hidden";
  EXPECT_EQ(s.format("#{keypad_cursor_flag}"), "0") << "left in keypad mode";
}

// One program at one of its waits, and what befalls it there.
template <class What>
struct at_wait {
  const built_program* program;
  program_wait wait;
  What what;
};

template <class What>
void PrintTo(const at_wait<What>& c, std::ostream* out) {
  *out << c.program->name << " at " << c.wait.name << ", " << c.what.name;
}

template <class What>
std::string case_name(const testing::TestParamInfo<at_wait<What>>& p) {
  return p.param.program->name + "_" + p.param.wait.name + "_" + p.param.what.name;
}

}  // namespace consult_faults
