// A row of a full-screen window as the terminal shows it, for the tests on a real terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "consult/engine/window_layout.hpp"

namespace consult_test {

// The frame, the UTF-8 text and blanks up to the right-hand frame of the consult (or
// introduction) window, which spans the screen.
inline std::string framed_row(std::string_view text) {
  int characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++characters;
  const int blanks = consult::interior_of(consult::consult_window).columns - characters;
  return "\u2502" + std::string(text) + std::string(static_cast<std::size_t>(blanks), ' ') +
         "\u2502";
}

}  // namespace consult_test
