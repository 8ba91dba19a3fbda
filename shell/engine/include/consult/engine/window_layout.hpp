// The three windows every program opens: their numbers and places on the 80x25 screen, and the
// interiors that follow from them.
#pragma once

#include <array>
#include <cstddef>

namespace consult {

inline constexpr int consult_window = 1;       // credits, questions, fallback apology
inline constexpr int advisory_window = 2;      // advisories
inline constexpr int introduction_window = 3;  // introduction pages

struct window_place {
  int row, column, height, width;
};

// Index 0 is window 1.
inline constexpr std::array<window_place, 3> window_places{{
    {0, 0, 25, 80},  // 1: interior 23 x 78
    {1, 1, 24, 79},  // 2: interior 22 x 77; window 1's title line and left column show around it
    {0, 0, 25, 80},  // 3: interior 23 x 78
}};

constexpr const window_place& place_of(int window) {
  return window_places[static_cast<std::size_t>(window - 1)];
}

// Where a window's interior (inside its one-cell frame) lies on the screen.
struct window_interior {
  int top, left, rows, columns;
};

constexpr window_interior interior_of(int window) {
  const window_place& p = place_of(window);
  return {p.row + 1, p.column + 1, p.height - 2, p.width - 2};
}

}  // namespace consult
