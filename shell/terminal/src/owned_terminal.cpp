// Taking the terminal over with ncursesw and giving it back: modes, screen, signals.
#include "owned_terminal.hpp"

// Before term.h, whose capability macros (columns, lines ...) would rewrite its names.
#include "consult/terminal/output_codec.hpp"
#include "consult/terminal/platform_calls.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace consult {

namespace {

// The signals whose default action ends the process but that no fault of the program raises
// (platform::terminating_signals, as the system defines them) are each noted and end the run
// through the key reader, so the terminal is restored first.

// Signals that the faulting instruction itself may raise, which cannot wait for the key reader:
// their handler restores the terminal at once.
constexpr std::array<int, 7> crash_signals{SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                           SIGABRT, SIGTRAP, SIGSYS};
// Stop, continue and resize: noted, and carried out by the key reader.
constexpr std::array<int, 3> job_control_signals{SIGTSTP, SIGCONT, SIGWINCH};
constexpr int terminal_fd = STDOUT_FILENO;
constexpr int input_fd = STDIN_FILENO;
constexpr std::size_t read_size = 4096;

// How the terminal is to send input while the program runs, on a terminal that reports the
// mouse. Normal mouse tracking (1000) in the SGR form (1006): xterm, VTE, kitty, iTerm2, Windows
// Terminal and others turn the wheel into cursor keys on the alternate screen, which would answer
// questions, but only while the program takes no mouse reports; some have no setting to stop it,
// and some do it whatever alternate scroll (1007) says. With tracking on, the wheel comes as a
// report that the key reader drops, and holding Shift still selects text. Alternate scroll itself
// is left alone: its setting before the run cannot be read without a reply arriving as input, and
// tracking makes it idle. Kitty's progressive keyboard enhancement: flags 0 pushed onto the
// alternate screen's own stack. xterm's modifyOtherKeys: 0, keys in their plain form.
constexpr std::string_view input_modes_for_program = "\x1b[?1000h\x1b[?1006h\x1b[>0u\x1b[>4;0m";
// And back, in the reverse order, before the alternate screen is left. modifyOtherKeys goes to
// the terminal's own initial value, since the value before cannot be known; kitty's flags come
// off the stack, which gives back exactly what was there.
constexpr std::string_view input_modes_for_shell = "\x1b[>4m\x1b[<u\x1b[?1006l\x1b[?1000l";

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

bool terminfo_flag(const char* name) {
  return tigetflag(name) > 0;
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

// Where the size of the terminal may be found besides the terminal itself: LINES and COLUMNS
// as the program found them, and the terminal description; and whether the terminal wraps as
// soon as its last column is written (automatic margins without the newline glitch).
struct size_sources {
  terminal_size environment;
  terminal_size described;
  bool wraps_at_once = false;
  // What gives the terminal back (attributes, cursor, keypad, normal screen) should the
  // process die before curses has started and its description can be asked again.
  std::string gives_back;
};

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

bool wraps_at_once_at_last_column() {
  return terminfo_flag("am") && !terminfo_flag("xenl");
}

// Why the terminal named by TERM cannot be used, or nothing when it can; notes the size its
// description gives, if any. Reads the terminal description only; nothing is sent to the terminal.
std::string terminal_type_problem(size_sources& sources) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "the terminal type is not set (TERM is empty)";
  const std::string name = term;
  int error = 0;
  use_env(FALSE);  // else the description's size would be the terminal's, or 24x80 for none
  auto read_description = [&] {
    errno = 0;
    return with_curses_complaints_kept([&] { return setupterm(term, terminal_fd, &error); });
  };
  // A description that could not be read for want of memory a moment ago may be read now;
  // curses tells that as a terminal type it does not know, so it is asked twice.
  if (read_description() != OK && read_description() != OK) {
    if (errno == ENOMEM)
      return "out of memory";
    return error == 1 ? "the terminal \"" + name + "\" cannot move the cursor"
                      : "unknown terminal type \"" + name + "\" (TERM)";
  }
  const bool addressable = is_string(tigetstr("cup"));
  sources.described = {std::max(tigetnum("lines"), 0), std::max(tigetnum("cols"), 0)};
  sources.wraps_at_once = wraps_at_once_at_last_column();
  sources.gives_back = terminfo_string("sgr0") + terminfo_string("cnorm") +
                       terminfo_string("rmkx") + terminfo_string("rmcup");
  del_curterm(cur_term);
  if (!addressable)
    return "the terminal \"" + name + "\" cannot move the cursor";
  return {};
}

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The locale that the environment names for characters, and the variable that names it.
std::pair<std::string, const char*> locale_asked_for() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* name = std::getenv(variable); name != nullptr && *name != '\0')
      return {name, variable};
  return {"C", "LANG"};
}

