// What the terminal description says, asked of the description curses has set up.
#pragma once

#include <optional>
#include <string>

#include "consult/console/screen.hpp"
#include "consult/terminal/platform_calls.hpp"

namespace consult::takeover {

using platform::flag_capability;
using platform::number_capability;
using platform::string_capability;

// Whether tigetstr's answer is a string (not absent, not "no such capability").
bool is_string(const char* capability);

// A string capability without its padding, expanded with `parameter` in the second form;
// empty when the description has none.
std::string terminfo_string(platform::string_capability name);
std::string terminfo_string(platform::string_capability name, int parameter);

bool terminfo_flag(platform::flag_capability name);

// A move by `count` with the parameterised capability, or else by repeating the single step.
std::string repeated_move(platform::string_capability parameterised,
                          platform::string_capability single, int count);

// What puts the terminal's looks back as the shell had them: attributes off, the cursor
// normal, the keypad local, the normal screen.
std::string shell_looks();

// Whether the terminal wraps as soon as its last column is written.
bool wraps_at_once_at_last_column();

// What sets the scroll region to all `rows` of the terminal, the cursor put back at `cursor`.
std::string whole_terminal_region(int rows, std::optional<screen_position> cursor);

}  // namespace consult::takeover
