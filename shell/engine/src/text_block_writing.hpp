// The engine's one way of writing a block of text, shared by the driver and the search.
#pragma once

#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/records.hpp"

namespace consult {

// Writes each line of `block` at the cursor of the active window, each followed by a line
// break (`console::new_line`).
inline void write_block(console& display, text_block block) {
  for (std::string_view line : block) {
    display.write_text(line);
    display.new_line();
  }
}

}  // namespace consult
