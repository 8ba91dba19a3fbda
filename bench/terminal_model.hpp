// A small model of an xterm screen: the control sequences that ncurses sends for
// TERM=xterm-256color, enough to tell what the terminal shows after each byte of output.
//
// The benchmark feeds it everything a program writes and compares it with the picture the
// console presented; a screen update is complete when the two agree. Colours and renditions
// are not kept: the programs draw everything in one attribute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class terminal_model {
 public:
  terminal_model(int rows, int columns);

  // Interprets `bytes` as the terminal would, carrying partial sequences over to the next call.
  void feed(std::string_view bytes);

  char32_t at(int row, int column) const {
    return active().cells[static_cast<std::size_t>(row * columns_ + column)];
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool on_alternate_screen() const { return alternate_; }
  std::size_t bells() const { return bells_; }

  // Control sequences the model does not know, as met (the first few only), for diagnosis.
  const std::vector<std::string>& unknown() const { return unknown_; }

  // One row as UTF-8, for messages.
  std::string row_text(int row) const;

 private:
  struct buffer {
    std::vector<char32_t> cells;
  };
  enum class state { ground, escape, escape_intermediate, csi, string, string_escape };

  buffer& active() { return alternate_ ? alternate_screen_ : normal_screen_; }
  const buffer& active() const { return alternate_ ? alternate_screen_ : normal_screen_; }
  char32_t& cell(int row, int column) {
    return active().cells[static_cast<std::size_t>(row * columns_ + column)];
  }

  void byte(std::uint8_t b);
  void ground_byte(std::uint8_t b);
  void control(std::uint8_t b);
  void print(char32_t c);
  void escape_final(std::uint8_t b);
  void csi_final(std::uint8_t b);
  void private_mode(int mode, bool set);
  int parameter(std::size_t index, int fallback) const;
  void note_unknown(std::string_view what);

  void line_feed();
  void reverse_index();
  void scroll_up(int top, int bottom, int count);
  void scroll_down(int top, int bottom, int count);
  void erase(int row, int first_column, int last_column);  // inclusive, blanks
  void move_to(int row, int column);
  void save_cursor();
  void restore_cursor();

  int rows_;
  int columns_;
  buffer normal_screen_;
  buffer alternate_screen_;
  bool alternate_ = false;

  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;  // a character went into the last column; the next one wraps
  bool autowrap_ = true;
  bool insert_mode_ = false;
  bool cursor_visible_ = true;
  int top_ = 0;  // the scrolling region, inclusive
  int bottom_;
  bool g0_line_drawing_ = false;
  bool g1_line_drawing_ = false;
  bool shifted_out_ = false;
  char32_t last_printed_ = U' ';
  struct saved {
    int row = 0, column = 0;
  } saved_{};
  std::size_t bells_ = 0;

  state state_ = state::ground;
  int utf8_left_ = 0;  // continuation bytes still to come
  char32_t utf8_value_ = 0;
  std::string sequence_;  // the escape or control sequence being collected
  std::vector<std::string> unknown_;
};

}  // namespace bench
