// The fixture program on a real terminal: drawing, keys, every way out, resizing, refusals.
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

#include "fixture_program_tables.hpp"
#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace {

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

const std::string program = shell_quote(CONSULT_FIXTURE_PROGRAM);

const std::string introduction_title{fixture_program::profile.window_titles[2]};
const std::string consult_title{fixture_program::profile.window_titles[0]};
const std::string continue_prompt{fixture_program::continue_prompt};
// Where the cursor waits at the introduction: right after the prompt, below the text.
const cursor_position introduction_cursor{
    1 + static_cast<int>(fixture_program::continue_prompt.size()),
    1 + static_cast<int>(std::size(fixture_program::introduction_text))};
// The first question stands below the credits block and one empty line.
const int first_question_row = 1 + static_cast<int>(std::size(fixture_program::credits)) + 1;

// The terminal modes recorded before and after the run are the same.
void expect_modes_restored(tmux_pane& s) {
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  EXPECT_EQ(s.format("#{alternate_on}"), "0") << "left on the alternate screen";
  EXPECT_EQ(s.format("#{cursor_flag}"), "1") << "left with the cursor hidden";
  EXPECT_EQ(s.format("#{keypad_cursor_flag}"), "0") << "left in keypad mode";
  EXPECT_EQ(s.format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0")
      << "left taking mouse reports";
}

TEST(terminal_e2e, draws_frames_titles_and_every_glyph_in_utf8) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> rows = s.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], frame_top(introduction_title));
  EXPECT_EQ(rows[3], framed_row("  Shades \u2591\u2592\u2593, a double corner \u2554\u2550\u2557 "
                                "and an accent \u00E9."));
  EXPECT_EQ(rows[5], framed_row(continue_prompt));
  for (int r = 6; r < 24; ++r)
    EXPECT_EQ(rows[r], framed_row("")) << "row " << r;
  EXPECT_EQ(rows[24], frame_bottom());
  EXPECT_EQ(s.cursor(), introduction_cursor);
  EXPECT_EQ(s.format("#{cursor_flag} #{alternate_on}"), "1 1");
  // Light grey on black is the terminal's own default: no colour or attribute is set.
  EXPECT_EQ(s.screen_with_attributes().find("\x1b["), std::string::npos);

  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  EXPECT_EQ(s.rows()[0], frame_top(consult_title));
  EXPECT_EQ(s.rows()[2],
            framed_row(" \u2592\u2592\u2593\u2593 FIXTURE CREDITS \u2593\u2593\u2592\u2592"));
}

TEST(terminal_e2e, echoes_a_special_key_as_one_blank_and_nothing_more) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  // F1 is no answer to "red", shown as a blank: the first rule fails and the second asks
  // "sore", which waits, since nothing of F1 is left to answer it.
  s.send_keys({"Space", "y", "F1"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  std::vector<std::string> rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?y"));
  EXPECT_EQ(rows[first_question_row + 1], framed_row(" Is the eye red (y/n) ?"));
  EXPECT_EQ(rows[first_question_row + 2], framed_row(" Is the eye sore (y/n) ?"));
  EXPECT_TRUE(s.wait_for_cursor({1 + 24, first_question_row + 2}));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  EXPECT_EQ(s.rows()[first_question_row + 2], framed_row(" Is the eye sore (y/n) ?n"));

  // Escape shows its glyph, the left arrow.
  s.send_keys({"y"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  s.send_keys({"Escape"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?\u2190"));

  // An escape sequence that the terminal description does not know is one key, 0, and none
  // of its characters shows.
  s.send_keys({"y"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  s.send_text("\x1b[99~");
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?"));
  EXPECT_EQ(rows[first_question_row + 1], framed_row(" Is the eye sore (y/n) ?n"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
}

TEST(terminal_e2e, a_key_sends_only_what_changed_on_the_screen) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  ASSERT_TRUE(
      s.poll_until([&] { return s.output().find("hot (y/n) ?") != std::string::npos; }, 5s));
  const std::size_t before = s.output().size();
  s.send_keys({"y"});
  ASSERT_TRUE(
      s.poll_until([&] { return s.output().find("red (y/n) ?") != std::string::npos; }, 5s));
  // The echo and the next question, not the 2000 cells of the whole screen.
  EXPECT_LT(s.output().size() - before, 200u);
}

// How often `part` stands in `bytes`.
std::size_t occurrences(std::string_view bytes, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + part.size()))
    ++count;
  return count;
}

TEST(terminal_e2e, before_the_first_frame_the_alternate_screen_is_entered_once_and_blanked_once) {
  tmux_options options;
  options.rows = 40;  // the scroll region curses sets differs from the whole terminal's
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"q"});
  ASSERT_TRUE(s.wait_for_run_end());
  const std::string bytes = s.output();
  const std::size_t frame = bytes.find(frame_top(introduction_title).substr(0, 3));
  ASSERT_NE(frame, std::string::npos);
  const std::string_view before = std::string_view(bytes).substr(0, frame);
  EXPECT_EQ(occurrences(before, "\x1b[?1049h"), 1u);
  EXPECT_EQ(occurrences(before, "\x1b[?1049l"), 0u);
  EXPECT_EQ(occurrences(before, "\x1b[H\x1b[J"), 1u);
  // One scroll region, for the rows that curses is told.
  std::vector<std::string> regions;
  for (std::size_t at = before.find("\x1b["); at != std::string_view::npos;
       at = before.find("\x1b[", at + 1)) {
    const std::size_t end = before.find_first_not_of("0123456789;", at + 2);
    if (end != std::string_view::npos && before[end] == 'r')
      regions.emplace_back(before.substr(at, end + 1 - at));
  }
  EXPECT_EQ(regions, std::vector<std::string>{"\x1b[1;25r"});
}

// The short way out on terminals with and without an alternate screen (vt220 has none).
class short_way_out : public testing::TestWithParam<const char*> {};

TEST_P(short_way_out, leaves_the_introduction_and_the_cursor_on_the_normal_screen) {
  tmux_options options;
  options.term = GetParam();
  // Earlier output on the terminal scrolls away above the picture that stays.
  tmux_pane s("printf 'earlier output\\n'\n" + recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> introduction = s.rows();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  expect_modes_restored(s);
  EXPECT_EQ(s.rows(), introduction);
  EXPECT_EQ(s.cursor(), introduction_cursor);
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, short_way_out, testing::Values("tmux-256color", "vt220"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param) == "vt220" ? "vt220" : "tmux";
                         });

// Terminal types in use: the Linux console, PuTTY, Cygwin and the Hurd, whose descriptions tell
// no size; ansi and cons25, which wrap at once at the last column; vt220 without an alternate
// screen; and the emulators most run.
class terminal_type : public testing::TestWithParam<const char*> {};

TEST_P(terminal_type, starts_draws_asks_and_gives_the_terminal_back) {
  tmux_options options;
  options.term = GetParam();
  tmux_pane s(recorded_run(program + " 2>errors"), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt)) << s.read_file("errors").value_or("");
  EXPECT_EQ(s.rows()[0], frame_top(introduction_title));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  EXPECT_EQ(s.rows()[first_question_row], framed_row(" Is the eye hot (y/n) ?"));
  EXPECT_EQ(s.rows()[24], frame_bottom());
  s.send_keys({"n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  EXPECT_EQ(s.read_file("errors"), "");
  expect_modes_restored(s);
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, terminal_type,
                         testing::Values("linux", "linux-16color", "putty", "putty-256color",
                                         "screen.putty", "cygwin", "hurd", "screen",
                                         "xterm-256color", "vt220", "rxvt-unicode-256color", "ansi",
                                         "cons25"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return c == '-' || c == '.'; }, '_');
                           return name;
                         });

TEST(terminal_e2e, normal_end_gives_the_terminal_back_as_it_was) {
  tmux_pane s("printf 'earlier output\\n'\n" + recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  expect_modes_restored(s);
  EXPECT_EQ(s.screen(), "earlier output\n" + repeated("\n", 24));
  EXPECT_EQ(s.cursor(), (cursor_position{0, 1}));
}

TEST(terminal_e2e, normal_end_without_an_alternate_screen_leaves_no_window_standing) {
  tmux_options options;
  options.term = "vt220";
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  EXPECT_EQ(s.screen(), repeated("\n", 25));
}

TEST(terminal_e2e, small_terminal_shows_a_notice_until_the_screen_fits_again) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye red (y/n) ?"));
  const std::string consultation = s.screen();
  const cursor_position asking = s.cursor();

  s.resize(60, 20);
  ASSERT_TRUE(s.wait_for_text("This program needs a terminal of at least 80 columns by 25"));
  EXPECT_EQ(s.screen().find("FIXTURE"), std::string::npos);
  EXPECT_EQ(s.format("#{cursor_flag}"), "0");
  s.send_keys({"y"});  // the question cannot be seen: the key is dropped
  s.resize(30, 4);
  ASSERT_TRUE(s.wait_for_screen([](const std::string& screen) {
    return screen == "This program needs a terminal\nof at least 80 columns by 25\n"
                     "rows. Please make it larger.\n\n";
  }));

  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == consultation; }));
  EXPECT_TRUE(s.wait_for_cursor(asking));
  EXPECT_EQ(s.format("#{cursor_flag}"), "1");
  s.send_keys({"y"});
  EXPECT_TRUE(s.wait_for_text("PAGED IMPRESSION"));
}

