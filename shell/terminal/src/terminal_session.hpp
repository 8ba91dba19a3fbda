// Owning the user's terminal for one run: taking it over and giving it back on every way out.
#pragma once

#include <memory>
#include <string>

#include "consult/console/screen.hpp"
#include "terminal_keys.hpp"

namespace consult {

// The size of the terminal in character cells.
struct terminal_size {
  int height = 0;  // rows
  int width = 0;   // columns
  friend bool operator==(const terminal_size&, const terminal_size&) = default;
};

// While a session lives, the terminal is in curses' program mode on its alternate screen, and
// the signals that a session handles are held back except while it waits for input, so that
// none can slip in between a look at what has come and the wait. A signal whose default action
// ends the process only notes that it came: the key reader sees the note and ends the run, and
// whoever ends it restores the terminal and raises the signal again. A crash signal (SEGV, BUS,
// FPE, ILL, ABRT, TRAP, SYS, which may come from the faulting instruction itself) puts the
// terminal's modes and screen back at once, before the process dies. Suspending (Ctrl-Z) gives
// the terminal back for as long as the program is stopped; after any stop, its own or one sent
// from outside, the program's modes come back and the whole screen is drawn again. Only one
// session can exist at a time.
class terminal_session {
 public:
  // Takes the terminal over. When standard input or output is not a terminal, or the
  // terminal type is unknown or cannot move the cursor, returns nothing and tells why in
  // `problem`; nothing has then been written to the terminal.
  static std::unique_ptr<terminal_session> open(std::string& problem);

  ~terminal_session();
  terminal_session(const terminal_session&) = delete;
  terminal_session& operator=(const terminal_session&) = delete;

  // Whether the locale's character set is UTF-8, so that every glyph can be shown as itself.
  bool utf8() const { return utf8_; }

  // Whether the terminal has an alternate screen, which keeps the normal screen's contents
  // while the program runs; without one the program's last picture stays when it ends.
  bool has_alternate_screen() const { return alternate_screen_; }

  // What the key decoder needs: the locale's characters and the keys the terminal names.
  const input_setup& input() const { return input_; }

  // How long the rest of an escape sequence may take to arrive (ESCDELAY, else 25 ms).
  int escape_delay_ms() const { return escape_delay_ms_; }

  // What ended a wait for input.
  enum class wait_result { input, timeout, signal, gone };

  // Waits until the terminal has input, `timeout_ms` have passed (negative: no limit) or a
  // signal has come; signals are taken only here. `gone` means that the terminal itself says
  // no input will ever come (hung up, closed, failing).
  wait_result wait_for_input(int timeout_ms);

  // Appends the input that has come; false when the terminal has gone (end of file, I/O error).
  bool read_input(std::string& into);

  // Carries out a stop that a signal asked for (Ctrl-Z) and takes the terminal over again after
  // a stop from outside: the program's modes come back and every cell is drawn anew.
  void after_stop_or_continue();

  // Whether the terminal was resized since the last call.
  bool resized();

  // The terminal's size as the terminal itself tells it; only where it cannot tell, LINES and
  // COLUMNS from the environment, else the terminal description.
  terminal_size size() const;

  // Gives the terminal back as it was before the session: its modes, the visible cursor,
  // the normal screen with what it showed. Doing it again does nothing.
  void restore() noexcept;

  // Gives the terminal back, then writes `s` onto the normal screen and puts the cursor at
  // `cursor` in it, so that the last picture stays and whatever runs next goes on from there.
  void restore_leaving(const screen& s, screen_position cursor) noexcept;

  // The terminating signal that has come during the session, or 0.
  static int pending_signal() noexcept;

  // Raises `signal` with its default action, so that the process ends as that signal ends
  // it. Returns only if that did not end the process.
  static void raise_with_default_action(int signal) noexcept;

  struct curses_state;  // the curses screen and the signal actions the session replaced

 private:
  terminal_session(bool utf8, bool alternate_screen, std::unique_ptr<curses_state> state);

  void suspend();
  void take_over_again();

  bool utf8_;
  bool alternate_screen_;
  bool restored_ = false;
  input_setup input_;
  int escape_delay_ms_ = 25;
  std::unique_ptr<curses_state> state_;
};

}  // namespace consult
