// The size notice and the last picture written onto the terminal's normal screen.
#include "consult/terminal/output_codec.hpp"

#include <algorithm>

#include "consult/console/cp437.hpp"

namespace consult {

namespace {

constexpr std::string_view notice_text =
    "This program needs a terminal of at least 80 columns by 25 rows. Please make it larger.";

bool is_blank(std::uint8_t code) {
  return cp437_glyphs[code] == U' ';
}

}  // namespace

std::vector<std::string> size_notice(int columns, int rows) {
  std::vector<std::string> lines;
  if (columns <= 0 || rows <= 0)
    return lines;
  const auto width = static_cast<std::size_t>(columns);
  std::string line;
  std::size_t at = 0;
  while (at < notice_text.size() && lines.size() < static_cast<std::size_t>(rows)) {
    const std::size_t end = std::min(notice_text.find(' ', at), notice_text.size());
    const std::string_view word = notice_text.substr(at, end - at).substr(0, width);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
      if (lines.size() == static_cast<std::size_t>(rows))
        break;
    }
    if (!line.empty())
      line += ' ';
    line += word;
  }
  if (!line.empty() && lines.size() < static_cast<std::size_t>(rows))
    lines.push_back(std::move(line));
  return lines;
}

std::string without_padding(std::string_view capability) {
  std::string out;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability.compare(at, 2, "$<") == 0) {
      const std::size_t end = capability.find('>', at);
      if (end != std::string_view::npos) {
        at = end;
        continue;
      }
    }
    out += capability[at];
  }
  return out;
}

namespace {

// Writes cells of the last screen as the normal screen shows them: UTF-8 glyphs, or the
// terminal's line drawing and plain stand-ins, switching line drawing on and off as needed.
class last_screen_writer {
 public:
  explicit last_screen_writer(const normal_screen_controls& controls) : controls_(controls) {}

  void put(std::uint8_t code) {
    if (controls_.utf8) {
      append_utf8(out_, cp437_glyphs[code]);
      return;
    }
    const fallback_glyph g = fallback_glyphs[code];
    const normal_screen_controls::line_drawing_char ld =
        g.line_drawing ? controls_.line_drawing[static_cast<std::size_t>(g.line_drawing)]
                       : normal_screen_controls::line_drawing_char{};
    if (ld.sent != 0 && ld.alternate && !controls_.enter_line_drawing.empty()) {
      if (!in_line_drawing_)
        out_ += controls_.enter_line_drawing;
      in_line_drawing_ = true;
      out_ += ld.sent;
      return;
    }
    leave_line_drawing();
    out_ += ld.sent != 0 && !ld.alternate ? ld.sent : g.plain;
  }

  void leave_line_drawing() {
    if (in_line_drawing_)
      out_ += controls_.exit_line_drawing;
    in_line_drawing_ = false;
  }

  // The last two cells of the bottom row, where a terminal that wraps at once would scroll the
  // picture on writing the bottom right cell.
  void put_last_two_cells(std::uint8_t before_last, std::uint8_t last) {
    if (!controls_.auto_margins_off.empty() && !controls_.auto_margins_on.empty()) {
      put(before_last);
      out_ += controls_.auto_margins_off;
      put(last);
      leave_line_drawing();
      out_ += controls_.auto_margins_on;
    } else if (!controls_.insert_cell.empty() && !controls_.move_left.empty()) {
      put(last);  // one column early, then pushed on
      out_ += controls_.move_left;
      out_ += controls_.insert_cell;
      put(before_last);
    } else {
      put(before_last);
    }
  }

  std::string& out() { return out_; }

 private:
  const normal_screen_controls& controls_;
  std::string out_;
  bool in_line_drawing_ = false;
};

}  // namespace

std::string last_screen_bytes(const screen_image& s, screen_position cursor,
                              const normal_screen_controls& controls) {
  last_screen_writer writer(controls);
  std::string& out = writer.out();
  constexpr int last_row = screen_rows - 1;
  constexpr int last_column = screen_columns - 1;
  for (int row = 0; row < screen_rows; ++row) {
    int length = screen_columns;
    if (!controls.clear_to_end_of_line.empty())
      while (length > 0 && is_blank(s.at(row, length - 1).code))
        --length;
    const bool last_cell_apart =
        controls.wraps_at_once && row == last_row && length == screen_columns;
    for (int column = 0; column < (last_cell_apart ? last_column - 1 : length); ++column)
      writer.put(s.at(row, column).code);
    if (last_cell_apart)
      writer.put_last_two_cells(s.at(last_row, last_column - 1).code,
                                s.at(last_row, last_column).code);
    writer.leave_line_drawing();
    // A row written to the last column leaves the cursor there with the wrap pending, and a
    // clear from there would take the last character away with it. Where the terminal has
    // wrapped already, the cursor stands at the start of the next row.
    if (length < screen_columns)
      out += controls.clear_to_end_of_line;
    if (row + 1 < screen_rows && !(controls.wraps_at_once && length == screen_columns))
      out += "\r\n";
  }
  out += '\r';
  const int up = screen_rows - 1 - cursor.row;
  if (up > 0 && controls.move_up)
    out += controls.move_up(up);
  if (cursor.column > 0 && controls.move_right)
    out += controls.move_right(cursor.column);
  return out;
}

}  // namespace consult
