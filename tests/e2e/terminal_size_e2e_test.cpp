// The fixture program on a real terminal: the widest terminals, the terminal's size against
// LINES and COLUMNS, and the refusals where no size is known.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fixture_on_terminal.hpp"
#include "fixture_program_tables.hpp"
#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace {

using namespace fixture_on_terminal;

// ---- the widest terminals ----

TEST(terminal_e2e, a_terminal_that_wraps_at_once_runs_at_any_width) {
  // ansi wraps at once at its last column; its terminal tells a width far beyond the pane's.
  tmux_options options;
  options.term = "ansi";
  tmux_pane s("stty cols 32768\n" + recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  // Made wider while it runs, to the widest width a terminal can tell.
  const std::string tty = s.format("#{pane_tty}");
  ASSERT_EQ(std::system(("stty -F " + shell_quote(tty) + " cols 65535").c_str()), 0);
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  EXPECT_EQ(s.rows()[first_question_row], framed_row(" Is the eye hot (y/n) ?n"));
  s.send_keys({"n", "n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
}

// The program's resident memory in kB, once it waits at its prompt: curses has made its screens
// by then and keeps them, so this is as much as it has held. From ps, as on every system.
long peak_memory_kb(pid_t process) {
  return test_support::resident_kib(process).value_or(-1);
}

// The peak of memory of the program once its first screen shows on a terminal of `columns` by
// `rows`: a pane of that size, or (`told`) a pane of 80x25 whose terminal tells that size, as
// tmux keeps no panes larger than 9999 cells either way.
long peak_at(int columns, int rows, bool told) {
  tmux_options options;
  std::string script = recorded_run(program);
  if (told) {
    script =
        "stty rows " + std::to_string(rows) + " cols " + std::to_string(columns) + "\n" + script;
  } else {
    options.columns = columns;
    options.rows = rows;
  }
  tmux_pane s(script, options);
  EXPECT_TRUE(s.wait_for_text(continue_prompt, 30s));
  if (!told) {
    EXPECT_EQ(s.format("#{pane_width}x#{pane_height}"),
              std::to_string(columns) + "x" + std::to_string(rows));
  }
  const std::optional<pid_t> pid = s.child_of_pane();
  EXPECT_TRUE(pid.has_value());
  if (!pid)
    return -1;
  // The program's own process, not the shell that started it, whose memory tells nothing.
  EXPECT_EQ(test_support::process_command(*pid).value_or("gone").find(CONSULT_FIXTURE_PROGRAM), 0u)
      << test_support::process_command(*pid).value_or("gone");
  return peak_memory_kb(*pid);
}

TEST(terminal_e2e, a_huge_terminal_takes_no_more_memory_than_an_80x25_one) {
  const long small = peak_at(80, 25, false);
  ASSERT_GT(small, 0);
  struct window {
    int columns, rows;
    bool told;
  };
  // Curses' screens, were they as large as the window, would take some 22 MB at 9999x25, 70 MB
  // at 80x9999 and 1.7 GB at 9999x2000.
  for (const window w : {window{9999, 2000, false}, window{9999, 25, true}, window{80, 9999, true},
                         window{9999, 9999, true}}) {
    const long huge = peak_at(w.columns, w.rows, w.told);
    ASSERT_GT(huge, 0);
    EXPECT_LT(huge - small, 1024) << small << " kB at 80x25, " << huge << " kB at " << w.columns
                                  << "x" << w.rows;
  }
}

// ---- the terminal's size against LINES and COLUMNS left in the environment ----

TEST(terminal_e2e, the_terminals_own_size_wins_over_lines_and_columns) {
  {
    // Stale values of a smaller window: the picture, no notice, and still after a resize.
    tmux_options options;
    options.columns = 100;
    options.rows = 40;
    options.environment = {{"LINES", "24"}, {"COLUMNS", "80"}};
    tmux_pane s(recorded_run(program), options);
    ASSERT_TRUE(s.wait_for_text(continue_prompt));
    EXPECT_EQ(s.rows()[0], frame_top(introduction_title));
    s.resize(90, 30);
    s.resize(100, 40);
    EXPECT_TRUE(s.wait_for_screen([](const std::string& screen) {
      return screen.starts_with(frame_top(introduction_title)) &&
             screen.find("This program needs") == std::string::npos;
    }));
    s.send_keys({"Space"});
    EXPECT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  }
  {
    // Values of a window large enough on a pane too small: the notice, not a wrapped picture.
    tmux_options options;
    options.columns = 60;
    options.rows = 20;
    options.environment = {{"LINES", "25"}, {"COLUMNS", "80"}};
    tmux_pane s(recorded_run(program), options);
    ASSERT_TRUE(s.wait_for_text("This program needs a terminal of at least 80 columns"));
    EXPECT_EQ(s.screen().find(introduction_title), std::string::npos) << s.screen();
    s.resize(80, 25);
    EXPECT_TRUE(s.wait_for_text(continue_prompt));
    EXPECT_EQ(s.rows()[0], frame_top(introduction_title));
  }
}

struct refusal_case {
  const char* name;
  const char* redirection;
  const char* term;
  const char* message;
  const char* before = "";         // commands run first in the pane
  const char* locale = "C.UTF-8";  // LC_ALL and LANG
};

void PrintTo(const refusal_case& c, std::ostream* out) {
  *out << c.name;
}

class refusal : public testing::TestWithParam<refusal_case> {};

constexpr const char* size_unknown =
    "the size of the terminal cannot be found (set LINES and COLUMNS)";
constexpr const char* no_size_anywhere = "stty rows 0 cols 0\nunset LINES COLUMNS\n";

TEST_P(refusal, tells_why_in_one_line_and_leaves_the_terminal_untouched) {
  const refusal_case c = GetParam();
  tmux_options options;
  options.term = c.term;
  options.locale = c.locale;
  tmux_pane s(c.before + recorded_run(program + " " + c.redirection + " 2>errors"), options);
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "1\n");
  EXPECT_EQ(s.read_file("errors"), "consult_fixture_program: " + std::string(c.message) + "\n");
  EXPECT_EQ(s.output(), test_support::run_ended_marker) << "something was written to the terminal";
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, refusal,
    testing::Values(
        refusal_case{"input_not_a_terminal", "</dev/null", "tmux-256color",
                     "standard input is not a terminal"},
        refusal_case{"output_not_a_terminal", ">/dev/null", "tmux-256color",
                     "standard output is not a terminal"},
        refusal_case{"dumb_terminal", "", "dumb", "the terminal \"dumb\" cannot move the cursor"},
        refusal_case{"unknown_terminal", "", "no-such-terminal",
                     "unknown terminal type \"no-such-terminal\" (TERM)"},
        refusal_case{"no_terminal_type", "", "", "the terminal type is not set (TERM is empty)"},
        // Neither the terminal, nor LINES and COLUMNS, nor these descriptions tell a size.
        refusal_case{"size_unknown_linux", "", "linux", size_unknown, no_size_anywhere},
        refusal_case{"size_unknown_putty", "", "putty", size_unknown, no_size_anywhere},
        refusal_case{"unknown_locale", "", "tmux-256color",
                     "unknown locale \"xx_XX.NOWHERE\" (LC_ALL)", "", "xx_XX.NOWHERE"}),
    [](const testing::TestParamInfo<refusal_case>& p) { return std::string(p.param.name); });

}  // namespace
