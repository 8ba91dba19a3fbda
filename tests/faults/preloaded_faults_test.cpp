// Faults made inside the programs by a preloaded library: each allocation of the takeover
// failing in turn, and a signal between the wait that saw a key and the read that takes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "tmux_pane.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::program_wait;
using consult_faults::waits_of;
using test_support::shell_quote;
using test_support::tmux_pane;
using namespace std::chrono_literals;

const std::string preloaded = CONSULT_PRELOADED_FAULTS;

// Waits until the last line of the call log `log` (in the pane's directory) is `call`.
testing::AssertionResult wait_for_last_call(const tmux_pane& s, std::string_view log,
                                            std::string_view call) {
  const std::string line = std::string(call) + "\n";
  const auto until = std::chrono::steady_clock::now() + 5s;
  std::string calls;
  for (;;) {
    calls = s.read_file(log).value_or("");
    if (calls == line || calls.ends_with("\n" + line))
      return testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() > until)
      return testing::AssertionFailure() << "the last call logged is not " << call << "; the log:\n"
                                         << calls;
    std::this_thread::sleep_for(10ms);
  }
}

// What one run on a terminal of the test's own came to.
struct pty_run {
  int status = 0;      // as waitpid tells it
  std::string output;  // everything written to the terminal
  std::string errors;  // standard error
  bool modes_as_before = false;
  bool terminated = false;        // it waited for a key and was sent SIGTERM
  bool note_before_wait = false;  // the note file was there when it first waited for a key
};

// Runs `program` on a new pseudo-terminal of 80x25, its controlling terminal, with `environment`
// added (TERM=xterm, whose sequences the checks read). Once the program has shown its cursor on
// the alternate screen, which it does only when it waits for a key, it is sent SIGTERM; whether
// the file `note` was there at that moment is told.
pty_run run_on_pty(const std::string& program, const std::vector<std::string>& environment,
                   const std::filesystem::path& note) {
  pty_run run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  const std::string slave_name = ptsname(master);
  const int slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(slave, TIOCSWINSZ, &size);
  struct termios before {};
  tcgetattr(slave, &before);
  int errors[2];
  if (slave < 0 || pipe(errors) != 0)
    throw std::runtime_error("no pseudo-terminal");

  std::vector<std::string> env_strings{"TERM=xterm", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  env_strings.insert(env_strings.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env_strings)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int terminal = open(slave_name.c_str(), O_RDWR);
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    for (int fd : {terminal, master, slave, errors[0], errors[1]})
      close(fd);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  close(errors[1]);
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  bool ended = false;
  for (;;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {errors[0], POLLIN, 0}};
    poll(fds, 2, ended ? 0 : 20);
    bool read_any = false;
    char buffer[4096];
    for (int i = 0; i < 2; ++i)
      if (fds[i].revents & POLLIN) {
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          (i == 0 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(n));
          read_any = true;
        }
      }
    if (ended && !read_any)
      break;
    if (!ended && waitpid(child, &run.status, WNOHANG) == child)
      ended = true;
    const std::size_t screen = run.output.rfind("\x1b[?1049h");
    if (!ended && !run.terminated && screen != std::string::npos &&
        run.output.find("\x1b[?25h", screen) != std::string::npos) {
      run.note_before_wait = std::filesystem::exists(note);
      kill(child, SIGTERM);
      run.terminated = true;
    }
    if (!ended && std::chrono::steady_clock::now() > give_up) {
      kill(child, SIGKILL);
      waitpid(child, &run.status, 0);
      ended = true;
    }
  }
  struct termios after {};
  tcgetattr(slave, &after);
  run.modes_as_before = before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag &&
                        before.c_lflag == after.c_lflag && before.c_cflag == after.c_cflag;
  for (int fd : {master, slave, errors[0]})
    close(fd);
  return run;
}

// The modes that the output leaves on: each one whose last switch in the output turned it on.
std::vector<std::string> modes_left_on(const std::string& output) {
  struct mode {
    const char* name;
    std::string_view on;
    std::string_view off;
  };
  constexpr mode modes[] = {{"alternate screen", "\x1b[?1049h", "\x1b[?1049l"},
                            {"cursor hidden", "\x1b[?25l", "\x1b[?25h"},
                            {"keypad transmit", "\x1b[?1h", "\x1b[?1l"},
                            {"mouse reports", "\x1b[?1000h", "\x1b[?1000l"}};
  std::vector<std::string> left;
  for (const mode& m : modes) {
    const std::size_t on = output.rfind(m.on);
    const std::size_t off = output.rfind(m.off);
    if (on != std::string::npos && (off == std::string::npos || off < on))
      left.emplace_back(m.name);
  }
  return left;
}