TEST(terminal_e2e, larger_terminal_shows_the_screen_at_its_top_left) {
  tmux_options options;
  options.columns = 100;
  options.rows = 30;
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> rows = s.rows();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[0], frame_top(introduction_title));
  EXPECT_EQ(rows[24], frame_bottom());
  for (int r = 25; r < 30; ++r)
    EXPECT_EQ(rows[r], "") << "row " << r;
  EXPECT_EQ(s.cursor(), introduction_cursor);
}

TEST(terminal_e2e, bells_sound_at_the_page_break_and_after_the_advisory) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y", "y"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::page_break_prompt)));
  EXPECT_TRUE(s.poll_until([&] { return s.bells() >= 1; }, 5s));
  s.send_keys({"x"});
  ASSERT_TRUE(s.wait_for_text("Second page."));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.bells(), 2u);
}

TEST(terminal_e2e, c_locale_draws_with_line_drawing_and_plain_ascii_only) {
  tmux_options options;
  options.locale = "C";
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> introduction = s.rows_as_drawn();
  EXPECT_EQ(introduction[0], frame_top(introduction_title));
  EXPECT_EQ(introduction[3],
            framed_row("  Shades \u2592\u2592\u2592, a double corner \u250C\u2500\u2510 "
                       "and an accent e."));
  // The short way out writes the picture onto the normal screen in the same way.
  s.send_keys({"q"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.rows_as_drawn(), introduction);
  EXPECT_EQ(s.cursor(), introduction_cursor);
  const std::string bytes = s.output();
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "at byte " << i;
}

TEST(terminal_e2e, hangup_ends_the_program_at_once) {
  tmux_pane s("exec " + program);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const pid_t pid = s.pane_pid();
  s.hang_up();
  EXPECT_TRUE(s.wait_until_dead(pid, 1s));
}

TEST(terminal_e2e, terminal_gone_ends_the_program_even_with_hangups_ignored) {
  // No SIGHUP comes, so only the failing reads tell that the terminal has gone.
  tmux_pane s("trap '' HUP\n" + program + "\necho $? > status\n");
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.hang_up();
  ASSERT_TRUE(s.wait_for_file("status", 1s));
  EXPECT_EQ(s.read_file("status"), "1\n");
}

struct signal_case {
  const char* name;
  int signal;
  const char* key;  // typed on the keyboard, or else the signal is sent
  bool exact_status;
  // Sent instead: the key as a keyboard protocol encodes it, which the terminal driver passes
  // on as input rather than turning it into the signal.
  const char* bytes = nullptr;
};

void PrintTo(const signal_case& c, std::ostream* out) {
  *out << c.name;
}

class signal_end : public testing::TestWithParam<signal_case> {};

TEST_P(signal_end, gives_the_terminal_back_and_ends_by_that_signal) {
  const signal_case c = GetParam();
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  if (c.key != nullptr) {
    s.send_keys({c.key});
  } else if (c.bytes != nullptr) {
    s.send_bytes(c.bytes);
  } else {
    const std::optional<pid_t> pid = s.child_of_pane();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(kill(*pid, c.signal), 0);
  }
  ASSERT_TRUE(s.wait_for_run_end());
  const int status = std::stoi(s.read_file("status").value_or("-1"));
  if (c.exact_status)
    EXPECT_EQ(status, 128 + c.signal);
  else
    EXPECT_NE(status, 0);
  expect_modes_restored(s);
  // The normal screen is back: none of the program's picture is on it, only what the shell
  // says of how the command ended ("Terminated"), or a sanitizer's report of the crash.
  const std::string shown = s.screen();
  EXPECT_EQ(shown.find(consult_title), std::string::npos) << shown;
  EXPECT_EQ(shown.find("\u2502"), std::string::npos) << shown;
}

// Every way the run can be ended by a signal; those of one system only where it has them.
std::vector<signal_case> signal_cases() {
  std::vector<signal_case> cases{
      signal_case{"ctrl_c", SIGINT, "C-c", true},
      signal_case{"ctrl_backslash", SIGQUIT, "C-\\", true},
      // Kitty's keyboard protocol and xterm's modifyOtherKeys, left on by an earlier program.
      signal_case{"kitty_ctrl_c", SIGINT, nullptr, true, "\x1b[99;5u"},
      signal_case{"kitty_ctrl_backslash", SIGQUIT, nullptr, true, "\x1b[92;5u"},
      signal_case{"modify_other_keys_ctrl_c", SIGINT, nullptr, true, "\x1b[27;5;99~"},
      signal_case{"term", SIGTERM, nullptr, true}, signal_case{"hup", SIGHUP, nullptr, true},
      // Every other signal whose default action ends the process.
      signal_case{"usr1", SIGUSR1, nullptr, true}, signal_case{"usr2", SIGUSR2, nullptr, true},
      signal_case{"alrm", SIGALRM, nullptr, true}, signal_case{"pipe", SIGPIPE, nullptr, true},
      signal_case{"vtalrm", SIGVTALRM, nullptr, true}, signal_case{"prof", SIGPROF, nullptr, true},
      signal_case{"xcpu", SIGXCPU, nullptr, true}, signal_case{"xfsz", SIGXFSZ, nullptr, true},
      signal_case{"trap", SIGTRAP, nullptr, true}, signal_case{"sys", SIGSYS, nullptr, true},
      // A sanitizer may report the crash and end with a status of its own.
      signal_case{"segv", SIGSEGV, nullptr, false}, signal_case{"abrt", SIGABRT, nullptr, false}};
#ifdef SIGPWR
  cases.push_back({"pwr", SIGPWR, nullptr, true});
#endif
#ifdef SIGSTKFLT
  cases.push_back({"stkflt", SIGSTKFLT, nullptr, true});
#endif
  // SIGIO ends the process where it is POSIX's SIGPOLL; on the BSDs it is ignored by default.
#if defined(SIGPOLL) && SIGPOLL == SIGIO
  cases.push_back({"io", SIGIO, nullptr, true});
#endif
#ifdef SIGRTMIN
  // Both ends of the real-time range.
  cases.push_back({"rtmin", SIGRTMIN, nullptr, true});
  cases.push_back({"rtmax", SIGRTMAX, nullptr, true});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, signal_end, testing::ValuesIn(signal_cases()),
                         [](const testing::TestParamInfo<signal_case>& p) {
                           return std::string(p.param.name);
                         });

// The mouse modes that tmux sees the program set: normal tracking and the SGR form.
std::string mouse_modes(tmux_pane& s) {
  return s.format("#{mouse_standard_flag} #{mouse_sgr_flag}");
}

// Ctrl-Z from the keyboard, as kitty's keyboard protocol encodes it, and SIGTSTP sent from
// elsewhere.
class suspend : public testing::TestWithParam<const char*> {};

TEST_P(suspend, gives_the_terminal_to_the_shell_and_the_screen_comes_back_exactly) {
  // Suspending needs a shell with job control above the program, as a user has.
  tmux_pane s("unset ENV\nPS1='$ ' exec /bin/sh -i\n");
  ASSERT_TRUE(s.wait_for_text("$"));
  s.send_text(program);
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye red (y/n) ?"));
  const std::string consultation = s.screen();
  const cursor_position asking = s.cursor();
  EXPECT_EQ(mouse_modes(s), "1 1");

  if (const std::string_view how = GetParam(); how == "keyboard") {
    s.send_keys({"C-z"});
  } else if (how == "kitty_protocol") {
    s.send_bytes("\x1b[122;5u");
  } else {
    const std::optional<pid_t> pid = s.child_of_pane();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(kill(*pid, SIGTSTP), 0);
  }
  ASSERT_TRUE(s.wait_for_text("Stopped"));
  EXPECT_EQ(s.format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(mouse_modes(s), "0 0") << "the mouse modes stay with the stopped program";
  s.send_text("echo between the stops");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text("between the stops\n$"));
  s.send_text("fg");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == consultation; }));
  EXPECT_TRUE(s.wait_for_cursor(asking));
  EXPECT_EQ(mouse_modes(s), "1 1");
  s.send_keys({"y"});
  EXPECT_TRUE(s.wait_for_text("PAGED IMPRESSION"));

  // The program leaves the alternate screen once for the stop and once at the end, so the
  // shell's cursor comes back below its own lines, which stand as they were.
  s.send_keys({"C-c"});
  ASSERT_TRUE(s.wait_for_screen([](const std::string& screen) {
    return screen.find("PAGED IMPRESSION") == std::string::npos;
  }));
  ASSERT_TRUE(s.poll_until([&] { return s.format("#{alternate_on}") == "0"; }, 5s));
  std::vector<std::string> rows = s.rows();
  while (!rows.empty() && rows.back().empty())
    rows.pop_back();
  // In this order, each below the one before: the shell's note of the stop, the command run
  // meanwhile and its output, the fg, and last the prompt with the cursor after it.
  std::size_t at = 0;
  auto next_row = [&](const std::function<bool(const std::string&)>& is_it) {
    while (at < rows.size() && !is_it(rows[at]))
      ++at;
    return at++ < rows.size();
  };
  EXPECT_TRUE(next_row([](const std::string& r) { return r.find("Stopped") != std::string::npos; }))
      << s.screen();
  for (const char* row : {"$ echo between the stops", "between the stops", "$ fg"})
    EXPECT_TRUE(next_row([&](const std::string& r) { return r == row; })) << row << "\n"
                                                                          << s.screen();
  EXPECT_LT(at, rows.size() - 1) << s.screen();
  EXPECT_EQ(rows.back(), "$") << s.screen();
  EXPECT_EQ(s.cursor(), (cursor_position{2, static_cast<int>(rows.size() - 1)}));
  EXPECT_EQ(mouse_modes(s), "0 0");
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, suspend,
                         testing::Values("keyboard", "kitty_protocol", "sigtstp_sent"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param);
                         });

