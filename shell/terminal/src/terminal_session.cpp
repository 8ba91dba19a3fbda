// Taking the terminal over with ncursesw and giving it back: modes, screen, signals.
#include "terminal_session.hpp"

// Before term.h, whose capability macros (columns, lines ...) would rewrite its names.
#include "terminal_output.hpp"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace consult {

namespace {

constexpr std::array<int, 4> terminating_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Curses takes these over while it runs (suspending and resizing) and leaves its handlers in
// place after it has let go of the terminal; they are put back as they were.
constexpr std::array<int, 2> curses_signals{SIGTSTP, SIGWINCH};
constexpr int terminal_fd = STDOUT_FILENO;

// What the signal handlers reach, and hence the only state outside the session object. The
// handlers may only use async-signal-safe calls, so the bytes that put the screen back and the
// terminal modes to restore are worked out in advance.
volatile std::sig_atomic_t pending_terminating_signal = 0;
volatile std::sig_atomic_t crash_restore_armed = 0;
std::array<char, 256> crash_restore_bytes{};
std::size_t crash_restore_length = 0;
struct termios shell_modes {};
std::array<struct sigaction, crash_signals.size()> actions_before_crash_handler{};

void note_terminating_signal(int signal) {
  pending_terminating_signal = signal;
}

void restore_after_crash(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  if (crash_restore_armed) {
    crash_restore_armed = 0;
    std::size_t written = 0;
    while (written < crash_restore_length) {
      const ssize_t n =
          write(terminal_fd, crash_restore_bytes.data() + written, crash_restore_length - written);
      if (n <= 0)
        break;
      written += static_cast<std::size_t>(n);
    }
    tcsetattr(terminal_fd, TCSANOW, &shell_modes);
  }
  for (std::size_t i = 0; i < crash_signals.size(); ++i)
    if (crash_signals[i] == signal)
      sigaction(signal, &actions_before_crash_handler[i], nullptr);
  // A fault comes back by itself when the faulting instruction runs again, now to the handler
  // that was there before (a sanitizer's, or the default); a signal that was sent or raised
  // is sent again, and arrives once this handler returns.
  if (info == nullptr || info->si_code <= 0 || signal == SIGABRT)
    raise(signal);
  errno = saved_errno;
}

bool is_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  return is_string(value) ? without_padding(value) : std::string{};
}

std::string terminfo_string(const char* name, int parameter) {
  const char* value = tigetstr(name);
  if (!is_string(value))
    return {};
  const char* expanded = tiparm(value, parameter);
  return expanded ? without_padding(expanded) : std::string{};
}

// A move by `count` with the parameterised capability, or else by repeating the single step.
std::string repeated_move(const char* parameterised, const char* single, int count) {
  if (std::string move = terminfo_string(parameterised, count); !move.empty())
    return move;
  const std::string step = terminfo_string(single);
  std::string move;
  for (int i = 0; i < count; ++i)
    move += step;
  return move;
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(terminal_fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;  // the terminal is gone: nothing more can be shown
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Why the terminal named by TERM cannot be used, or nothing when it can. Reads the terminal
// description only; nothing is sent to the terminal.
std::string terminal_type_problem() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "the terminal type is not set (TERM is empty)";
  const std::string name = term;
  int error = 0;
  if (setupterm(term, terminal_fd, &error) != OK)
    return error == 1 ? "the terminal \"" + name + "\" cannot move the cursor"
                      : "unknown terminal type \"" + name + "\" (TERM)";
  const bool addressable = is_string(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressable)
    return "the terminal \"" + name + "\" cannot move the cursor";
  return {};
}

}  // namespace

struct terminal_session::curses_state {
  SCREEN* screen = nullptr;
  // Only the signals that were not ignored when the session began are taken over; the others
  // stay ignored, as the program's caller wanted.
  std::array<bool, terminating_signals.size()> taken{};
  std::array<struct sigaction, terminating_signals.size()> before{};
  std::array<struct sigaction, curses_signals.size()> before_curses{};
};

