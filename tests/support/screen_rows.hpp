// Reading the screen model in tests: rows of a window's interior as raw code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

#include "consult/console/screen.hpp"

namespace test_support {

// `line` without its trailing blanks.
inline std::string trimmed(std::string_view line) {
  std::string text(line);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The raw bytes of `width` cells of screen row `screen_row` from column `left`, trailing
// blanks dropped.
inline std::string row_at(const consult::screen& s, int screen_row, int left, int width) {
  std::string text;
  for (int c = left; c < left + width; ++c)
    text += static_cast<char>(s.at(screen_row, c).code);
  return trimmed(text);
}

// Interior row `row` of a window, by default of the full-screen consult (or introduction)
// window, whose interior starts at screen row 1, column 1 and is 78 wide.
inline std::string interior_row(const consult::screen& s, int row, int top = 1, int left = 1,
                                int width = 78) {
  return row_at(s, top + row, left, width);
}

inline std::string consult_row(const consult::screen& s, int row) {
  return interior_row(s, row);
}

// Interior row `row` of the advisory window (rows 2 to 23, columns 2 to 78).
inline std::string advisory_row(const consult::screen& s, int row) {
  return interior_row(s, row, 2, 2, 77);
}

}  // namespace test_support