// How the program is stopped and continued: by signals from outside, or by Ctrl-Z and fg in
// a shell with job control, where the shell holds the terminal (and gets its resizes) meanwhile.
class stop_and_continue : public testing::TestWithParam<const char*> {
 protected:
  bool job_control() const { return std::string_view(GetParam()) == "ctrl_z_and_fg"; }

  std::unique_ptr<tmux_pane> start() {
    if (!job_control())
      return std::make_unique<tmux_pane>(recorded_run(program));
    auto s = std::make_unique<tmux_pane>("unset ENV\nPS1='$ ' exec /bin/sh -i\n");
    EXPECT_TRUE(s->wait_for_text("$"));
    s->send_text(program);
    s->send_keys({"Enter"});
    return s;
  }

  void stop(tmux_pane& s) {
    if (job_control()) {
      s.send_keys({"C-z"});
      ASSERT_TRUE(s.wait_for_text("Stopped"));
      return;
    }
    pid_ = s.child_of_pane().value_or(0);
    ASSERT_GT(pid_, 0);
    ASSERT_EQ(kill(pid_, SIGSTOP), 0);
    ASSERT_TRUE(s.poll_until([&] { return test_support::process_stopped(pid_); },
                             test_support::default_wait));
  }

  void resume(tmux_pane& s) {
    if (job_control()) {
      s.send_text("fg");
      s.send_keys({"Enter"});
    } else {
      ASSERT_EQ(kill(pid_, SIGCONT), 0);
    }
  }

