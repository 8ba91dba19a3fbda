// The file of a frame replay: what a program presented and read on its run, written by
// run_benchmarks and played by ncurses_replay with the curses calls of the programs' device.
#pragma once

#include <cstdint>

namespace replay_format {

// One record after another, each opened by its tag; the file ends after the last record.
//   frame: tag, std::uint16_t count, `count` cells, then the cursor (row and column as
//          std::int8_t each; -1 -1 when it is hidden)
//   beep:  tag alone
//   read:  tag alone; one key is read
enum tag : char { frame = 'F', beep = 'B', read = 'K' };

// A cell the device draws because it differs from what it drew last (every cell at first).
struct cell {
  std::uint8_t row;
  std::uint8_t column;
  std::uint8_t bold;
  std::uint8_t reverse;
  std::uint32_t glyph;  // Unicode
};

}  // namespace replay_format
