// Reading the screen model in tests: the interior of a window row by row.
#pragma once

#include <string>

#include "consult/screen.hpp"

namespace test_support {

// The raw code page 437 bytes of interior row `row` of the full-screen consult window
// (interior at screen row 1, columns 1 to 78), trailing blanks dropped.
inline std::string interior_row(const consult::screen& s, int row, int top = 1, int left = 1,
                                int width = 78) {
  std::string text;
  for (int c = left; c < left + width; ++c)
    text += static_cast<char>(s.at(top + row, c).code);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The same for the advisory window (interior rows 2 to 23, columns 2 to 78).
inline std::string advisory_row(const consult::screen& s, int row) {
  return interior_row(s, row, 2, 2, 77);
}

}  // namespace test_support