 private:
  pid_t pid_ = 0;
};

TEST_P(stop_and_continue, reads_the_size_again_both_ways) {
  const std::unique_ptr<tmux_pane> pane = start();
  tmux_pane& s = *pane;
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye red (y/n) ?"));
  const std::string consultation = s.screen();
  const cursor_position asking = s.cursor();

  // Stopped at full size, continued at a size too small: the notice.
  ASSERT_NO_FATAL_FAILURE(stop(s));
  s.resize(60, 20);
  ASSERT_NO_FATAL_FAILURE(resume(s));
  ASSERT_TRUE(s.wait_for_screen([](const std::string& screen) {
    return screen.starts_with("This program needs a terminal of at least 80 columns by 25");
  }));
  EXPECT_EQ(s.screen().find("FIXTURE"), std::string::npos) << s.screen();
  s.send_keys({"y"});  // the question cannot be seen: the key is dropped

  // Stopped while the notice shows, continued at full size: the consultation, as it was. What
  // was typed to the stopped program answers nothing either.
  ASSERT_NO_FATAL_FAILURE(stop(s));
  if (!job_control())
    s.send_keys({"y"});
  s.resize(80, 25);
  ASSERT_NO_FATAL_FAILURE(resume(s));
  ASSERT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == consultation; }));
  EXPECT_TRUE(s.wait_for_cursor(asking));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  EXPECT_EQ(s.rows()[first_question_row + 1], framed_row(" Is the eye red (y/n) ?n"));
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, stop_and_continue,
                         testing::Values("signals", "ctrl_z_and_fg"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param);
                         });

