// Counting the bytes of the traffic references over the screen model's cells.
#include "payload.hpp"

#include <array>
#include <string>

#include "consult/console/cp437.hpp"

namespace bench {

namespace {

// Counts by dividing by ten, starting at one so that 0 still takes a digit: 7 gives 1, 25 gives 2.
// It expects n not to be negative.
std::size_t decimal_digits(int n) {
  std::size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// UTF-8 length of each code page 437 glyph, worked out once.
const std::array<std::size_t, 256>& glyph_bytes() {
  // Built on the first call and shared by later ones, which get a reference to the same table.
  static const std::array<std::size_t, 256> table = [] {
    std::array<std::size_t, 256> t{};
    for (std::size_t code = 0; code < t.size(); ++code) {
      std::string text;
      consult::append_utf8(text, consult::cp437_glyphs[code]);
      t[code] = text.size();
    }
    return t;
  }();
  return table;
}

}  // namespace

// Terminals count rows and columns from 1, hence the + 1: the top left corner is ESC [ 1 ; 1 H, 6
// bytes, and row 24, column 79 is ESC [ 25 ; 80 H, 8 bytes.
std::size_t cursor_move_bytes(consult::screen_position at) {
  // ESC [ row ; column H
  return 4 + decimal_digits(at.row + 1) + decimal_digits(at.column + 1);
}

std::size_t minimal_payload(const consult::screen& before, const consult::screen& after) {
  const auto& bytes = glyph_bytes();
  std::size_t total = 0;
  for (int row = 0; row < consult::screen_rows; ++row) {
    // Reset for each row, so changes that go on from the end of one row to the start of the next
    // pay for a second move.
    bool in_run = false;
    for (int column = 0; column < consult::screen_columns; ++column) {
      const consult::cell now = after.at(row, column);
      if (before.at(row, column) == now) {
        in_run = false;
        continue;
      }
      if (!in_run)
        total += cursor_move_bytes({row, column});
      in_run = true;
      // Two changed ASCII cells at columns 0 and 1 of row 0 cost 6 + 2 = 8 bytes; at columns 0 and
      // 2 they are two runs and cost 7 + 7 = 14.
      total += bytes[now.code];
    }
  }
  return total;
}

std::size_t full_repaint(const consult::screen& s) {
  const auto& bytes = glyph_bytes();
  std::size_t total = 0;
  for (int row = 0; row < consult::screen_rows; ++row) {
    total += cursor_move_bytes({row, 0});
    for (int column = 0; column < consult::screen_columns; ++column)
      total += bytes[s.at(row, column).code];
  }
  return total;
}

}  // namespace bench
