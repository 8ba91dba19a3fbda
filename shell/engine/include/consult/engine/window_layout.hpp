// The three windows every program opens: their numbers and places on the 80x25 screen.
#pragma once

#include <array>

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

}  // namespace consult
