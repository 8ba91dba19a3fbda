// What the signal handlers and the exit hook of an owned terminal reach: the signals noted for
// the key reader, the crash restore and the bytes it writes, and curses' messages kept while it
// starts.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

#include "owned_terminal.hpp"

namespace consult::takeover {

using curses_state = owned_terminal::curses_state;

// The signals whose default action ends the process but that no fault of the program raises
// (platform::terminating_signals, as the system defines them) are each noted and end the run
// through the key reader, so the terminal is restored first.

// Signals that the faulting instruction itself may raise, which cannot wait for the key reader:
// their handler restores the terminal at once.
constexpr std::array<int, 7> crash_signals{SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                           SIGABRT, SIGTRAP, SIGSYS};
// Stop, continue and resize: noted, and carried out by the key reader.
constexpr std::array<int, 3> job_control_signals{SIGTSTP, SIGCONT, SIGWINCH};
// The terminal: standard output, where the screen goes and whose modes are set; standard
// input, where the keys come from.
constexpr int terminal_fd = STDOUT_FILENO;
constexpr int input_fd = STDIN_FILENO;

// What the signal handlers reach, and hence the only state outside the owned_terminal object;
// terminal_signals.cpp tells what each is.
extern volatile std::sig_atomic_t pending_terminating_signal;
extern volatile std::sig_atomic_t stop_requested;
extern volatile std::sig_atomic_t continued;
extern volatile std::sig_atomic_t resize_noted;
extern volatile std::sig_atomic_t crash_restore_armed;
extern struct termios shell_modes;
extern std::array<struct sigaction, crash_signals.size()> actions_before_crash_handler;
extern volatile int curses_complaints;
extern volatile int real_standard_error;

// Notes a signal for the key reader and wakes its wait.
void note_signal(int signal);

// Writes all of `bytes` unless the file fails. Async-signal-safe.
void write_fully(int fd, const char* bytes, std::size_t length);

// Notes what each signal did before and holds back those to be taken over.
void hold_signals(curses_state& state);

// Whether a stop or a continue has come since the last wait and waits to be taken.
bool stop_or_continue_waiting(const curses_state& state);

// What puts the terminal back once curses has started, `rows` high.
std::string crash_restore_bytes_for(std::string_view input_modes_off, int rows);

// From here on a crash, or an exit that curses makes, writes `bytes` and puts the shell's modes
// back before the process dies.
void arm_crash_restore(curses_state& state, std::string bytes);

// The crash handlers and the exit hook, first of all.
void take_over_crash_signals(curses_state& state, std::string_view program_name);

// The handlers that note the signals for the key reader, once curses has started.
void take_over_signals(curses_state& state);

// Runs `call` with what curses writes on standard error kept in a pipe meanwhile, and passes
// it on after. Curses ends the process with a message of its own when its memory runs out
// while it reads the terminal description or starts: the exit hook then tells what happened in
// the program's own words instead.
template <class Call>
auto with_curses_complaints_kept(Call call) {
  int ends[2] = {-1, -1};
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved < 0 || pipe(ends) != 0) {
    if (saved >= 0)
      close(saved);
    return call();
  }
  for (int end : ends)
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
  real_standard_error = saved;
  curses_complaints = ends[0];
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);
  auto result = call();
  dup2(saved, STDERR_FILENO);
  real_standard_error = STDERR_FILENO;
  curses_complaints = -1;
  std::array<char, 512> said;
  for (ssize_t n; (n = read(ends[0], said.data(), said.size())) > 0;)
    write_fully(STDERR_FILENO, said.data(), static_cast<std::size_t>(n));
  close(ends[0]);
  close(saved);
  return result;
}

}  // namespace consult::takeover