class allocation_failing : public testing::TestWithParam<built_program> {};

// The Nth allocation from the program's start on fails, for each N until the program comes to
// its first wait for a key before that allocation: the run either goes on to that wait as if
// nothing had happened, or ends telling that memory ran out; either way the terminal is given
// back, and no other message is told.
TEST_P(allocation_failing, in_turn_through_the_takeover_gives_the_terminal_back) {
  const built_program& p = GetParam();
  const std::string out_of_memory = std::string(p.profile->program_name) + ": out of memory\n";
  const std::filesystem::path note =
      std::filesystem::temp_directory_path() / ("consult-failed-" + std::to_string(getpid()));
  int out_of_memory_runs = 0;
  int went_on = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 20000) << "the allocations never came to an end";
    std::filesystem::remove(note);
    const pty_run run =
        run_on_pty(p.path,
                   {"LD_PRELOAD=" + preloaded, "CONSULT_FAIL_ALLOCATION=" + std::to_string(n),
                    "CONSULT_FAILED_NOTE=" + note.string()},
                   note);
    // The takeover and the first picture are over: the allocation fails, if at all, on the way
    // out, as the end of a run with no memory left is tested no further.
    if (run.terminated && !run.note_before_wait)
      break;
    SCOPED_TRACE("allocation " + std::to_string(n));
    EXPECT_TRUE(run.modes_as_before) << "the terminal's modes not given back";
    EXPECT_EQ(modes_left_on(run.output), std::vector<std::string>{});
    if (run.errors == out_of_memory) {
      // It ended on its own, or curses dereferenced what it could not allocate.
      EXPECT_TRUE((WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) ||
                  WIFSIGNALED(run.status))
          << "status " << run.status;
      ++out_of_memory_runs;
    } else {
      EXPECT_EQ(run.errors, "") << "the only message is that memory ran out";
      EXPECT_TRUE(run.terminated) << "ended with status " << run.status << " before any key";
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM)
          << "status " << run.status;
      ++went_on;
    }
    if (HasFailure())
      break;
  }
  std::filesystem::remove(note);
  // Both outcomes come up: a walk that failed no allocation that mattered would show nothing.
  EXPECT_GT(out_of_memory_runs, 0);
  EXPECT_GT(went_on, 0);
}

INSTANTIATE_TEST_SUITE_P(faults, allocation_failing, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

// A signal that came between the wait that saw a key and the read that takes it: after a
// continue (the program may have been stopped meanwhile) the key was typed to a picture that
// nobody may have seen, and is dropped with the rest; the next key goes on from the picture.
// A terminating signal ends the run there, before the key is taken.
struct read_signal {
  const char* name;
  int signal;
};

constexpr read_signal read_signals[] = {{"continue", SIGCONT}, {"stop", SIGTSTP}};

struct read_signal_case {
  const built_program* program;
  read_signal what;
};

void PrintTo(const read_signal_case& c, std::ostream* out) {
  *out << c.program->name << ", " << c.what.name;
}

class signal_before_read : public testing::TestWithParam<read_signal_case> {};

TEST_P(signal_before_read, drops_the_key_that_was_read_after_it) {
  const read_signal_case& c = GetParam();
  const built_program& p = *c.program;
  const program_wait first = waits_of(*p.profile).front();
  // Under a shell with job control, which continues the program after the stop.
  tmux_pane s("unset ENV\nPS1='$ ' exec bash --norc --noprofile -i\n");
  ASSERT_TRUE(s.wait_for_text("$"));
  s.send_text("LD_PRELOAD=" + shell_quote(preloaded) + " CONSULT_CALL_LOG=calls" +
              " CONSULT_SIGNAL_BEFORE_READ=" + std::to_string(c.what.signal) + " " +
              shell_quote(p.path) + " 2>errors");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text(first.shown));
  const std::string at = s.screen();
  s.send_text(std::string(1, first.go_on));
  if (c.what.signal == SIGTSTP) {
    ASSERT_TRUE(s.wait_for_text("Stopped"));
    s.send_text("fg");
    s.send_keys({"Enter"});
  }
  // The picture is drawn anew, and stands. After a continue the screen looks as before all
  // along, so the next key waits for the flush that ends the taking-over again: a key typed
  // before it is rightly dropped with the rest.
  ASSERT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == at; }));
  ASSERT_TRUE(wait_for_last_call(s, "calls", "tcflush"));
  s.send_text(std::string(1, first.go_on));
  const auto model = consult_faults::model_after(*p.profile, std::string(1, first.go_on));
  ASSERT_TRUE(model.has_value());
  EXPECT_TRUE(consult_faults::shows_model(s, *model)) << "the key read after the signal was taken";
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