// Whether a locale's name gives UTF-8 as its character set: "xx_YY.UTF-8", "xx_YY.utf8@euro",
// or the name alone ("UTF-8").
bool names_utf8(std::string_view name) {
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
    name.remove_prefix(dot + 1);
  name = name.substr(0, name.find('@'));
  std::string folded;
  for (const char c : name)
    if (c != '-' && c != '_')
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded == "utf8";
}

// For a locale named `name` that is not there: sets a UTF-8 locale of the C library's own in
// its place when the name asks for UTF-8, and tells whether one was set.
bool set_any_utf8_locale(std::string_view name) {
  if (!names_utf8(name))
    return false;
  for (const char* stand_in : {"C.UTF-8", "C.utf8", "UTF-8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, stand_in) != nullptr)
      return true;
  return false;
}

// Why the keys cannot be read in the locale that the environment names, or nothing when they
// can. An unknown locale would leave the program in the C locale, reading byte by byte what
// the terminal sends in another character set, where a byte inside a character may be a y or
// an n. A character set with shift states would make the meaning of a byte hang on what came
// long before it, and one where y, n, the space, Enter or Escape are other bytes than in ASCII
// would answer with other keys than typed.
//
// The characters' locale is set here again on its own: setting every category at once fails as
// a whole, and leaves the C locale, when any one of them names a locale that is not there.
//
// A locale that is not there but names UTF-8 as its character set is common and harmless: a
// Mac's terminal sets LC_CTYPE=UTF-8, ssh passes it on, and a Linux host has no locale of that
// name; or the language's locale was never generated. The terminal sends UTF-8 all the same, so
// its characters are read by a UTF-8 locale the C library has of its own.
std::string locale_problem() {
  const auto [name, variable] = locale_asked_for();
  // A locale that could not be loaded for want of memory is no unknown one: it is asked for
  // twice, as memory that ran out a moment ago may be there now.
  errno = 0;
  if (std::setlocale(LC_CTYPE, "") == nullptr && std::setlocale(LC_CTYPE, "") == nullptr &&
      !set_any_utf8_locale(name))
    return errno == ENOMEM ? "out of memory" : "unknown locale \"" + name + "\" (" + variable + ")";
  bool readable = mblen(nullptr, 0) == 0;  // no shift states
  for (const int c : {'y', 'n', 'Y', 'N', ' ', '\r', '\x1b'})
    readable = readable && btowc(c) == static_cast<wint_t>(c);
  if (!readable)
    return "the character set of the locale \"" + std::string(std::setlocale(LC_CTYPE, nullptr)) +
           "\" is not supported";
  return {};
}

int positive_number(const char* text) {
  if (text == nullptr)
    return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 && value < 10000 ? static_cast<int>(value) : 0;
}

// The terminal's size: its own, else LINES and COLUMNS, else its description; nothing when
// none of them tells.
std::optional<terminal_size> real_size(const size_sources& sources) {
  struct winsize window {};
  if (ioctl(terminal_fd, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0)
    return terminal_size{window.ws_row, window.ws_col};
  for (const terminal_size& size : {sources.environment, sources.described})
    if (size.height > 0 && size.width > 0)
      return size;
  return std::nullopt;
}

// Why the program cannot run on its standard input and output, or nothing when it can; keeps
// the terminal's modes to give back, and notes where its size may be found.
std::string usability_problem(size_sources& sources) {
  if (!isatty(input_fd))
    return "standard input is not a terminal";
  if (!isatty(terminal_fd))
    return "standard output is not a terminal";
  // Ctrl-C, Ctrl-\\ and Ctrl-Z, a hangup and a resize reach the processes of the terminal's own
  // session only: on any other terminal the program could be neither interrupted nor suspended,
  // and would never learn of a new size.
  if (const pid_t session = tcgetsid(input_fd); session == -1 || session != getsid(0))
    return "standard input is not the controlling terminal, so Ctrl-C could not end the program";
  if (std::string problem = terminal_type_problem(sources); !problem.empty())
    return problem;
  sources.environment = {positive_number(std::getenv("LINES")),
                         positive_number(std::getenv("COLUMNS"))};
  if (!real_size(sources))
    return "the size of the terminal cannot be found (set LINES and COLUMNS)";
  if (std::string problem = locale_problem(); !problem.empty())
    return problem;
  if (tcgetattr(terminal_fd, &shell_modes) != 0)
    return "the terminal's settings cannot be read";
  return {};
}

// The characters of the locale and the keys of the terminal description, for the decoder: a
// locale whose characters may take more than one byte by its own rules, one of one byte a
// character by its table.
input_setup input_setup_of(bool utf8) {
  input_setup setup;
  setup.utf8 = utf8;
  if (!utf8 && MB_CUR_MAX > 1)
    setup.multibyte = locale_characters::current();
  if (!utf8 && !setup.multibyte)
    for (int b = 0x80; b < 0x100; ++b)
      if (const wint_t w = btowc(b); w != WEOF)
        setup.upper_half[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(w);
  for (const char* capability : platform::key_capability_names()) {
    const std::string_view name = capability;
    // The mouse's "key" is the start of a report, which the decoder reads by its own form.
    if (!name.starts_with('k') || name == "kmous")
      continue;
    const char* value = tigetstr(capability);
    if (!is_string(value) || value[0] != '\x1b' || value[1] == '\0')
      continue;
    setup.keys.push_back({value, static_cast<std::uint8_t>(name == "kent" ? 13 : 0)});
  }
  return setup;
}

}  // namespace

struct owned_terminal::curses_state {
  SCREEN* screen = nullptr;
  sigset_t mask_before{};  // the signal mask before the takeover, and the one while waiting
  sigset_t held{};         // the signals taken over, held back outside the waits
  std::vector<int> noted;  // the signals noted by note_signal, that end or stop the run
  // Only the signals that were not ignored at the takeover are taken over; the others
  // stay ignored, as the program's caller wanted. Indexed by signal number, up to the largest.
  std::vector<bool> taken;
  std::vector<struct sigaction> before;
  struct sigaction note {};
  size_sources sizes;  // where the terminal's size is found when it does not tell itself
  // LINES and COLUMNS as the program found them, given back at the end.
  std::optional<std::string> lines_before = variable("LINES");
  std::optional<std::string> columns_before = variable("COLUMNS");
  platform::input_wait wait;
  // How far the takeover has come, so that a takeover that fails half-way gives back just
  // what it changed.
  bool crash_handlers_set = false;
  bool modes_read = false;
  bool signals_held = false;
  std::string restore_bytes;  // what the crash handler writes, while armed

  bool is_taken(int signal) const {
    return signal > 0 && static_cast<std::size_t>(signal) < taken.size() &&
           taken[static_cast<std::size_t>(signal)];
  }
};

namespace {

using curses_state = owned_terminal::curses_state;

std::vector<int> noted_signals() {
  std::vector<int> signals = platform::terminating_signals();
  signals.insert(signals.end(), job_control_signals.begin(), job_control_signals.end());
  return signals;
}

bool ignored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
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
  write_all(terminfo_string("enacs"));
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

// What sets the scroll region to all `rows` of the terminal: curses sets it to the rows it is
// told, fewer than the terminal's on a taller window, and never gives it back. A change of the
// region may move the cursor, so it is put back where curses has it.
std::string whole_terminal_region(int rows, std::optional<screen_position> cursor) {
  std::string bytes;
  const char* region = tigetstr("csr");
  if (!is_string(region) || rows <= 0)
    return bytes;
  if (const char* expanded = tiparm(region, 0, rows - 1))
    bytes = without_padding(expanded);
  const char* move = tigetstr("cup");
  if (cursor && is_string(move))
    if (const char* expanded = tiparm(move, cursor->row, cursor->column))
      bytes += without_padding(expanded);
  return bytes;
}

// What puts the terminal back once curses has started, `rows` high: however long the
// description makes each piece, all of it.
std::string crash_restore_bytes_for(std::string_view input_modes_off, int rows) {
  return std::string(input_modes_off) + whole_terminal_region(rows, std::nullopt) +
         terminfo_string("sgr0") + terminfo_string("cnorm") + terminfo_string("rmkx") +
         terminfo_string("rmcup");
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

}  // namespace

std::unique_ptr<owned_terminal> owned_terminal::open(std::string& problem,
                                                     std::string_view program_name) {
  if (crash_restore_armed) {  // armed for exactly as long as the terminal is owned
    problem = "the terminal is already in use";
    return nullptr;
  }
  auto state = std::make_unique<curses_state>();
  take_over_crash_signals(*state, program_name);
  // Every failure from here on, an allocation's too, gives back what has been changed so far.
  std::string modes_off;
  try {
    problem = usability_problem(state->sizes);
    if (problem.empty() && !state->wait.usable())
      problem = "the terminal cannot be opened";
    if (!problem.empty()) {
      give_back(*state, modes_off);
      return nullptr;
    }
    state->modes_read = true;
    hold_signals(*state);
    const terminal_size real = real_size(state->sizes).value_or(terminal_size{});
    arm_crash_restore(*state, state->sizes.gives_back);
    errno = 0;
    if (!start_curses(*state, curses_size(real, state->sizes.wraps_at_once))) {
      problem = errno == ENOMEM ? "out of memory" : "the terminal cannot be opened";
      give_back(*state, modes_off);
      return nullptr;
    }
    // A terminal whose description names no mouse reports none, and has no wheel to translate.
    const bool reports_mouse = is_string(tigetstr("kmous"));
    std::string modes_on(reports_mouse ? input_modes_for_program : "");
    std::string restore_bytes =
        crash_restore_bytes_for(reports_mouse ? input_modes_for_shell : "", real.height);
    modes_off = reports_mouse ? input_modes_for_shell : "";
    arm_crash_restore(*state, std::move(restore_bytes));
    write_all(modes_on);  // curses has sent all it had, the switch to the alternate screen last
    const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    const bool alternate_screen = is_string(tigetstr("smcup"));
    input_setup input = input_setup_of(utf8);
    // Nothing from here on can fail: the owned terminal gives all back once it exists.
    std::unique_ptr<owned_terminal> owned(
        new owned_terminal(utf8, alternate_screen, std::move(input), std::move(modes_on),
                           std::move(modes_off), std::move(state)));
    take_over_signals(*owned->state_);
    return owned;
  } catch (...) {
    give_back(*state, modes_off);
    throw;
  }
}

owned_terminal::owned_terminal(bool utf8, bool alternate_screen, input_setup input,
                               std::string input_modes_on, std::string input_modes_off,
                               std::unique_ptr<curses_state> state)
    : utf8_(utf8),
      alternate_screen_(alternate_screen),
      input_(std::move(input)),
      escape_delay_ms_(escape_delay_from(std::getenv("ESCDELAY"))),
      input_modes_on_(std::move(input_modes_on)),
      input_modes_off_(std::move(input_modes_off)),
      state_(std::move(state)) {}

owned_terminal::~owned_terminal() {
  restore();
}

owned_terminal::wait_result owned_terminal::wait_for_input(int timeout_ms) {
  switch (state_->wait.wait(input_fd, timeout_ms, state_->mask_before)) {
    case platform::wait_outcome::readable:
      return wait_result::input;
    case platform::wait_outcome::timeout:
      return wait_result::timeout;
    case platform::wait_outcome::interrupted:
      return wait_result::signal;
    case platform::wait_outcome::hung_up:
    case platform::wait_outcome::failed:
      break;
  }
  return wait_result::gone;
}

bool owned_terminal::read_input(std::string& into) {
  std::array<char, read_size> buffer;
  for (;;) {
    const ssize_t n = read(input_fd, buffer.data(), buffer.size());
    if (n > 0) {
      // A stop that came after the wait may have let these bytes be typed to the stopped
      // program: they are dropped, as the flush on continuing drops the rest.
      if (!stop_or_continue_waiting(*state_))
        into.append(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR)
      continue;
    // Nothing there after all (someone else read it) is no reason to end; end of file, EIO
    // after a hangup and every other error are.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void owned_terminal::suspend() {
  // The shell gets the terminal back as it gave it, with its normal screen: the one switch away
  // from the alternate screen for this stop, which puts back the shell's cursor.
  write_all(input_modes_off_);
  give_back_region(*state_);
  endwin();
  raise_with_default_action(SIGTSTP);  // stopped here until continued
  sigprocmask(SIG_BLOCK, &state_->held, nullptr);
  sigaction(SIGTSTP, &state_->note, nullptr);
  // The continue that ended this stop asks for nothing more: it is taken here, if it waits.
  if (sigset_t waiting; sigpending(&waiting) == 0 && sigismember(&waiting, SIGCONT) == 1) {
    sigset_t only_continue;
    sigemptyset(&only_continue);
    sigaddset(&only_continue, SIGCONT);
    sigprocmask(SIG_UNBLOCK, &only_continue, nullptr);
    sigprocmask(SIG_BLOCK, &only_continue, nullptr);
  }
  continued = 0;
  take_over_again();
}

void owned_terminal::take_over_again() {
  // Curses has let go of the terminal; the next update takes it over as at the start (program
  // modes, alternate screen, cursor). The size is read again, since the terminal may have been
  // resized while another process held it, and the screen is blanked: the device draws it
  // anew, or the size notice, once it sees resized().
  fit_curses_to_terminal();
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  keypad(stdscr, TRUE);
  write_all(input_modes_on_);
  tcflush(input_fd, TCIFLUSH);
  size_to_check_ = true;
}

void owned_terminal::after_stop_or_continue() {
  if (stop_requested) {
    stop_requested = 0;
    suspend();
  } else if (continued) {
    // Stopped from outside, while on the alternate screen. Whatever ran meanwhile may have
    // changed the modes, the keypad mode and the screen: curses lets go of the terminal fully
    // and takes it over again.
    continued = 0;
    write_all(input_modes_off_);
    endwin();
    take_over_again();
  }
}

bool owned_terminal::resized() {
  const bool noted = resize_noted != 0 || size_to_check_;
  resize_noted = 0;
  size_to_check_ = false;
  return noted;
}

void owned_terminal::fit_curses_to_terminal() {
  // A terminal that has stopped telling its size keeps the size it had.
  const std::optional<terminal_size> real = real_size(state_->sizes);
  if (!real)
    return;
  tell_curses(curses_size(*real, state_->sizes.wraps_at_once), true);
  arm_crash_restore(*state_, crash_restore_bytes_for(input_modes_off_, real->height));
}

bool owned_terminal::take_key_as_signal(std::uint8_t code) {
  if ((shell_modes.c_lflag & ISIG) == 0)
    return false;
  constexpr std::array<std::pair<int, int>, 3> controls{
      {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}}};
  for (const auto& [index, signal] : controls) {
    const cc_t character = shell_modes.c_cc[index];
    if (character == _POSIX_VDISABLE || character != code)
      continue;
    if (state_->is_taken(signal))
      note_signal(signal);
    return true;
  }
  return false;
}

void owned_terminal::restore() noexcept {
  if (restored_)
    return;
  restored_ = true;
  give_back(*state_, input_modes_off_);
}

void owned_terminal::restore_leaving(const screen_image& s, screen_position cursor) noexcept {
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
      const auto glyph = static_cast<chtype>(platform::line_drawing_glyph(letter));
      controls.line_drawing[static_cast<std::size_t>(letter)] = {
          static_cast<char>(glyph & A_CHARTEXT), (glyph & A_ALTCHARSET) != 0};
    }
    controls.move_up = [](int n) { return repeated_move("cuu", "cuu1", n); };
    controls.move_right = [](int n) { return repeated_move("cuf", "cuf1", n); };
    controls.wraps_at_once = state_->sizes.wraps_at_once;
    controls.auto_margins_off = terminfo_string("rmam");
    controls.auto_margins_on = terminfo_string("smam");
    controls.insert_cell = terminfo_string("ich1");
    if (controls.insert_cell.empty())
      controls.insert_cell = terminfo_string("ich", 1);
    controls.move_left = terminfo_string("cub1");
    bytes = last_screen_bytes(s, cursor, controls);
  } catch (...) {
    bytes.clear();  // out of memory: the terminal is still given back, without the picture
  }
  restore();
  std::fflush(stdout);
  write_all(bytes);
}

int owned_terminal::pending_signal() noexcept {
  return pending_terminating_signal;
}

void owned_terminal::raise_with_default_action(int signal) noexcept {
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
