// The 80x25 character screen as cells of a code page 437 code and an attribute.
#pragma once

#include <array>
#include <cstdint>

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

// The picture of a whole screen: its cells, blank in attribute 7 when made.
class screen_image {
 public:
  // Out of line: inlined into every object that holds an image, the blank image is one store
  // per cell, which g++ 11 at -O3 takes seconds over in each file that makes such an object.
  screen_image() noexcept;

  // `row` and `column` must lie on the screen.
  constexpr cell& at(int row, int column) { return cells_[row * screen_columns + column]; }
  constexpr const cell& at(int row, int column) const {
    return cells_[row * screen_columns + column];
  }
  friend constexpr bool operator==(const screen_image&, const screen_image&) = default;

 private:
  std::array<cell, screen_rows * screen_columns> cells_;
};

}  // namespace consult
