// The console's device on the user's terminal, drawn and read through ncursesw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "consult/console/device.hpp"
#include "consult/terminal/key_codec.hpp"
#include "owned_terminal.hpp"

namespace consult {

// Shows the 80x25 screen at the terminal's top left and reads keys as a PC keyboard gives
// them, one code for each key pressed. Output goes to the terminal only in present() and
// beep(), and then only for the cells that changed. While the terminal is smaller than 80x25 a
// notice asking for more room stands instead of the screen, and keys typed meanwhile are
// dropped, since the user cannot see what they would answer; once the terminal is large enough
// the screen comes back as it was. Resizing is never a key, and neither is anything the
// terminal reports (mouse clicks, paste markers, focus changes). Needs the owned terminal for its
// whole life.
class terminal_device final : public device {
 public:
  explicit terminal_device(owned_terminal& owned);

  void present(const screen_image& s, std::optional<screen_position> cursor) override;
  // Returns nothing once a terminating signal has come or the terminal has gone away.
  std::optional<std::uint8_t> read_key() override;
  void beep() override;

 private:
  bool fits() const;
  void show(const screen_image& s);
  void draw_changed_cells(const screen_image& s);
  void draw_cell(int row, int column, cell c);
  void draw_fallback_cell(int row, int column, cell c);
  void after_resize();
  std::optional<std::uint8_t> next_key();

  owned_terminal& owned_;
  bool utf8_;
  screen_image wanted_;                    // what the console last presented
  std::optional<screen_position> cursor_;  // and where its cursor is to show
  bool drawn_valid_ = false;  // the curses screen holds `wanted_`; false: every cell is drawn
  bool notice_shown_ = false;
  std::string input_;         // bytes read and not yet decoded
  bool input_final_ = false;  // no more of what `input_` begins is to come
  decoding_state decoding_;   // what the decoder carries from one key to the next
};

}  // namespace consult
