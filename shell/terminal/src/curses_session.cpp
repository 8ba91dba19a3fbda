// Starting curses on the owned terminal and giving back all that the takeover changed.
#include "curses_session.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "terminal_signals.hpp"
#include "terminfo_queries.hpp"

namespace consult::takeover {

namespace {

void put_back_variable(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// Until curses mode has been left once, ncurses writes its output out after every cursor move,
// so a screen update would go out in dozens of small writes (and, over SSH, packets). Leaving
// and resuming it once, before anything is drawn, makes each update one write. Only the leaving
// goes to /dev/null, with what curses had kept to send until then: the terminal would else leave
// the alternate screen and enter it again (a flash) and get the modes twice. The resuming goes
// to the terminal and is the start it sees: the alternate screen, the modes, the hidden cursor
// (curses sends the cursor's state again as it resumes) and a blank screen. So the blank screen
// is worked out and sent once, not also by a refresh of its own before the round trip; stdscr
// is told that it need not clear the screen again at its first refresh. The terminal's modes
// stay as they are meanwhile: curses cannot set them on /dev/null. What curses sends at its start
// and not again as it resumes is sent apart: the switch that makes line drawing available
// (enacs) before, meta and the keypad after.
void leave_curses_mode_once_unseen() {
  write_all(terminfo_string(string_capability::enacs));
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int terminal = fcntl(terminal_fd, F_DUPFD_CLOEXEC, 0);
  const bool swapped = sink >= 0 && terminal >= 0 && dup2(sink, terminal_fd) == terminal_fd;
  curs_set(0);  // it sends what curses had kept until now, which goes to /dev/null with it
  endwin();
  if (swapped)
    dup2(terminal, terminal_fd);
  for (int fd : {sink, terminal})
    if (fd >= 0)
      close(fd);
  clearok(stdscr, FALSE);
  doupdate();
  meta(stdscr, TRUE);
  keypad(stdscr, TRUE);  // the keypad sends what the terminal description names
}

}  // namespace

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

// The size that curses is told: the terminal's, bounded to the 80x25 area that the program
// draws in. Curses keeps three screens of the size it is told, a cell each of some 30 bytes, so
// a very large window would take gigabytes, and its arithmetic fails from 32768 columns on.
// Where the terminal wraps as soon as the last column is written, curses must not take a column
// that the program writes in for the last one, or it would think the cursor wrapped where it did
// not: it is told one column more than the program draws in, a column it never writes to.
terminal_size curses_size(terminal_size real, bool wraps_at_once) {
  return {std::min(real.height, screen_rows),
          std::min(real.width, wraps_at_once ? screen_columns + 1 : screen_columns)};
}

// Curses takes the size of its screens from LINES and COLUMNS, before anything else can tell
// it, and reads them again each time it takes the terminal back after endwin (use_env on, and
// the terminal's own size left to this program): so for the whole run they hold the size that
// curses is told, and the values the program found are given back at the end.
void tell_curses(terminal_size told, bool screen_started) {
  setenv("LINES", std::to_string(told.height).c_str(), 1);
  setenv("COLUMNS", std::to_string(told.width).c_str(), 1);
  if (screen_started)
    resize_term(told.height, told.width);
}

// Starts curses on the terminal in the modes the programs read keys in, at `told`. The screen
// is blank; nothing is drawn yet.
bool start_curses(curses_state& state, terminal_size told) {
  use_env(TRUE);
#ifdef CONSULT_HAVE_USE_TIOCTL
  use_tioctl(FALSE);
#endif
  tell_curses(told, false);
  // Twice, as for the description: curses fails alike for want of memory.
  for (int attempt = 0; attempt < 2 && state.screen == nullptr; ++attempt)
    state.screen = with_curses_complaints_kept([] { return newterm(nullptr, stdout, stdin); });
  if (state.screen == nullptr)
    return false;
  set_term(state.screen);
  cbreak();  // keeps Ctrl-C, Ctrl-\ and Ctrl-Z as signals
  noecho();
  nonl();
  // Enter comes as carriage return, 13. Ctrl-S and Ctrl-Q are keys like any other: with output
  // flow control on, Ctrl-S would stop the screen until a Ctrl-Q that the user does not know to
  // press, and neither would be read.
  if (struct termios modes{}; tcgetattr(terminal_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    tcsetattr(terminal_fd, TCSANOW, &modes);
    def_prog_mode();  // so that curses brings this mode back after a stop
  }
  intrflush(stdscr, FALSE);
  typeahead(-1);  // the keys are read by the device, never by curses
  leave_curses_mode_once_unseen();
  return true;
}

// Sets the scroll region back to the whole terminal before curses lets it go.
void give_back_region(const curses_state& state) noexcept {
  try {
    const std::optional<terminal_size> real = real_size(state.sizes);
    int row = 0;
    int column = 0;
    getyx(curscr, row, column);
    write_all(whole_terminal_region(real ? real->height : LINES, screen_position{row, column}));
  } catch (...) {
    // out of memory: the region stays as curses left it
  }
}

// Gives back whatever the takeover has changed so far: at the end of the run, and when the
// takeover fails half-way.
void give_back(curses_state& state, std::string_view input_modes_off) noexcept {
  if (state.screen != nullptr) {
    write_all(input_modes_off);
    give_back_region(state);
    endwin();
  }
  if (state.modes_read)
    tcsetattr(terminal_fd, TCSANOW, &shell_modes);
  put_back_variable("LINES", state.lines_before);
  put_back_variable("COLUMNS", state.columns_before);
  crash_restore_armed = 0;
  if (state.crash_handlers_set)
    for (std::size_t i = 0; i < crash_signals.size(); ++i)
      sigaction(crash_signals[i], &actions_before_crash_handler[i], nullptr);
  state.crash_handlers_set = false;
  // Curses puts handlers of its own in as it starts, even when it fails to: whatever the
  // takeover came to, each signal gets back what it did before.
  if (state.signals_held)
    for (int s : state.noted)
      if (state.is_taken(s))
        sigaction(s, &state.before[static_cast<std::size_t>(s)], nullptr);
  if (state.screen != nullptr)
    delscreen(state.screen);
  state.screen = nullptr;
  // Last, once the terminal is back: a signal that came since the last wait now takes its
  // course as it would have without the program.
  if (state.signals_held)
    sigprocmask(SIG_SETMASK, &state.mask_before, nullptr);
  state.signals_held = false;
}

}  // namespace consult::takeover
