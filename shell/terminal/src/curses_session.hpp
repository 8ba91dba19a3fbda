// Curses on the owned terminal: its start in the programs' modes, the size it is told, and the
// give-back of all that the takeover changed.
#pragma once

#include <curses.h>
#include <signal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consult/terminal/platform_calls.hpp"
#include "owned_terminal.hpp"
#include "terminal_checks.hpp"

namespace consult {

// The curses screen and the signal actions the takeover replaced.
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
  takeover::size_sources sizes;  // where the terminal's size is found when it does not tell itself
  // LINES and COLUMNS as the program found them, given back at the end.
  std::optional<std::string> lines_before = takeover::variable("LINES");
  std::optional<std::string> columns_before = takeover::variable("COLUMNS");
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

namespace takeover {

using curses_state = owned_terminal::curses_state;

// Writes all of `bytes` to the terminal, unless it is gone.
void write_all(std::string_view bytes);

// The size that curses is told: the terminal's, bounded to the area that the program draws in.
terminal_size curses_size(terminal_size real, bool wraps_at_once);

// Sets LINES and COLUMNS, which curses takes its size from, to `told`; and curses' screens too
// once it has started.
void tell_curses(terminal_size told, bool screen_started);

// Starts curses on the terminal in the modes the programs read keys in, at `told`.
bool start_curses(curses_state& state, terminal_size told);

// Sets the scroll region back to the whole terminal before curses lets it go.
void give_back_region(const curses_state& state) noexcept;

// Gives back whatever the takeover has changed so far.
void give_back(curses_state& state, std::string_view input_modes_off) noexcept;

}  // namespace takeover

}  // namespace consult
