// Rows of a full-screen window as the terminal shows them, for the tests on a real terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "consult/engine/window_layout.hpp"

namespace test_support {

// The columns inside the frame of the consult (or introduction) window, which spans the screen.
inline constexpr int framed_columns = consult::interior_of(consult::consult_window).columns;

// `s` written `n` times.
inline std::string repeated(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// The number of characters of UTF-8 text.
inline int utf8_characters(std::string_view text) {
  int characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++characters;
  return characters;
}

// The frame, the UTF-8 text and blanks up to the right-hand frame.
inline std::string framed_row(std::string_view text) {
  return "\u2502" + std::string(text) + repeated(" ", framed_columns - utf8_characters(text)) +
         "\u2502";
}

// The top frame line with `title` centred in it.
inline std::string frame_top(std::string_view title) {
  const int before = (framed_columns - utf8_characters(title)) / 2;
  return "\u250C" + repeated("\u2500", before) + std::string(title) +
         repeated("\u2500", framed_columns - before - utf8_characters(title)) + "\u2510";
}

// The bottom frame line.
inline std::string frame_bottom() {
  return "\u2514" + repeated("\u2500", framed_columns) + "\u2518";
}

}  // namespace test_support
