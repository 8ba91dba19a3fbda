// Reading the screen model in tests: rows of a window's interior as raw code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

#include "consult/console/screen.hpp"
#include "consult/engine/window_layout.hpp"

namespace test_support {

// The interiors of the consult (and introduction) window and of the advisory window.
inline constexpr consult::window_interior consult_interior =
    consult::interior_of(consult::consult_window);
inline constexpr consult::window_interior advisory_interior =
    consult::interior_of(consult::advisory_window);
inline constexpr int consult_columns = consult_interior.columns;
inline constexpr int advisory_columns = advisory_interior.columns;

// `line` without its trailing blanks.
inline std::string trimmed(std::string_view line) {
  std::string text(line);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The raw bytes of `width` cells of screen row `screen_row` from column `left`, trailing
// blanks dropped.
inline std::string row_at(const consult::screen_image& s, int screen_row, int left, int width) {
  std::string text;
  for (int c = left; c < left + width; ++c)
    text += static_cast<char>(s.at(screen_row, c).code);
  return trimmed(text);
}

// Interior row `row` of a window, by default of the full-screen consult (or introduction)
// window.
inline std::string interior_row(const consult::screen_image& s, int row,
                                consult::window_interior interior = consult_interior) {
  return row_at(s, interior.top + row, interior.left, interior.columns);
}

inline std::string consult_row(const consult::screen_image& s, int row) {
  return interior_row(s, row);
}

// Interior row `row` of the advisory window.
inline std::string advisory_row(const consult::screen_image& s, int row) {
  return interior_row(s, row, advisory_interior);
}

}  // namespace test_support