// The pane's terminal, opened beside the program without becoming anyone's controlling terminal.
class pane_terminal {
 public:
  explicit pane_terminal(tmux_pane& s)
      : fd_(open(s.format("#{pane_tty}").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~pane_terminal() {
    if (fd_ >= 0)
      close(fd_);
  }
  pane_terminal(const pane_terminal&) = delete;
  pane_terminal& operator=(const pane_terminal&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // How many bytes of input wait in the terminal, unread by the program; -1 when it cannot tell.
  int queued_input() const {
    int count = -1;
    return ioctl(fd_, FIONREAD, &count) == 0 ? count : -1;
  }

  // Turns output flow control on, so that Ctrl-S holds the program's output back (and blocks its
  // writes) until Ctrl-Q. The program turns it off, and does so again when it is continued.
  bool hold_output_on_ctrl_s() const {
    struct termios modes {};
    if (tcgetattr(fd_, &modes) != 0)
      return false;
    modes.c_iflag |= IXON;
    return tcsetattr(fd_, TCSANOW, &modes) == 0;
  }

  // Whether the terminal takes no output now (Ctrl-S has come). Probes by writing a NUL, which
  // the terminal ignores when it takes it.
  bool output_held() const {
    const char nul = '\0';
    return write(fd_, &nul, 1) < 0 && errno == EAGAIN;
  }

 private:
  int fd_;
};

// Keys typed while the program is stopped by SIGSTOP answer nothing: nobody saw the question they
// would answer. Stopped at full size and continued with no resize, so that only the drop of
// what was typed meanwhile, not a redraw for a new size, stands between those keys and an
// answer. Stopped in the wait for a key, or while blocked writing to a terminal that takes no
// output (held by Ctrl-S), where the continue is seen only once the write is done and the keys
// are already there to be read.
class typed_while_stopped : public testing::TestWithParam<const char*> {};

TEST_P(typed_while_stopped, answers_nothing) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye red (y/n) ?"));
  const pane_terminal terminal(s);
  ASSERT_TRUE(terminal.is_open());
  const pid_t pid = s.child_of_pane().value_or(0);
  ASSERT_GT(pid, 0);
  const bool while_writing = std::string_view(GetParam()) == "while_writing";
  if (while_writing) {
    ASSERT_TRUE(terminal.hold_output_on_ctrl_s());
    s.send_keys({"C-s"});
    ASSERT_TRUE(s.poll_until([&] { return terminal.output_held(); }, test_support::default_wait));
    // Told that the window may have changed (it has not), the program draws its screen again,
    // and its write waits for the output to flow. A moment lets it get there.
    ASSERT_EQ(kill(pid, SIGWINCH), 0);
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(
      s.poll_until([&] { return test_support::process_stopped(pid); }, test_support::default_wait));
  s.send_keys({"y"});
  ASSERT_TRUE(
      s.poll_until([&] { return terminal.queued_input() == 1; }, test_support::default_wait));
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  if (while_writing)
    s.send_keys({"C-q"});  // the output flows again, and the write ends
  ASSERT_TRUE(
      s.poll_until([&] { return terminal.queued_input() == 0; }, test_support::default_wait));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  EXPECT_EQ(s.rows()[first_question_row + 1], framed_row(" Is the eye red (y/n) ?n"));
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, typed_while_stopped,
                         testing::Values("in_the_wait", "while_writing"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param);
                         });

TEST(terminal_e2e, takes_mouse_reports_for_its_run_and_gives_the_modes_back) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  EXPECT_EQ(mouse_modes(s), "1 1");
  s.send_keys({"Space", "n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  expect_modes_restored(s);
  EXPECT_EQ(mouse_modes(s), "0 0");

  // Set once the alternate screen is entered, so that kitty's keyboard flags go onto its own
  // stack, and given back, in the reverse order, before it is left.
  const std::string bytes = s.output();
  const std::string set = "\x1b[?1000h\x1b[?1006h\x1b[>0u\x1b[>4;0m";
  const std::string given_back = "\x1b[>4m\x1b[<u\x1b[?1006l\x1b[?1000l";
  const std::size_t entered = bytes.find("\x1b[?1049h");
  const std::size_t left = bytes.rfind("\x1b[?1049l");
  ASSERT_NE(entered, std::string::npos);
  ASSERT_NE(left, std::string::npos);
  const std::size_t set_at = bytes.find(set);
  const std::size_t given_back_at = bytes.rfind(given_back);
  ASSERT_NE(set_at, std::string::npos);
  ASSERT_NE(given_back_at, std::string::npos);
  EXPECT_LT(bytes.rfind("\x1b[?1049h", set_at), set_at);
  EXPECT_GT(given_back_at, set_at);
  EXPECT_LT(given_back_at, left);
  EXPECT_EQ(bytes.find("\x1b[?1049", given_back_at + 1), left) << "a switch in between";
  // Alternate scroll, whose setting before the run cannot be known, is never touched.
  EXPECT_EQ(bytes.find("\x1b[?1007"), std::string::npos);
}

TEST(terminal_e2e, a_terminal_without_a_mouse_is_sent_no_mouse_modes) {
  tmux_options options;
  options.term = "vt220";
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  EXPECT_EQ(mouse_modes(s), "0 0");
  s.send_keys({"q"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.output().find("\x1b[?10"), std::string::npos);
}

// ---- the scroll region on a window taller than the 25 rows that curses is told ----

struct way_out_case {
  const char* name;
  const char* term;
  std::vector<const char*> keys;  // typed from the introduction on
  int signal = 0;                 // else sent at the first question
};

void PrintTo(const way_out_case& c, std::ostream* out) {
  *out << c.name;
}

std::string scroll_region(tmux_pane& s) {
  return s.format("#{scroll_region_upper} #{scroll_region_lower}");
}

class region_after : public testing::TestWithParam<way_out_case> {};

TEST_P(region_after, covers_the_whole_terminal_again) {
  const way_out_case& c = GetParam();
  tmux_options options;
  options.rows = 40;
  options.term = c.term;
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  for (const char* key : c.keys)
    s.send_keys({key});
  if (c.signal != 0) {
    ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
    const std::optional<pid_t> pid = s.child_of_pane();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(kill(*pid, c.signal), 0);
  }
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(scroll_region(s), "0 39");
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, region_after,
    testing::Values(way_out_case{"introduction_key", "tmux-256color", {"Enter"}},
                    way_out_case{"introduction_key_vt220", "vt220", {"Enter"}},
                    way_out_case{"another_consult_n", "tmux-256color", {"Space", "n", "n", "n"}},
                    way_out_case{"another_consult_n_vt220", "vt220", {"Space", "n", "n", "n"}},
                    way_out_case{"ctrl_c", "tmux-256color", {"Space", "C-c"}},
                    way_out_case{"sigterm", "tmux-256color", {"Space"}, SIGTERM},
                    way_out_case{"crash", "tmux-256color", {"Space"}, SIGSEGV}),
    [](const testing::TestParamInfo<way_out_case>& p) { return std::string(p.param.name); });

TEST(terminal_e2e, region_covers_the_whole_terminal_while_suspended_and_after) {
  tmux_options options;
  options.rows = 40;
  tmux_pane s("unset ENV\nPS1='$ ' exec /bin/sh -i\n", options);
  ASSERT_TRUE(s.wait_for_text("$"));
  s.send_text(program);
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_keys({"C-z"});
  ASSERT_TRUE(s.wait_for_text("Stopped"));
  EXPECT_EQ(scroll_region(s), "0 39");
  s.send_text("fg");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_keys({"n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.poll_until([&] { return s.format("#{alternate_on}") == "0"; }, 5s));
  EXPECT_EQ(scroll_region(s), "0 39");
}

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

// ---- what the terminal reports, and keys in a keyboard protocol's form ----

struct reply_case {
  const char* name;
  std::string bytes;
  char stands_for = 0;  // the plain key that the bytes encode, or 0: they are no key at all
};

void PrintTo(const reply_case& c, std::ostream* out) {
  *out << c.name;
}

// One wait of a run, the key that passes it, and how the screen shows that it has passed.
struct wait_step {
  const char* wait;
  const char* key;
  std::function<bool(const std::string&)> passed;
};

std::function<bool(const std::string&)> shows(std::string text) {
  return [text](const std::string& screen) { return screen.find(text) != std::string::npos; };
}

// Two runs side by side: one is sent the plain keys, the other the same keys each after the
// bytes. Where the bytes are no key, every wait shows exactly the same screen and cursor in
// both: nothing echoed, no answer recorded, no wait passed early, none waited in vain. Where
// they encode a key, they take that key's place at a question.
class terminal_input : public testing::TestWithParam<reply_case> {};

TEST_P(terminal_input, is_no_key_at_any_wait_or_the_key_it_encodes) {
  const reply_case c = GetParam();
  tmux_pane plain(recorded_run(program));
  tmux_pane sent(recorded_run(program));
  ASSERT_TRUE(plain.wait_for_text(continue_prompt));
  ASSERT_TRUE(sent.wait_for_text(continue_prompt));
  auto same_as_plain = [&](const char* wait) -> testing::AssertionResult {
    const std::string expected = plain.screen();
    if (testing::AssertionResult same =
            sent.wait_for_screen([&](const std::string& screen) { return screen == expected; });
        !same)
      return same << "after the " << wait << "; expected:\n" << expected;
    return sent.wait_for_cursor(plain.cursor()) << " after the " << wait;
  };

  if (c.stands_for != 0) {
    plain.send_keys({"Space"});
    sent.send_keys({"Space"});
    ASSERT_TRUE(plain.wait_for_text(" Is the eye hot (y/n) ?"));
    ASSERT_TRUE(sent.wait_for_text(" Is the eye hot (y/n) ?"));
    plain.send_text(std::string(1, c.stands_for));
    sent.send_bytes(c.bytes);
    ASSERT_TRUE(plain.wait_for_screen([](const std::string& screen) {
      return screen.find(" Is the eye red (y/n) ?") != std::string::npos ||
             screen.find(" Is the eye sore (y/n) ?") != std::string::npos;
    }));
    EXPECT_TRUE(same_as_plain("question"));
    return;
  }

  const wait_step steps[] = {
      {"introduction", "Space", shows(" Is the eye hot (y/n) ?")},
      {"first question", "y", shows(" Is the eye red (y/n) ?")},
      {"second question", "y", shows(std::string(fixture_program::page_break_prompt))},
      {"page break", "x", shows("Second page.")},
      {"another-consult prompt", "y",
       [](const std::string& screen) {
         return screen.find("Second page.") == std::string::npos &&
                screen.find(" Is the eye hot (y/n) ?") != std::string::npos;
       }},
  };
  for (const wait_step& step : steps) {
    plain.send_keys({step.key});
    sent.send_bytes(c.bytes);
    sent.send_keys({step.key});
    ASSERT_TRUE(plain.wait_for_screen(step.passed)) << step.wait;
    ASSERT_TRUE(same_as_plain(step.wait));
  }
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, terminal_input,
    testing::Values(
        reply_case{"cursor_position_report", "\x1b[12;40R"},
        reply_case{"primary_device_attributes", "\x1b[?62;22c"},
        reply_case{"secondary_device_attributes", "\x1b[>41;380;0c"},
        reply_case{"status_report", "\x1b[0n"}, reply_case{"mode_report", "\x1b[?1007;2$y"},
        reply_case{"window_report", "\x1b[8;25;80t"},
        reply_case{"colour_report_ended_by_bel", "\x1b]11;rgb:0000/0000/0000\x07"},
        reply_case{"colour_report_ended_by_st", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
        reply_case{"terminal_name_report", "\x1bP>|kitty(0.40.0)\x1b\\"},
        reply_case{"application_program_command", "\x1b_Gi=31;OK\x1b\\"},
        reply_case{"eight_bit_status_report_in_utf8", "\xc2\x9b"
                                                      "0n"},
        reply_case{"graphic_rendition_report", "\x1b[0m"},
        reply_case{"terminal_parameters_report", "\x1b[2;1;1;112;112;1;0x"},
        reply_case{"displayed_extent_report", "\x1b[25;80;1;1;1\"y"},
        reply_case{"vt52_identify_reply", "\x1b/Z"},
        // Raw 8-bit controls, which xterm sends in UTF-8 mode too once told to (S8C1T).
        reply_case{"raw_eight_bit_cursor_position_report", "\x9b"
                                                           "15;42R"},
        reply_case{"raw_eight_bit_wheel_report", "\x9b<64;10;15M"},
        reply_case{"raw_eight_bit_title_report", "\x9dl\xe2\x9c\x93 yn\x9c"},
        // Three notches of the wheel, as the program asks the terminal to report them.
        reply_case{"wheel_reports", "\x1b[<64;10;5M\x1b[<64;10;5M\x1b[<64;10;5M"},
        // A click and its release at column 163, where the X10 field is one byte above 0x7F.
        reply_case{"x10_click_far_right", "\x1b[M \xc3&\x1b[M#\xc3&"},
        reply_case{"kitty_letter_a", "\x1b[97u", 'a'},
        reply_case{"kitty_letter_y", "\x1b[121u", 'y'},
        reply_case{"modify_other_keys_letter_y", "\x1b[27;1;121~", 'y'}),
    [](const testing::TestParamInfo<reply_case>& p) { return std::string(p.param.name); });

// ---- keys that arrive in pieces or among broken bytes, and 8-bit locales ----

// The screen once a fresh consultation has been asked "hot" and then "sore": "hot" was given
// no answer, so the first rule failed and the second asks its question.
testing::AssertionResult asks_sore_after_no_answer_to_hot(tmux_pane& s, std::string_view echo) {
  if (testing::AssertionResult asked = s.wait_for_text(" Is the eye sore (y/n) ?"); !asked)
    return asked;
  const std::vector<std::string> rows = s.rows_as_drawn();
  if (rows[first_question_row] != framed_row(" Is the eye hot (y/n) ?" + std::string(echo)))
    return testing::AssertionFailure() << "the echo of \"hot\": " << rows[first_question_row];
  if (rows[first_question_row + 1] != framed_row(" Is the eye sore (y/n) ?"))
    return testing::AssertionFailure()
           << "not asked \"sore\" once: " << rows[first_question_row + 1];
  return s.wait_for_cursor({1 + 24, first_question_row + 1});
}

TEST(terminal_e2e, a_y_behind_invalid_bytes_in_the_same_read_is_taken) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_bytes("\xffy");  // in one read: no answer to "hot", yes to "sore"
  EXPECT_TRUE(s.wait_for_text("PLAIN IMPRESSION"));
}

TEST(terminal_e2e, a_character_split_over_two_reads_is_one_key) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  const std::size_t before = s.output().size();
  s.send_bytes("\xe4");  // the first byte of a character beyond code page 437
  // The program has read it once it has drawn nothing; then the rest.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(s.output().size(), before);
  s.send_bytes("\xbd\xa0");
  EXPECT_TRUE(asks_sore_after_no_answer_to_hot(s, ""));
}

// A string opened by a C1 control, as a character or as the raw byte, and never ended, holds
// back the key typed behind it only for the escape delay, as one opened by Escape does: the
// lone opener is one key, no answer to "hot", and the y typed a moment later answers "sore".
TEST(terminal_e2e, an_unended_string_holds_a_key_no_longer_than_the_escape_delay) {
  const std::pair<const char*, const char*> openers[] = {
      {"OSC as a character", "\xc2\x9d"},
      {"OSC as the raw byte", "\x9d"},
      {"DCS as a character", "\xc2\x90"},
      {"ESC ]", "\x1b]"},
  };
  for (const auto& [name, opener] : openers) {
    tmux_pane s(recorded_run(program));
    ASSERT_TRUE(s.wait_for_text(continue_prompt));
    s.send_keys({"Space"});
    ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
    s.send_bytes(opener);
    std::this_thread::sleep_for(150ms);
    s.send_bytes("y");
    EXPECT_TRUE(s.wait_for_text("PLAIN IMPRESSION")) << name;
  }
}

// A mouse report whose Escape comes a few milliseconds before the rest, in a read of its own,
// is still one report when ESCDELAY holds a value the programs do not take: the wait is the
// default one, not none, and the report's bytes are never keys (its column here is a y).
TEST(terminal_e2e, a_split_mouse_report_is_no_key_whatever_escdelay_holds) {
  for (const char* escdelay : {"99999", "0"}) {
    tmux_options options;
    options.environment = {{"ESCDELAY", escdelay}};
    tmux_pane plain(recorded_run(program), options);
    tmux_pane sent(recorded_run(program), options);
    for (tmux_pane* s : {&plain, &sent}) {
      ASSERT_TRUE(s->wait_for_text(continue_prompt));
      s->send_keys({"Space"});
      ASSERT_TRUE(s->wait_for_text(" Is the eye hot (y/n) ?"));
    }
    sent.send_bytes_apart("\x1b", 5ms, "[M yy");
    for (tmux_pane* s : {&plain, &sent})
      s->send_keys({"n"});
    ASSERT_TRUE(plain.wait_for_text(" Is the eye sore (y/n) ?"));
    const std::string expected = plain.screen();
    EXPECT_TRUE(sent.wait_for_screen([&](const std::string& screen) { return screen == expected; }))
        << "ESCDELAY=" << escdelay << "; expected:\n"
        << expected;
  }
}

struct locale_case {
  const char* name;
  const char* locale;  // LC_ALL and LANG; made with localedef where it is not the C locale
  const char* charmap;
  std::string bytes;            // what the key sends
  std::string_view echo;        // what the screen shows of it
  const char* ctype = nullptr;  // LC_CTYPE, where set
};

void PrintTo(const locale_case& c, std::ostream* out) {
  *out << c.name;
}

// A script that makes the locale `locale` of the character set `charmap` for this pane alone
// (from the locale's own sources: en_US for en_US.ISO-8859-1, zh_TW for zh_TW.BIG5), or says
// "no locale" where localedef cannot, and then runs the fixture program in it.
std::string run_in_made_locale(const std::string& locale, const std::string& charmap) {
  return "mkdir locales\nlocaledef -i " + locale.substr(0, locale.find('.')) + " -f " + charmap +
         " locales/" + locale + " 2>/dev/null\n[ -d locales/" + locale +
         " ] || echo no locale\nexport LOCPATH=\"$PWD/locales\"\n" + recorded_run(program);
}

// Waits for the introduction, or for the word that the locale could not be made.
testing::AssertionResult introduction_or_no_locale(tmux_pane& s) {
  return s.wait_for_screen(
      [](const std::string& screen) {
        return screen.find(continue_prompt) != std::string::npos ||
               screen.find("no locale") != std::string::npos;
      },
      30s);
}

class eight_bit_locale : public testing::TestWithParam<locale_case> {};

TEST_P(eight_bit_locale, shows_a_letter_beyond_ascii_and_takes_it_as_no_answer) {
  const locale_case c = GetParam();
  tmux_options options;
  options.locale = c.locale;
  if (c.ctype != nullptr)
    options.environment = {{"LC_CTYPE", c.ctype}};
  tmux_pane s(
      c.charmap != nullptr ? run_in_made_locale(c.locale, c.charmap) : recorded_run(program),
      options);
  ASSERT_TRUE(introduction_or_no_locale(s));
  if (s.screen().find("no locale") != std::string::npos)
    GTEST_SKIP() << "localedef cannot make " << c.locale;
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_bytes(c.bytes);
  EXPECT_TRUE(asks_sore_after_no_answer_to_hot(s, c.echo));
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, eight_bit_locale,
    testing::Values(
        // In Latin-1, ÿ and ñ are code page 437 characters, shown with stand-ins that look like
        // no answer.
        locale_case{"latin1_y_diaeresis", "en_US.ISO-8859-1", "ISO-8859-1", "\xff", "?"},
        locale_case{"latin1_n_tilde", "en_US.ISO-8859-1", "ISO-8859-1", "\xf1", "~"},
        // The C locale takes a character from a UTF-8 terminal as one key.
        locale_case{"c_e_acute", "C", nullptr, "\xc3\xa9", "e"},
        // A locale that names UTF-8 but is not there (a Mac's LC_CTYPE=UTF-8 over ssh) reads
        // and shows the terminal's UTF-8 all the same.
        locale_case{"missing_utf8_locale", "xx_XX.UTF-8", nullptr, "\xc3\xa9", "\u00e9"},
        locale_case{"bare_utf8_name", "UTF-8", nullptr, "\xc3\xa9", "\u00e9"},
        // The modifier of a locale's name says nothing of its character set.
        locale_case{"missing_utf8_locale_with_a_modifier", "de_DE.UTF-8@euro", nullptr, "\xc3\xa9",
                    "\u00e9"},
        // LC_ALL decides over LC_CTYPE, which here names a locale that is not there.
        locale_case{"lc_all_over_lc_ctype", "xx_XX.UTF-8", nullptr, "\xc3\xa9", "\u00e9",
                    "xx_XX.NOWHERE"},
        // In Big5, \u5357 is AB 6E: one key, no answer, and its n answers nothing either.
        locale_case{"big5_nan", "zh_TW.BIG5", "BIG5", "\xab\x6e", ""}),
    [](const testing::TestParamInfo<locale_case>& p) { return std::string(p.param.name); });

// A character of a multibyte set broken by a y, which no character of the set has at that
// place: what came before the y is one key, no answer to "hot", and the y answers "sore",
// whether it comes in the same read or a moment later.
struct broken_character_case {
  const char* name;
  const char* locale;
  const char* charmap;
  std::string broken;  // the bytes before the y
};

void PrintTo(const broken_character_case& c, std::ostream* out) {
  *out << c.name;
}

class broken_character : public testing::TestWithParam<broken_character_case> {};

TEST_P(broken_character, is_no_answer_and_the_y_that_broke_it_answers) {
  const broken_character_case c = GetParam();
  tmux_options options;
  options.locale = c.locale;
  // The locale is made once, in the first pane's directory, and the second pane reads it there.
  tmux_pane in_one_read(run_in_made_locale(c.locale, c.charmap), options);
  ASSERT_TRUE(introduction_or_no_locale(in_one_read));
  if (in_one_read.screen().find("no locale") != std::string::npos)
    GTEST_SKIP() << "localedef cannot make " << c.locale;
  tmux_pane apart("export LOCPATH=" + shell_quote((in_one_read.directory() / "locales").string()) +
                      "\n" + recorded_run(program),
                  options);
  ASSERT_TRUE(apart.wait_for_text(continue_prompt));
  for (tmux_pane* s : {&in_one_read, &apart}) {
    s->send_keys({"Space"});
    ASSERT_TRUE(s->wait_for_text(" Is the eye hot (y/n) ?"));
  }
  in_one_read.send_bytes(c.broken + "y");
  apart.send_bytes_apart(c.broken, 50ms, "y");
  EXPECT_TRUE(in_one_read.wait_for_text("PLAIN IMPRESSION")) << "in one read";
  EXPECT_TRUE(apart.wait_for_text("PLAIN IMPRESSION")) << "50 ms apart";
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, broken_character,
    testing::Values(broken_character_case{"euc_jp_lead", "ja_JP.EUC-JP", "EUC-JP", "\xa4"},
                    broken_character_case{"euc_kr_lead", "ko_KR.EUC-KR", "EUC-KR", "\xb0"},
                    broken_character_case{"euc_tw_single_shift", "zh_TW.EUC-TW", "EUC-TW", "\x8e"},
                    broken_character_case{"gb18030_two_of_four", "zh_CN.GB18030", "GB18030",
                                          "\x81\x30"}),
    [](const testing::TestParamInfo<broken_character_case>& p) {
      return std::string(p.param.name);
    });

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
                     "unknown locale \"xx_XX.NOWHERE\" (LC_ALL)", "", "xx_XX.NOWHERE"},
        // LC_ALL decides, even where LC_CTYPE names a locale that is there.
        refusal_case{"unknown_locale_over_lc_ctype", "", "tmux-256color",
                     "unknown locale \"xx_XX.NOWHERE\" (LC_ALL)", "export LC_CTYPE=C.UTF-8\n",
                     "xx_XX.NOWHERE"},
        // A modifier, whatever it says, makes no UTF-8 of a name whose character set is EUC-JP.
        refusal_case{"unknown_locale_with_a_modifier", "", "tmux-256color",
                     "unknown locale \"ja_JP.eucJP@utf8\" (LC_ALL)", "", "ja_JP.eucJP@utf8"},
        // The C library finds the locale but no converter for its character set, and would
        // read Big5 as ASCII: the n of \u5357 (AB 6E) would answer.
        refusal_case{"locale_without_a_converter", "", "tmux-256color",
                     "the character set of the locale \"zh_TW.BIG5-NO-CONVERTER\" cannot be "
                     "read: its converter is missing",
                     CONSULT_MAKE_LEGACY_LOCALES
                     " locales zh_TW.BIG5-NO-CONVERTER >/dev/null 2>&1\n"
                     "export LOCPATH=\"$PWD/locales\"\n",
                     "zh_TW.BIG5-NO-CONVERTER"}),
    [](const testing::TestParamInfo<refusal_case>& p) { return std::string(p.param.name); });

}  // namespace