std::unique_ptr<terminal_session> terminal_session::open(std::string& problem) {
  if (crash_restore_armed) {  // armed for exactly as long as a session holds the terminal
    problem = "the terminal is already in use";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO)) {
    problem = "standard input is not a terminal";
    return nullptr;
  }
  if (!isatty(STDOUT_FILENO)) {
    problem = "standard output is not a terminal";
    return nullptr;
  }
  problem = terminal_type_problem();
  if (!problem.empty())
    return nullptr;
  if (tcgetattr(terminal_fd, &shell_modes) != 0) {
    problem = "the terminal's settings cannot be read";
    return nullptr;
  }

  auto state = std::make_unique<curses_state>();
  for (std::size_t i = 0; i < terminating_signals.size(); ++i) {
    sigaction(terminating_signals[i], nullptr, &state->before[i]);
    state->taken[i] = state->before[i].sa_handler != SIG_IGN;
  }
  for (std::size_t i = 0; i < curses_signals.size(); ++i)
    sigaction(curses_signals[i], nullptr, &state->before_curses[i]);

  state->screen = newterm(nullptr, stdout, stdin);
  if (state->screen == nullptr) {
    problem = "the terminal cannot be opened";
    return nullptr;
  }
  set_term(state->screen);

  if (std::getenv("ESCDELAY") == nullptr)
    set_escdelay(25);  // Escape alone must come at once; a sequence arrives within that time
  cbreak();            // keeps Ctrl-C, Ctrl-\ and Ctrl-Z as signals
  noecho();
  nonl();  // Enter comes as carriage return, 13
  // Ctrl-S and Ctrl-Q are keys like any other: with output flow control on, Ctrl-S would stop
  // the screen until a Ctrl-Q that the user does not know to press, and neither would be read.
  if (struct termios modes{}; tcgetattr(terminal_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(terminal_fd, TCSANOW, &modes);
    def_prog_mode();  // so that curses brings this mode back after a suspend
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the device waits in poll(), where a signal wakes it
  curs_set(0);
  // Until curses mode has been left once, ncurses writes its output out after every cursor
  // move, so a screen update would go out in dozens of small writes (and, over SSH, packets).
  // Leaving and resuming it now, before anything is drawn, makes each update one write.
  endwin();
  doupdate();

  std::string restore_bytes = terminfo_string("sgr0") + terminfo_string("cnorm") +
                              terminfo_string("rmkx") + terminfo_string("rmcup");
  crash_restore_length = std::min(restore_bytes.size(), crash_restore_bytes.size());
  std::copy_n(restore_bytes.begin(), crash_restore_length, crash_restore_bytes.begin());
  crash_restore_armed = 1;

  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  const bool alternate_screen = is_string(tigetstr("smcup"));
  std::unique_ptr<terminal_session> session(
      new terminal_session(utf8, alternate_screen, std::move(state)));

  // After newterm, so that these replace curses' own handlers, which would end the process
  // without giving the terminal back. SA_RESTART is left out so that a signal wakes poll().
  struct sigaction note {};
  note.sa_handler = note_terminating_signal;
  sigemptyset(&note.sa_mask);
  for (std::size_t i = 0; i < terminating_signals.size(); ++i)
    if (session->state_->taken[i])
      sigaction(terminating_signals[i], &note, nullptr);
  struct sigaction crash {};
  crash.sa_sigaction = restore_after_crash;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < crash_signals.size(); ++i)
    sigaction(crash_signals[i], &crash, &actions_before_crash_handler[i]);
  return session;
}

terminal_session::terminal_session(bool utf8, bool alternate_screen,
                                   std::unique_ptr<curses_state> state)
    : utf8_(utf8), alternate_screen_(alternate_screen), state_(std::move(state)) {}

terminal_session::~terminal_session() {
  restore();
}

void terminal_session::restore() noexcept {
  if (restored_)
    return;
  restored_ = true;
  endwin();
  tcsetattr(terminal_fd, TCSANOW, &shell_modes);
  crash_restore_armed = 0;
  for (std::size_t i = 0; i < crash_signals.size(); ++i)
    sigaction(crash_signals[i], &actions_before_crash_handler[i], nullptr);
  for (std::size_t i = 0; i < terminating_signals.size(); ++i)
    if (state_->taken[i])
      sigaction(terminating_signals[i], &state_->before[i], nullptr);
  delscreen(state_->screen);
  state_->screen = nullptr;
  for (std::size_t i = 0; i < curses_signals.size(); ++i)
    sigaction(curses_signals[i], &state_->before_curses[i], nullptr);
}

void terminal_session::restore_leaving(const screen& s, screen_position cursor) noexcept {
  if (restored_)
    return;
  std::string bytes;
  try {
    normal_screen_controls controls;
    controls.utf8 = utf8_;
    controls.clear_to_end_of_line = terminfo_string("el");
    controls.enter_line_drawing = terminfo_string("smacs");
    controls.exit_line_drawing = terminfo_string("rmacs");
    for (char letter : line_drawing_letters) {
      const chtype glyph = NCURSES_ACS(letter);
      controls.line_drawing[static_cast<std::size_t>(letter)] = {
          static_cast<char>(glyph & A_CHARTEXT), (glyph & A_ALTCHARSET) != 0};
    }
    controls.move_up = [](int n) { return repeated_move("cuu", "cuu1", n); };
    controls.move_right = [](int n) { return repeated_move("cuf", "cuf1", n); };
    bytes = last_screen_bytes(s, cursor, controls);
  } catch (...) {
    bytes.clear();  // out of memory: the terminal is still given back, without the picture
  }
  restore();
  std::fflush(stdout);
  write_all(bytes);
}

int terminal_session::pending_signal() noexcept {
  return pending_terminating_signal;
}

void terminal_session::raise_with_default_action(int signal) noexcept {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

}  // namespace consult
