// The owned terminal: the takeover that joins the checks, the signals and curses' start, the
// reading of input, the stops and continues, and the give-back.
#include "owned_terminal.hpp"

// Before term.h, whose capability macros (columns, lines ...) would rewrite its names.
#include "consult/terminal/output_codec.hpp"
#include "consult/terminal/platform_calls.hpp"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "curses_session.hpp"
#include "terminal_checks.hpp"
#include "terminal_signals.hpp"
#include "terminfo_queries.hpp"

namespace consult {

using namespace takeover;

namespace {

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
  const std::vector<platform::key_capability> keys = platform::key_capabilities();
  setup.keys.reserve(keys.size());
  for (const auto& [capability, value] : keys) {
    const std::string_view name = capability;
    // The mouse's "key" is the start of a report, which the decoder reads by its own form.
    if (!name.starts_with('k') || name == "kmous")
      continue;
    if (!is_string(value) || value[0] != '\x1b' || value[1] == '\0')
      continue;
    setup.keys.push_back({value, static_cast<std::uint8_t>(name == "kent" ? 13 : 0)});
  }
  return setup;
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
    const bool reports_mouse = is_string(platform::string_of(string_capability::kmous));
    std::string modes_on(reports_mouse ? input_modes_for_program : "");
    std::string restore_bytes =
        crash_restore_bytes_for(reports_mouse ? input_modes_for_shell : "", real.height);
    modes_off = reports_mouse ? input_modes_for_shell : "";
    arm_crash_restore(*state, std::move(restore_bytes));
    write_all(modes_on);  // curses has sent all it had, the switch to the alternate screen last
    const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    const bool alternate_screen = is_string(platform::string_of(string_capability::smcup));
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
  // Keys typed to the program that it has not read are its own, never the shell's: the terminal
  // does not flush them on Ctrl-Z (curses turns that off), and the shell would read them as the
  // start of its next command line ("yfg").
  tcflush(input_fd, TCIFLUSH);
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
    controls.clear_to_end_of_line = terminfo_string(string_capability::el);
    controls.enter_line_drawing = terminfo_string(string_capability::smacs);
    controls.exit_line_drawing = terminfo_string(string_capability::rmacs);
    for (char letter : line_drawing_letters) {
      const auto glyph = static_cast<chtype>(platform::line_drawing_glyph(letter));
      controls.line_drawing[static_cast<std::size_t>(letter)] = {
          static_cast<char>(glyph & A_CHARTEXT), (glyph & A_ALTCHARSET) != 0};
    }
    controls.move_up = [](int n) {
      return repeated_move(string_capability::cuu, string_capability::cuu1, n);
    };
    controls.move_right = [](int n) {
      return repeated_move(string_capability::cuf, string_capability::cuf1, n);
    };
    controls.wraps_at_once = state_->sizes.wraps_at_once;
    controls.auto_margins_off = terminfo_string(string_capability::rmam);
    controls.auto_margins_on = terminfo_string(string_capability::smam);
    controls.insert_cell = terminfo_string(string_capability::ich1);
    if (controls.insert_cell.empty())
      controls.insert_cell = terminfo_string(string_capability::ich, 1);
    controls.move_left = terminfo_string(string_capability::cub1);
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
