// The two references for terminal traffic: the least a terminal must be sent to go from one
// picture to the next, and what repainting the whole screen costs.
#pragma once

#include <cstddef>

#include "consult/console/screen.hpp"

namespace bench {

// The length of the cursor move ESC [ row ; column H to a screen position counted from 0.
std::size_t cursor_move_bytes(consult::screen_position at);

// Every cell that differs between `before` and `after`, as the UTF-8 of its glyph in `after`,
// plus one cursor move to the start of each run of changed cells within a row.
std::size_t minimal_payload(const consult::screen& before, const consult::screen& after);

// Every cell of `s` as UTF-8, plus one cursor move to the start of each row.
std::size_t full_repaint(const consult::screen& s);

}  // namespace bench
