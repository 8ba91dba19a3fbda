// The terminal the programs write to, emulated by libvterm: what it shows after each byte of
// output, for TERM=xterm-256color.
//
// The benchmark feeds it everything a program writes and compares it with the picture the
// console presented; a screen update is complete when the two agree. Only the characters and
// the cursor are compared: the programs draw everything in one attribute.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace bench {

class emulated_terminal {
 public:
  emulated_terminal(int rows, int columns);
  ~emulated_terminal();
  emulated_terminal(const emulated_terminal&) = delete;
  emulated_terminal& operator=(const emulated_terminal&) = delete;

  // Interprets `bytes` as the terminal would, carrying partial sequences over to the next call.
  void feed(std::string_view bytes);

  // The character shown in a cell, a blank for an empty one.
  char32_t at(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }

  // Sequences the emulator did not recognise, as met (the first few only), for diagnosis.
  const std::vector<std::string>& unknown() const { return unknown_; }

  // One row as UTF-8, for messages.
  std::string row_text(int row) const;

 private:
  // What libvterm calls back, with this terminal as its user data.
  struct callbacks;

  void copy_cells(int first_row, int end_row, int first_column, int end_column);
  void note_unknown(std::string what);

  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  // The characters of the screen as libvterm last reported them changed, so that comparing a
  // whole picture after every read costs no call into the library per cell.
  std::vector<char32_t> cells_;
  bool cursor_visible_ = true;
  std::vector<std::string> unknown_;
};

}  // namespace bench
