// Owning the user's terminal for one run: taking it over and giving it back on every way out.
#pragma once

#include <memory>
#include <string>

#include "consult/console/screen.hpp"

namespace consult {

// While a session lives, the terminal is in curses' program mode on its alternate screen,
// and the signals that end a program (INT, TERM, HUP, QUIT) only note that they came: the
// key reader sees the note and ends the run, and whoever ends it restores the terminal and
// raises the signal again. A crash signal (SEGV, BUS, FPE, ILL, ABRT) puts the terminal's
// modes and screen back before the process dies. Only one session can exist at a time.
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

 private:
  struct curses_state;  // the curses screen and the signal actions the session replaced
  terminal_session(bool utf8, bool alternate_screen, std::unique_ptr<curses_state> state);

  bool utf8_;
  bool alternate_screen_;
  bool restored_ = false;
  std::unique_ptr<curses_state> state_;
};

}  // namespace consult
