// Owning the user's terminal for one run: taking it over and giving it back on every way out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "consult/console/screen.hpp"
#include "consult/terminal/key_codec.hpp"

namespace consult {

// The size of the terminal in character cells.
struct terminal_size {
  int height = 0;  // rows
  int width = 0;   // columns
  friend bool operator==(const terminal_size&, const terminal_size&) = default;
};

// The user's terminal, owned by the program for one run. While it is owned, the terminal is in
// curses' program mode on its alternate screen, and the signals that it handles are held back
// except while it waits for input, so that none can slip in between a look at what has come and
// the wait. A signal whose default action ends the process only notes that it came: the key
// reader sees the note and ends the run, and whoever ends it restores the terminal and raises
// the signal again. A crash signal (SEGV, BUS, FPE, ILL, ABRT, TRAP, SYS, which may come from the
// faulting instruction itself) puts the terminal's modes and screen back at once, before the
// process dies. Suspending (Ctrl-Z) gives the terminal back for as long as the program is
// stopped; after any stop, its own or one sent from outside, the program's modes come back and
// the whole screen is drawn again.
//
// On a terminal that reports the mouse, the program's run also sets how the terminal sends
// input, and gives it back on every way out (the end, a terminating signal, a crash, a suspend;
// it is set again on continue): the mouse wheel and clicks come as mouse reports, which are no
// key, and never as cursor keys (alternate scroll off); keys come in their plain form, as any
// keyboard protocol that an earlier program left on is turned off for the run. The terminal
// cannot be asked what these were before without its answer arriving as input, so what is given
// back is what the terminal has when no program holds it: no mouse reports, alternate scroll on
// (the default of most terminals that translate the wheel), modifyOtherKeys at the terminal's
// own initial value, and kitty's keyboard flags as they were, taken back off its stack.
//
// Curses is told at most the 80x25 area that the program draws in (one column more on a
// terminal that wraps at once at its last column, so that the margin curses knows of lies beyond
// anything drawn), so that its screens take bounded memory however large the terminal is; the
// scroll region, which curses sets to the rows it is told, is set back to the whole terminal on
// every way out and before every suspend. Only one owned_terminal can exist at a time.
class owned_terminal {
 public:
  // Takes the terminal over. When standard input or output is not a terminal, the terminal
  // type is unknown or cannot move the cursor, or the terminal's size cannot be found (it tells
  // none, LINES and COLUMNS do not, nor does its description), returns nothing and tells why in
  // `problem`; nothing has then been written to the terminal. Any other failure on the way
  // (memory running out, in curses too) gives back all that was changed before it returns
  // nothing or throws; where curses itself ends the process, or faults, the terminal is given
  // back all the same and the message, after `program_name`, tells why.
  static std::unique_ptr<owned_terminal> open(std::string& problem,
                                              std::string_view program_name = {});

  ~owned_terminal();
  owned_terminal(const owned_terminal&) = delete;
  owned_terminal& operator=(const owned_terminal&) = delete;

  // Whether the locale's character set is UTF-8, so that every glyph can be shown as itself.
  bool utf8() const { return utf8_; }

  // Whether the terminal has an alternate screen, which keeps the normal screen's contents
  // while the program runs; without one the program's last picture stays when it ends.
  bool has_alternate_screen() const { return alternate_screen_; }

  // What the key decoder needs: the locale's characters and the keys the terminal names.
  const input_setup& input() const { return input_; }

  // How long the rest of an escape sequence may take to arrive (ESCDELAY, else the default).
  int escape_delay_ms() const { return escape_delay_ms_; }

  // What ended a wait for input.
  enum class wait_result { input, timeout, signal, gone };

  // Waits until the terminal has input, `timeout_ms` have passed (negative: no limit) or a
  // signal has come; signals are taken only here, and one that has come is taken before the
  // input that came with it (a continue drops what was typed to the stopped program). `gone`
  // means that the terminal itself says no input will ever come (hung up, closed, failing).
  wait_result wait_for_input(int timeout_ms);

  // Appends the input that has come; false when the terminal has gone (end of file, I/O error).
  // Appends nothing when a stop or continue has come since the wait: the bytes may have been
  // typed to the stopped program.
  bool read_input(std::string& into);

  // Carries out a stop that a signal asked for (Ctrl-Z) and takes the terminal over again after
  // a stop from outside: the program's modes come back, the screen is blanked, whatever was
  // typed to the stopped program is dropped (nobody saw what it would answer), and resized()
  // tells that the screen is to be fitted and drawn anew.
  void after_stop_or_continue();

  // Whether the terminal may have been resized since the last call: a resize came, or the
  // program was continued after a stop, during which resizes reach whoever holds the terminal.
  bool resized();

  // Tells curses the size of the terminal, bounded to the area that the program draws in. The
  // size is the terminal's own; only where it cannot tell, LINES and COLUMNS from the
  // environment, else the terminal description.
  void fit_curses_to_terminal();

  // Takes a key that a keyboard protocol encoded (which the terminal driver never saw) as the
  // signal that the driver raises for its character: the terminal's own interrupt, quit and
  // suspend characters (Ctrl-C, Ctrl-\ and Ctrl-Z unless stty says otherwise), while the
  // driver raises signals at all. True when the key was so taken; a signal that the program's
  // caller ignores is then dropped with the key, as the driver's would be.
  bool take_key_as_signal(std::uint8_t code);

  // Gives the terminal back as it was before the takeover: its modes, the visible cursor,
  // the normal screen with what it showed. Doing it again does nothing.
  void restore() noexcept;

  // Gives the terminal back, then writes `s` onto the normal screen and puts the cursor at
  // `cursor` in it, so that the last picture stays and whatever runs next goes on from there.
  void restore_leaving(const screen_image& s, screen_position cursor) noexcept;

  // The terminating signal that has come while the terminal was owned, or 0.
  static int pending_signal() noexcept;

  // Raises `signal` with its default action, so that the process ends as that signal ends
  // it. Returns only if that did not end the process.
  static void raise_with_default_action(int signal) noexcept;

  struct curses_state;  // the curses screen and the signal actions the takeover replaced

 private:
  owned_terminal(bool utf8, bool alternate_screen, input_setup input, std::string input_modes_on,
                 std::string input_modes_off, std::unique_ptr<curses_state> state);

  void suspend();
  void take_over_again();

  bool utf8_;
  bool alternate_screen_;
  bool restored_ = false;
  input_setup input_;
  int escape_delay_ms_ = default_escape_delay_ms;
  bool size_to_check_ = false;   // continued after a stop: the size may have changed
  std::string input_modes_on_;   // sent once the alternate screen is entered
  std::string input_modes_off_;  // sent before it is left
  std::unique_ptr<curses_state> state_;
};

}  // namespace consult