std::vector<read_signal_case> read_signal_cases() {
  std::vector<read_signal_case> cases;
  for (const built_program& p : built_programs())
    for (const read_signal& r : read_signals)
      cases.push_back({&p, r});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(faults, signal_before_read, testing::ValuesIn(read_signal_cases()),
                         [](const testing::TestParamInfo<read_signal_case>& p) {
                           return p.param.program->name + "_" + p.param.what.name;
                         });

// A continue that the program's caller holds back is never taken: it may wait unseen for the
// whole run, and keys read meanwhile count as ever.
class continue_held_by_the_caller : public testing::TestWithParam<built_program> {};

TEST_P(continue_held_by_the_caller, keeps_the_keys_read_after_it) {
  const built_program& p = GetParam();
  const program_wait first = waits_of(*p.profile).front();
  tmux_pane s("exec env LD_PRELOAD=" + shell_quote(preloaded) + " CONSULT_HOLD=" +
              std::to_string(SIGCONT) + " CONSULT_SIGNAL_BEFORE_READ=" + std::to_string(SIGCONT) +
              " " + shell_quote(p.path) + " 2>errors\n");
  ASSERT_TRUE(s.wait_for_text(first.shown));
  s.send_text(std::string(1, first.go_on));
  const auto model = consult_faults::model_after(*p.profile, std::string(1, first.go_on));
  ASSERT_TRUE(model.has_value());
  EXPECT_TRUE(consult_faults::shows_model(s, *model)) << "the key read was dropped";
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, continue_held_by_the_caller, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

// A hangup, the terminal closed under the program: the program takes the hangup signal and
// gives the terminal back as far as it still can (its modes set back) before it ends, as the
// signal ends it or on its own, having found the terminal gone first; it never dies of the
// signal where it stands. The program leads the terminal's session here, as a login's first
// program does, since the hangup signal goes to the session's leader alone; under a shell, it
// would find the terminal gone before any signal came.
class hangup_handled : public testing::TestWithParam<built_program> {};

TEST_P(hangup_handled, the_terminal_given_back_before_the_end) {
  const built_program& p = GetParam();
  tmux_pane s("exec env LD_PRELOAD=" + shell_quote(preloaded) + " CONSULT_CALL_LOG=calls " +
              shell_quote(p.path) + " 2>errors\n");
  ASSERT_TRUE(s.wait_for_text(waits_of(*p.profile).front().shown));
  const pid_t pid = s.pane_pid();  // the program itself, by the exec
  const std::string calls_before = s.read_file("calls").value_or("");
  s.hang_up();
  ASSERT_TRUE(s.wait_until_dead(pid, 2s));
  const std::string calls = s.read_file("calls").value_or("");
  ASSERT_TRUE(calls.starts_with(calls_before));
  const std::string after_hangup = calls.substr(calls_before.size());
  EXPECT_NE(after_hangup.find("tcsetattr\n"), std::string::npos)
      << "the terminal's modes were not set back after the hangup";
  const std::string errors = s.read_file("errors").value_or("");
  EXPECT_TRUE(errors.empty() ||
              errors == std::string(p.profile->program_name) + ": the terminal went away\n")
      << errors;
}

// A resize that no signal told of (deaf to SIGWINCH here; elsewhere the program may not be in
// the terminal's foreground group when the resize comes): a key pressed while the program still
// thinks the terminal too small asks the size anew, so that the picture comes back instead of
// every key vanishing under a notice that no longer holds. The key pressed at the notice decides
// nothing; the next goes on.
class resize_unsignalled : public testing::TestWithParam<built_program> {};

TEST_P(resize_unsignalled, a_key_finds_the_size_anew) {
  const built_program& p = GetParam();
  test_support::tmux_options small;
  small.columns = 60;
  small.rows = 20;
  tmux_pane s("exec env LD_PRELOAD=" + shell_quote(preloaded) + " CONSULT_DEAF_TO=" +
                  std::to_string(SIGWINCH) + " " + shell_quote(p.path) + " 2>errors\n",
              small);
  ASSERT_TRUE(s.wait_for_text("This program needs a terminal"));
  s.resize(80, 25);
  const program_wait first = waits_of(*p.profile).front();
  s.send_text(std::string(1, first.go_on));
  ASSERT_TRUE(s.wait_for_text(first.shown)) << "the notice stood after a key";
  s.send_text(std::string(1, first.go_on));
  const auto model = consult_faults::model_after(*p.profile, std::string(1, first.go_on));
  ASSERT_TRUE(model.has_value());
  EXPECT_TRUE(consult_faults::shows_model(s, *model));
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, resize_unsignalled, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(faults, hangup_handled, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

}  // namespace
