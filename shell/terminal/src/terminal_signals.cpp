// The signals of an owned terminal: those noted for the key reader, the crash handler that puts
// the terminal back from bytes worked out in advance, and the exit hook.
#include "terminal_signals.hpp"

#include "consult/terminal/platform_calls.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "curses_session.hpp"
#include "terminfo_queries.hpp"

namespace consult::takeover {

// What the signal handlers reach, and hence the only state outside the owned_terminal object. The
// handlers may only use async-signal-safe calls, so the bytes that put the screen back and the
// terminal modes to restore are worked out in advance.
volatile std::sig_atomic_t pending_terminating_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resize_noted = 0;
volatile std::sig_atomic_t crash_restore_armed = 0;
// The bytes that give the terminal back, as long as its description makes them: they live in
// the curses state, and are pointed at here only while armed.
const char* volatile crash_restore_bytes = nullptr;
volatile std::size_t crash_restore_length = 0;
struct termios shell_modes {};
std::array<struct sigaction, crash_signals.size()> actions_before_crash_handler{};
// While the terminal is being taken over, curses may end the process itself (exit, after a
// message of its own when its memory ran out): what it writes on standard error while it reads
// the terminal description or starts is kept in a pipe, so that the exit hook can tell the
// user in the program's own words; and standard error itself meanwhile.
volatile int curses_complaints = -1;
volatile int real_standard_error = STDERR_FILENO;
// "pupil_consult: ", put before a message that a handler writes.
std::array<char, 64> message_prefix{};
std::size_t message_prefix_length = 0;

namespace {

// Puts the terminal's modes and screen back from what was worked out in advance, once.
// Async-signal-safe.
void restore_in_advance_worked_out() {
  if (crash_restore_armed) {
    crash_restore_armed = 0;
    write_fully(terminal_fd, crash_restore_bytes, crash_restore_length);
    tcsetattr(terminal_fd, TCSANOW, &shell_modes);
  }
}

// One line on standard error, "pupil_consult: out of memory". Async-signal-safe.
void tell_from_handler(std::string_view message) {
  write_fully(real_standard_error, message_prefix.data(), message_prefix_length);
  write_fully(real_standard_error, message.data(), message.size());
  write_fully(real_standard_error, "\n", 1);
}

void restore_after_crash(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  restore_in_advance_worked_out();
  // Curses dereferences what an allocation that failed gave it: the fault (one of the
  // instruction's own, not a signal sent) is memory running out, which the C library noted.
  const bool faulted = info != nullptr && info->si_code > 0;
  if (faulted && saved_errno == ENOMEM)
    tell_from_handler("out of memory");
  for (std::size_t i = 0; i < crash_signals.size(); ++i)
    if (crash_signals[i] == signal)
      sigaction(signal, &actions_before_crash_handler[i], nullptr);
  // A fault comes back by itself when the faulting instruction runs again, now to the handler
  // that was there before (a sanitizer's, or the default); a signal that was sent or raised
  // is sent again, and arrives once this handler returns.
  if (!faulted || signal == SIGABRT)
    raise(signal);
  errno = saved_errno;
}

// At exit: a terminal still owned is given back, and a message that curses wrote before it
// ended the process is told as the program's own. Async-signal-safe, like the crash handler.
void give_back_at_exit() {
  restore_in_advance_worked_out();
  if (curses_complaints < 0)
    return;
  std::array<char, 512> said;
  const ssize_t n = read(curses_complaints, said.data(), said.size());
  const std::string_view text(said.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  if (text.find("emory") != std::string_view::npos) {
    tell_from_handler("out of memory");
  } else if (!text.empty()) {
    write_fully(real_standard_error, message_prefix.data(), message_prefix_length);
    write_fully(real_standard_error, text.data(), text.size());
  }
}

std::vector<int> noted_signals() {
  std::vector<int> signals = platform::terminating_signals();
  signals.insert(signals.end(), job_control_signals.begin(), job_control_signals.end());
  return signals;
}

bool ignored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

void note_signal(int signal) {
  switch (signal) {
    case SIGTSTP:
      stop_requested = 1;
      break;
    case SIGCONT:
      continued = 1;
      break;
    case SIGWINCH:
      resize_noted = 1;
      break;
    default:
      pending_terminating_signal = signal;
      break;
  }
  platform::input_wait::wake();
}

// Async-signal-safe.
void write_fully(int fd, const char* bytes, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    const ssize_t n = write(fd, bytes + written, length - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
  }
}

// Notes what each signal did before and holds back those to be taken over, before curses
// installs handlers of its own, so that none of them can run.
void hold_signals(curses_state& state) {
  sigemptyset(&state.held);
  state.noted = noted_signals();
  const std::size_t slots =
      static_cast<std::size_t>(*std::max_element(state.noted.begin(), state.noted.end())) + 1;
  state.taken.assign(slots, false);
  state.before.assign(slots, {});
  for (int s : state.noted) {
    const auto at = static_cast<std::size_t>(s);
    sigaction(s, nullptr, &state.before[at]);
    state.taken[at] = !ignored(state.before[at]);
    if (state.taken[at])
      sigaddset(&state.held, s);
  }
  sigprocmask(SIG_BLOCK, &state.held, &state.mask_before);
  state.signals_held = true;
}

// Whether a stop (Ctrl-Z, SIGTSTP) or a continue has come and waits to be taken, held back since
// the last wait.
// Only one that the wait lets through counts: a signal that the program's caller holds back
// is never taken, and would make every key after it vanish unseen.
bool stop_or_continue_waiting(const curses_state& state) {
  sigset_t waiting;
  if (sigpending(&waiting) != 0)
    return false;
  auto waits_to_be_taken = [&](int signal) {
    return state.is_taken(signal) && sigismember(&waiting, signal) == 1 &&
           sigismember(&state.mask_before, signal) != 1;
  };
  return waits_to_be_taken(SIGCONT) || waits_to_be_taken(SIGTSTP);
}

// What puts the terminal back once curses has started, `rows` high: however long the
// description makes each piece, all of it.
std::string crash_restore_bytes_for(std::string_view input_modes_off, int rows) {
  return std::string(input_modes_off) + whole_terminal_region(rows, std::nullopt) + shell_looks();
}

// From here on a crash, or an exit that curses makes, writes `bytes` and puts the shell's modes
// back before the process dies. The bytes worked out before stay armed until these replace them.
void arm_crash_restore(curses_state& state, std::string bytes) {
  crash_restore_armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  state.restore_bytes = std::move(bytes);
  crash_restore_bytes = state.restore_bytes.data();
  crash_restore_length = state.restore_bytes.size();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crash_restore_armed = 1;
}

// First of all, so that a crash anywhere in the takeover (curses, short of memory, may
// dereference what it could not allocate) puts back what has been changed so far.
void take_over_crash_signals(curses_state& state, std::string_view program_name) {
  message_prefix_length = 0;
  for (std::string_view part : {program_name, std::string_view(program_name.empty() ? "" : ": ")})
    for (const char c : part)
      if (message_prefix_length < message_prefix.size())
        message_prefix[message_prefix_length++] = c;
  static const bool exit_hook_set = std::atexit(give_back_at_exit) == 0;
  static_cast<void>(exit_hook_set);
  struct sigaction crash {};
  crash.sa_sigaction = restore_after_crash;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < crash_signals.size(); ++i)
    sigaction(crash_signals[i], &crash, &actions_before_crash_handler[i]);
  state.crash_handlers_set = true;
}

// After curses has started, so that these replace its own handlers, which would end the
// process without giving the terminal back. SA_RESTART is left out so that a signal wakes the
// wait for input.
void take_over_signals(curses_state& state) {
  state.note.sa_handler = note_signal;
  state.note.sa_mask = state.held;
  state.note.sa_flags = 0;
  for (int s : state.noted)
    if (state.is_taken(s))
      sigaction(s, &state.note, nullptr);
}

}  // namespace consult::takeover
