// The windowed text console: numbered framed windows on the 80x25 screen model.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "consult/console/device.hpp"
#include "consult/console/screen.hpp"

namespace consult {

struct test_access;

// Thrown by `console::read_key` when the device says that no key will come again. It unwinds
// the whole run, so that whoever owns the terminal can restore it and end the process.
struct input_ended : std::exception {
  const char* what() const noexcept override { return "no more keys"; }
};

// The geometry and look of a window as `open_window` takes it.
struct window_setup {
  int number = 0;
  std::uint8_t screen_attribute = attribute_normal;
  std::uint8_t frame_attribute = attribute_normal;  // 0: no frame
  std::string_view title;
  int row = 0;
  int column = 0;
  int height = 0;
  int width = 0;
};

// All output goes to the interior of the active window, at its cursor. The window that is
// active is always the one on top. Before any window is opened, and after the last one is
// closed, the bare screen (number 0, the whole screen, without a frame) is active.
class console {
 public:
  explicit console(device& d);

  // Saves the area the window covers, draws its frame and title (when the frame attribute is
  // not 0), blanks the interior and makes it active with the cursor at the interior's top left.
  // The title starts at column + 1 + (width - 2 - title length) / 2, rounded down, and is cut
  // to the top frame line. Opening a number that is already open replaces that window.
  // The geometry must lie on the screen and be at least 3x3 when framed.
  void open_window(const window_setup& setup);

  // Brings an open window to the top as it last stood and makes it active. Nothing happens if
  // it is already active or not open.
  void select_window(int number);

  // Blanks the active window's interior; cursor to its top left.
  void clear_window();

  // Puts back the area that the active window covered when it was opened and reactivates and
  // redraws the window that was active then (the bare screen if that one is gone). With only
  // the bare screen left it does nothing.
  void close_window();

  // Writes at the cursor: line feed breaks the line, carriage return writes nothing, tab fills
  // with blanks to the next multiple of 8 columns from the interior's left edge, code 0 shows
  // as a blank and every other code as its glyph. A character written in the last column is
  // followed at once by a line break.
  void write_text(std::string_view text);
  void write_char(std::uint8_t code);

  // Blanks the rest of the cursor's line and moves to the start of the next; on the bottom
  // line the interior scrolls up by one line instead.
  void new_line();

  // Shows the screen with the cursor and waits for one key; see `device::read_key`.
  // Throws `input_ended` when no key will come.
  std::uint8_t read_key();

  // Shows the screen as it stands, then sounds the bell.
  void beep();

  const screen_image& view() const { return screen_; }
  // The cursor of the active window, in screen coordinates.
  screen_position cursor() const;

 private:
  friend struct test_access;  // what tests read of the windows; see consult/replay/test_access.hpp

  struct window {
    window_setup setup;
    int top = 0, left = 0, rows = 0, columns = 0;  // the interior, in screen coordinates
    std::vector<cell> contents;                    // the whole area, frame included
    std::vector<cell> saved;                       // what the area showed when opened
    int cursor_row = 0, cursor_column = 0;         // within the interior
    int opened_over = 0;                           // number of the window active at open time
  };

  window& active() { return windows_[active_]; }
  // The steps of `open_window`: the old window of that number taken off, the new one made over
  // what the screen shows (its area saved, its cells blank), its frame and title drawn.
  void take_off_for_reopening(int number);
  window window_over_screen(const window_setup& setup) const;
  static void draw_frame(window& w);
  std::size_t index_of(int number) const;
  void draw(const window& w);
  void put_interior(window& w, int row, int column, cell c);
  void put_run(window& w, std::string_view run);
  void advance_line(window& w);

  device& device_;
  screen_image screen_;
  std::vector<window> windows_;  // [0] is the bare screen
  std::size_t active_ = 0;
};

}  // namespace consult
