// The picture and echo of the ncurses baseline, shared by the baseline and the driver that
// checks what the terminal shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace baseline_screen {

inline constexpr int rows = 25;
inline constexpr int columns = 80;

// Every cell holds a character: a single-line frame with a title, and text inside it, so that
// the first picture costs ncurses a full screen's output.
inline constexpr std::u32string_view title = U" NCURSES BASELINE ";
inline constexpr std::u32string_view filler =
    U"The floor of using ncurses: every cell of the screen is drawn once, then keys echo. ";

constexpr char32_t cell_at(int row, int column) {
  const bool top = row == 0;
  const bool bottom = row == rows - 1;
  const bool left = column == 0;
  const bool right = column == columns - 1;
  if (top || bottom) {
    if (left)
      return top ? U'\u250C' : U'\u2514';
    if (right)
      return top ? U'\u2510' : U'\u2518';
    const int title_start = 1 + (columns - 2 - static_cast<int>(title.size())) / 2;
    if (top && column >= title_start && column < title_start + static_cast<int>(title.size()))
      return title[static_cast<std::size_t>(column - title_start)];
    return U'\u2500';
  }
  if (left || right)
    return U'\u2502';
  const std::size_t at = static_cast<std::size_t>(row * 7 + column - 1) % filler.size();
  return filler[at];
}

// Each key read is echoed at the next place of one row, and the cursor waits just after it.
inline constexpr int echo_row = 12;
inline constexpr int echo_first_column = 4;
inline constexpr int echo_columns = 72;

struct position {
  int row, column;
};

// Where the echo of the key with this number (from 0) goes.
constexpr position echo_position(std::size_t key_number) {
  return {echo_row, echo_first_column + static_cast<int>(key_number % echo_columns)};
}

// The key that ends the baseline, and the keys the driver types to be echoed.
inline constexpr char quit_key = 'q';
inline constexpr std::string_view echo_keys = "abcdefghijklmnoprstuvwxyz";

static_assert(echo_keys.find(quit_key) == std::string_view::npos, "an echo key would end the run");
static_assert(echo_first_column + echo_columns < columns - 1,
              "the echo must stay inside the frame");
static_assert(title.size() < static_cast<std::size_t>(columns - 2));
static_assert(cell_at(0, 0) == U'\u250C' && cell_at(24, 79) == U'\u2518');

}  // namespace baseline_screen
