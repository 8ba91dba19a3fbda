// The fixture program on a real terminal: hangups, signals, suspending and stopping, and the
// mouse modes and the scroll region given back on every way out.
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

}  // namespace
