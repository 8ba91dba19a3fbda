// The screen model as UTF-8 text, for tests and tools that compare or print what was shown.
#pragma once

#include <string>

#include "consult/console/screen.hpp"

namespace consult {

// One screen row as UTF-8 text, each code shown as its code page 437 glyph and code 0 as a
// blank; trailing blanks are kept, so the result always holds 80 characters.
std::string row_text(const screen_image& s, int row);

// The whole screen as UTF-8, one row per line, each line ended by '\n'.
std::string screen_text(const screen_image& s);

}  // namespace consult
