// What the terminal description says, asked of the description curses has set up.
#pragma once

#include <optional>
#include <string>

#include "consult/console/screen.hpp"

namespace consult::takeover {

// Whether tigetstr's answer is a string (not absent, not "no such capability").
bool is_string(const char* capability);

// A string capability without its padding, expanded with `parameter` in the second form;
// empty when the description has none.
std::string terminfo_string(const char* name);
std::string terminfo_string(const char* name, int parameter);

bool terminfo_flag(const char* name);

// A move by `count` with the parameterised capability, or else by repeating the single step.
std::string repeated_move(const char* parameterised, const char* single, int count);

// Whether the terminal wraps as soon as its last column is written.
bool wraps_at_once_at_last_column();

// What sets the scroll region to all `rows` of the terminal, the cursor put back at `cursor`.
std::string whole_terminal_region(int rows, std::optional<screen_position> cursor);

}  // namespace consult::takeover
