// Writing a program's scripted run as the file that ncurses_replay plays.
#include "replay_file.hpp"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "consult/console/cp437.hpp"
#include "consult/terminal/output_codec.hpp"
#include "replay_format.hpp"

namespace bench {

namespace {

// Turns a script into a stream of tagged records by comparing each frame's picture with the one
// before it and merging in beeps and key reads ahead of the frames they precede. Frames drive the
// loop; two indices into the beeps and the keys only move forward, so both lists are taken in
// stored order. The owning pointer's deleter closes the stream on return and on exceptions alike.
struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The cells the device draws to go from `drawn` (none yet: every cell) to `wanted`, in the
// device's order: row by row, left to right.
std::vector<replay_format::cell> cells_to_draw(const consult::screen_image* drawn,
                                               const consult::screen_image& wanted) {
  std::vector<replay_format::cell> cells;
  for (int row = 0; row < consult::screen_rows; ++row)
    for (int column = 0; column < consult::screen_columns; ++column) {
      const consult::cell c = wanted.at(row, column);
      if (drawn != nullptr && drawn->at(row, column) == c)
        continue;
      const consult::cell_style style = consult::style_of(c.attribute);
      // One byte holds either coordinate of an 80x25 screen. The glyph is resolved here, so the
      // player needs no code page table.
      cells.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column),
                       static_cast<std::uint8_t>(style.bold),
                       static_cast<std::uint8_t>(style.reverse),
                       static_cast<std::uint32_t>(consult::cp437_glyphs[c.code])});
    }
  return cells;
}

}  // namespace

void write_replay_file(const consult_script& script, const std::string& path,
                       bool first_screen_only) {
  const std::unique_ptr<std::FILE, file_closer> out(std::fopen(path.c_str(), "wb"));
  if (!out)
    throw std::runtime_error("cannot write the replay file " + path);
  const std::size_t frames = first_screen_only ? script.first_screen_frames : script.frames.size();
  std::size_t next_read = 0;
  std::size_t next_beep = 0;
  // Beeps and reads that come before frame `f` is presented.
  auto events_before = [&](std::size_t f) {
    for (;;) {
      // A beep goes first when it is due no later than the next key. With beeps at 2 and 3, a key
      // whose first_frame is 2 and f = 3, the records come out as beep, read, beep.
      if (next_beep < script.beeps.size() && script.beeps[next_beep] <= f &&
          (next_read >= script.keys.size() ||
           script.beeps[next_beep] <= script.keys[next_read].first_frame)) {
        std::fputc(replay_format::beep, out.get());
        ++next_beep;
      } else if (next_read < script.keys.size() && script.keys[next_read].first_frame <= f) {
        std::fputc(replay_format::read, out.get());
        ++next_read;
      } else {
        return;
      }
    }
  };
  for (std::size_t f = 0; f < frames; ++f) {
    events_before(f);
    const std::vector<replay_format::cell> cells =
        cells_to_draw(f == 0 ? nullptr : &script.frames[f - 1].picture, script.frames[f].picture);
    // Even a full 80x25 repaint is 2000 cells, well within 16 bits. An unchanged picture still
    // gets a record with count 0, since its cursor may have moved.
    const auto count = static_cast<std::uint16_t>(cells.size());
    const auto& cursor = script.frames[f].cursor;
    const std::int8_t at[2] = {static_cast<std::int8_t>(cursor ? cursor->row : -1),
                               static_cast<std::int8_t>(cursor ? cursor->column : -1)};
    std::fputc(replay_format::frame, out.get());
    // The count and cells are written as they lie in memory, so the player must share this byte
    // order and struct layout.
    std::fwrite(&count, sizeof count, 1, out.get());
    std::fwrite(cells.data(), sizeof(replay_format::cell), cells.size(), out.get());
    std::fwrite(at, 1, 2, out.get());
  }
  // The short run ends with one read. The full run flushes what is due after the last frame, such
  // as a final key that brings no picture.
  if (first_screen_only)
    std::fputc(replay_format::read, out.get());
  else
    events_before(frames);
  if (std::ferror(out.get()))
    throw std::runtime_error("cannot write the replay file " + path);
}

}  // namespace bench
