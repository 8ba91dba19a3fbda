// Whether the program can run on its standard input and output: the terminal, the controlling
// terminal, the terminal type, its size and the locale.
#pragma once

#include <optional>
#include <string>

#include "owned_terminal.hpp"

namespace consult::takeover {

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

// The value of the environment variable `name`, or nothing when it is not set.
std::optional<std::string> variable(const char* name);

// The terminal's size: its own, else LINES and COLUMNS, else its description; nothing when
// none of them tells.
std::optional<terminal_size> real_size(const size_sources& sources);

// Why the program cannot run on its standard input and output, or nothing when it can; keeps
// the terminal's modes to give back, and notes where its size may be found.
std::string usability_problem(size_sources& sources);

}  // namespace consult::takeover
