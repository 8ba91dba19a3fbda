// Glyph stand-ins, cell looks, the size notice and the last picture on the normal screen.
#include "consult/terminal/output_codec.hpp"

#include <gtest/gtest.h>

#include <string>

namespace consult {
namespace {

struct glyph_case {
  std::uint8_t code;
  char line_drawing;
  char plain;
};

TEST(fallback_glyphs, draw_frames_and_shades_with_line_drawing) {
  const glyph_case cases[] = {
      {0xDA, 'l', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'},  // corners
      {0xC4, 'q', '-'}, {0xB3, 'x', '|'},                                      // lines
      {0xC9, 'l', '+'}, {0xCD, 'q', '='}, {0xBA, 'x', '|'},  // double lines as single ones
      {0xB0, 'a', '#'}, {0xB1, 'a', '#'}, {0xB2, 'a', '#'},  // shades
      {0xDB, '0', '#'},                                      // full block
      {0x1B, ',', '<'},  // the arrow that an echoed Escape shows
      {0x82, 0, 'e'},   {0xE1, 0, 'B'},   {0x00, 0, ' '},   {'A', 0, 'A'},
  };
  for (const glyph_case& c : cases) {
    // The cast to int makes a failure print the code as a hex number; a std::uint8_t would be
    // streamed as a raw character.
    EXPECT_EQ(fallback_glyphs[c.code].line_drawing, c.line_drawing) << std::hex << int(c.code);
    EXPECT_EQ(fallback_glyphs[c.code].plain, c.plain) << std::hex << int(c.code);
  }
}

// The attribute's low nibble is the foreground and the high one the background. 0x0F sets the
// first flag through its bright foreground, 0x70 the second through black on light grey. 0x1F has
// a blue background, yet still sets just the first flag.
TEST(style_of, keeps_the_terminal_colours_for_light_grey_on_black) {
  EXPECT_EQ(style_of(0x07), (cell_style{false, false}));
  EXPECT_EQ(style_of(0x0F), (cell_style{true, false}));
  EXPECT_EQ(style_of(0x70), (cell_style{false, true}));
  EXPECT_EQ(style_of(0x1F), (cell_style{true, false}));
}

TEST(size_notice, fits_whatever_room_there_is) {
  const std::string whole =
      "This program needs a terminal of at least 80 columns by 25 rows. Please make it larger.";
  for (auto [columns, rows] : {std::pair{79, 25}, {40, 24}, {20, 10}, {12, 3}, {9, 30}, {1, 1}}) {
    const std::vector<std::string> lines = size_notice(columns, rows);
    ASSERT_FALSE(lines.empty()) << columns << "x" << rows;
    EXPECT_LE(lines.size(), static_cast<std::size_t>(rows)) << columns << "x" << rows;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << columns << "x" << rows;
      joined += (joined.empty() ? "" : " ") + line;
    }
    // Where every word fits on a line, the lines are the notice's start, word for word.
    if (columns >= 8) {
      // The longest word, "terminal", has 8 letters, so from 8 columns up no word is cut. A prefix
      // is enough here because a short terminal such as 12x3 drops the end of the notice.
      EXPECT_TRUE(whole.starts_with(joined)) << columns << "x" << rows << ": " << joined;
    }
    // At 9 columns the notice wraps to exactly 12 lines, from "This" to "larger.", so the 9x30
    // case must still hold the whole text.
    if (columns >= 8 && rows >= 12) {
      EXPECT_EQ(joined, whole) << columns << "x" << rows;
    }
  }
  // This line takes 35 columns; adding " least" would make 41, one more than the 40 available.
  EXPECT_EQ(size_notice(40, 24).front(), "This program needs a terminal of at");
  EXPECT_EQ(size_notice(12, 3),
            (std::vector<std::string>{"This program", "needs a", "terminal of"}));
  EXPECT_EQ(size_notice(5, 2), (std::vector<std::string>{"This", "progr"}));  // a word cut
  EXPECT_TRUE(size_notice(0, 25).empty());
  EXPECT_TRUE(size_notice(80, 0).empty());
}

TEST(without_padding, drops_delays_only) {
  // Terminfo strings embed delays as "$<50>", optionally with '*' or '/' after the number. A "$<"
  // that is not a complete delay is ordinary text and must survive, as in "a$b$<c".
  EXPECT_EQ(without_padding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
  EXPECT_EQ(without_padding("$<2*/>\x1b[?1049l"), "\x1b[?1049l");
  EXPECT_EQ(without_padding("a$b$<c"), "a$b$<c");
  EXPECT_EQ(without_padding(""), "");
}

// Readable tags replace real escape sequences, so expected strings show which control was sent and
// where. Controls not set here keep their defaults; the wrapping test fills those in itself.
normal_screen_controls fake_controls(bool utf8) {
  normal_screen_controls c;
  c.utf8 = utf8;
  c.clear_to_end_of_line = "<EL>";
  c.enter_line_drawing = "<AC>";
  c.exit_line_drawing = "</AC>";
  for (char letter : line_drawing_letters)
    c.line_drawing[static_cast<std::size_t>(letter)] = {letter, true};
  c.move_up = [](int n) { return "<UP " + std::to_string(n) + ">"; };
  c.move_right = [](int n) { return "<RIGHT " + std::to_string(n) + ">"; };
  return c;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// Row 0 is filled to its last column, row 1 has three cells and the rest stay blank, which covers
// the different row endings. 0x82 shows whether an accented letter comes out as UTF-8 or as 'e'.
screen_image framed_screen() {
  screen_image s;
  for (int c = 0; c < screen_columns; ++c)
    s.at(0, c).code = 0xC4;
  s.at(0, 0).code = 0xDA;
  s.at(0, 79).code = 0xBF;
  s.at(1, 0).code = 0xB3;
  s.at(1, 1).code = 'h';
  s.at(1, 2).code = 0x82;
  return s;
}

TEST(last_screen_bytes, writes_every_row_and_returns_to_the_cursor) {
  const std::string blank_rows = repeat("<EL>\r\n", 22);  // rows 2 to 23
  // The bottom row, 24, ends without a line feed, which would scroll the picture. The way back is
  // a carriage return, then 24 - 1 = 23 rows up and 3 columns right to reach {1, 3}.
  const std::string expected = "\u250C" + repeat("\u2500", 78) + "\u2510" +
                               "\r\n"  // full row: no clear, which would take the corner
                               "\u2502h\u00E9<EL>\r\n" +
                               blank_rows + "<EL>" + "\r<UP 23><RIGHT 3>";
  EXPECT_EQ(last_screen_bytes(framed_screen(), {1, 3}, fake_controls(true)), expected);
}

TEST(last_screen_bytes, needs_no_move_on_the_bottom_row_at_its_start) {
  // The cursor is already on row 24 and the carriage return gives column 0, so both moves are left
  // out. ANSI terminals take a count of zero as one, so sending them would misplace the cursor.
  const std::string bytes = last_screen_bytes(screen_image{}, {24, 0}, fake_controls(true));
  EXPECT_EQ(bytes, repeat("<EL>\r\n", 24) + "<EL>\r");
}

TEST(last_screen_bytes, falls_back_to_line_drawing_and_ascii) {
  const std::string bytes = last_screen_bytes(framed_screen(), {23, 0}, fake_controls(false));
  // The 80 line-drawing letters of row 0 share one mode switch. The mode must end before "he", or
  // the terminal could draw those letters as symbols.
  const std::string expected = "<AC>l" + repeat("q", 78) + "k</AC>\r\n" + "<AC>x</AC>he<EL>\r\n" +
                               repeat("<EL>\r\n", 22) + "<EL>" + "\r<UP 1>";
  EXPECT_EQ(bytes, expected);
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  for (char c : bytes)
    EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(last_screen_bytes, uses_plain_stand_ins_where_the_terminal_lacks_line_drawing) {
  normal_screen_controls controls = fake_controls(false);
  controls.line_drawing['q'] = {'-', false};  // curses' own stand-in, sent as plain text
  controls.line_drawing['l'] = {};            // nothing at all: the table's stand-in
  controls.clear_to_end_of_line.clear();      // blanks are then written out
  const std::string bytes = last_screen_bytes(framed_screen(), {0, 0}, controls);
  const std::string first_row = "+" + repeat("-", 78) + "<AC>k</AC>\r\n";
  EXPECT_EQ(bytes.substr(0, first_row.size()), first_row);
  // Without a clear control the row is padded to full width: 3 cells and 77 spaces make 80
  // columns, overwriting whatever stood there before.
  const std::string second_row = "<AC>x</AC>he" + repeat(" ", 77) + "\r\n";
  EXPECT_EQ(bytes.substr(first_row.size(), second_row.size()), second_row);
  EXPECT_TRUE(bytes.ends_with(repeat(" ", 80) + "\r<UP 24>"));
}

// ---- terminals whose automatic margins wrap as soon as the last column is written ----

// Such a terminal, as far as the picture's bytes need one: text with its immediate wrap, CR,
// LF, the fake controls of `wrapping_controls` and scrolling at the bottom.
class wrapping_terminal {
 public:
  // Cells start as '.', which the picture never contains, so a cell nobody wrote stays
  // distinguishable from a written blank.
  wrapping_terminal(int rows, int columns, int cursor_row)
      : rows_(rows), columns_(columns), row_(cursor_row), cells_(rows, std::string(columns, '.')) {}

  // Each '<' is taken as the start of a control, so the picture fed in must not contain that
  // character and each tag needs its '>'. For "<UP 23>", end is 6 and control() receives "UP 23".
  void feed(std::string_view bytes) {
    while (!bytes.empty()) {
      if (bytes.front() == '<') {
        const std::size_t end = bytes.find('>');
        control(bytes.substr(1, end - 1));
        bytes.remove_prefix(end + 1);
        continue;
      }
      const char c = bytes.front();
      bytes.remove_prefix(1);
      if (c == '\r')
        column_ = 0;
      else if (c == '\n')
        down();
      else
        put(c);
    }
  }

  const std::vector<std::string>& cells() const { return cells_; }
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  // The column is kept, as a bare line feed does. On the bottom row the top line is dropped and a
  // row of '.' added, so an unwanted scroll shifts the picture and fails the cell comparison.
  void down() {
    if (row_ + 1 < rows_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(static_cast<std::size_t>(columns_), '.');
  }

  // With margins on, writing the last column moves to the next row at once, and scrolls when done
  // in the bottom right cell. With margins off, the cursor stays on the last column.
  void put(char c) {
    cells_[row_][column_] = c;
    if (column_ + 1 < columns_) {
      ++column_;
    } else if (margins_) {
      column_ = 0;
      down();
    }
  }

  void control(std::string_view name) {
    if (name == "EL") {
      // The cells from the cursor to the end become as many spaces, so the row keeps its width.
      cells_[row_].replace(column_, std::string::npos, columns_ - column_, ' ');
    } else if (name.starts_with("UP ")) {
      row_ -= std::stoi(std::string(name.substr(3)));
    } else if (name.starts_with("RIGHT ")) {
      column_ += std::stoi(std::string(name.substr(6)));
    } else if (name == "LEFT") {
      --column_;
    } else if (name == "ICH") {
      // The cell under the cursor and those after it shift right, and the last one drops off.
      // Inserting at column 78 thus carries a character into column 79 without a write there, so
      // nothing wraps or scrolls.
      cells_[row_].insert(cells_[row_].begin() + column_, ' ');
      cells_[row_].pop_back();
    } else if (name == "RMAM" || name == "SMAM") {
      margins_ = name == "SMAM";
    } else {
      ADD_FAILURE() << "unknown control " << name;
    }
  }

  int rows_, columns_;
  int row_, column_ = 0;
  bool margins_ = true;
  std::vector<std::string> cells_;
};

// Every row written to the last column, as a window's frame is, in letters only.
screen_image full_screen() {
  screen_image s;
  // Each of the 25 rows has its own letter, 'a' to 'y', and ends in 'Z', so a shifted row or a
  // misplaced last cell shows up in the comparison.
  for (int r = 0; r < screen_rows; ++r)
    for (int c = 0; c < screen_columns; ++c)
      s.at(r, c).code = static_cast<std::uint8_t>(c == screen_columns - 1 ? 'Z' : 'a' + r % 26);
  s.at(3, 10).code = ' ';  // trailing blanks elsewhere do not matter: a row with a gap
  return s;
}

// start_row is the terminal row where the picture begins. With 25 rows and start 0 the picture
// ends on the bottom line, where a wrap scrolls; with 30 rows and start 2 it ends on row 26, with
// three rows below.
struct wrap_case {
  const char* name;
  bool margins_can_be_turned_off;
  bool can_insert;
  int terminal_rows;
  int start_row;
};

TEST(last_screen_bytes, shows_the_picture_on_terminals_that_wrap_at_once) {
  const wrap_case cases[] = {
      {"margins turned off, picture at the bottom", true, false, 25, 0},
      {"insert, picture at the bottom", false, true, 25, 0},
      {"insert, taller terminal", false, true, 30, 2},
      {"neither, picture at the bottom", false, false, 25, 0},
  };
  const screen_image picture = full_screen();
  for (const wrap_case& c : cases) {
    normal_screen_controls controls = fake_controls(false);
    controls.wraps_at_once = true;
    if (c.margins_can_be_turned_off) {
      controls.auto_margins_off = "<RMAM>";
      controls.auto_margins_on = "<SMAM>";
    }
    if (c.can_insert) {
      controls.insert_cell = "<ICH>";
      controls.move_left = "<LEFT>";
    }
    wrapping_terminal terminal(c.terminal_rows, screen_columns, c.start_row);
    terminal.feed(last_screen_bytes(picture, {5, 7}, controls));
    for (int r = 0; r < screen_rows; ++r) {
      std::string expected;
      for (int col = 0; col < screen_columns; ++col)
        expected += static_cast<char>(picture.at(r, col).code);
      // The '.' is the terminal's initial fill, so this expects the corner to be left untouched.
      // Writing it would scroll row 0 away.
      if (r == screen_rows - 1 && !c.margins_can_be_turned_off && !c.can_insert)
        expected.back() = '.';  // the bottom right cell cannot be written without a scroll
      EXPECT_EQ(terminal.cells()[static_cast<std::size_t>(c.start_row + r)], expected)
          << c.name << ", row " << r;
    }
    // The cursor is checked relative to the picture: with start_row 2, picture row 5 is terminal
    // row 7. This catches a wrap on the taller terminal that leaves the cells right but the cursor
    // a row too low.
    EXPECT_EQ(terminal.row(), c.start_row + 5) << c.name;
    EXPECT_EQ(terminal.column(), 7) << c.name;
  }
}

}  // namespace
}  // namespace consult
