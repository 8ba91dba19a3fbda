// The 80x25 character screen as cells of a code page 437 code and an attribute.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace consult {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

// Light grey on black: the attribute of every window of the programs.
inline constexpr std::uint8_t attribute_normal = 7;

struct cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = attribute_normal;
  friend constexpr bool operator==(const cell&, const cell&) = default;
};

struct screen_position {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(const screen_position&, const screen_position&) = default;
};

// A whole screen of cells, blank in attribute 7 when made.
class screen {
 public:
  // `row` and `column` must lie on the screen.
  constexpr cell& at(int row, int column) { return cells_[row * screen_columns + column]; }
  constexpr const cell& at(int row, int column) const {
    return cells_[row * screen_columns + column];
  }
  friend constexpr bool operator==(const screen&, const screen&) = default;

 private:
  std::array<cell, screen_rows * screen_columns> cells_{};
};

// One screen row as UTF-8 text, each code shown as its code page 437 glyph and code 0 as a
// blank; trailing blanks are kept, so the result always holds 80 characters.
std::string row_text(const screen& s, int row);

// The whole screen as UTF-8, one row per line, each line ended by '\n'.
std::string screen_text(const screen& s);

}  // namespace consult
