// The console model: frames, titles, writing, wrapping, scrolling, windows over windows.
#include "consult/console/console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "consult/console/cp437.hpp"
#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "consult/replay/test_access.hpp"

namespace {

using consult::console;
using consult::screen_position;
using consult::scripted_device;
using consult::window_setup;

// A row of the screen as UTF-8, trailing blanks dropped.
std::string row(const console& c, int r) {
  // Only spaces at the end are dropped. The right border of a full-width window stops the loop, so
  // blanks inside such a frame still count; a blank row gives an empty string.
  std::string text = consult::row_text(c.view(), r);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

window_setup full(int number, std::string_view title) {
  return {number, 7, 7, title, 0, 0, 25, 80};
}

TEST(console_open, frame_glyphs_and_blank_interior) {
  scripted_device dev;
  console c(dev);
  // Four rows by six columns from (2, 3), frame included: the interior is rows 3 and 4, columns 4
  // to 7, and the cursor starts in its first cell. The three spaces that open each expected row
  // are bare screen.
  c.open_window({1, 7, 7, "", 2, 3, 4, 6});
  EXPECT_EQ(row(c, 2), "   ┌────┐");
  EXPECT_EQ(row(c, 3), "   │    │");
  EXPECT_EQ(row(c, 4), "   │    │");
  EXPECT_EQ(row(c, 5), "   └────┘");
  EXPECT_EQ(c.cursor(), (screen_position{3, 4}));
  EXPECT_EQ(consult::test_access::active_window(c), 1);
  EXPECT_EQ(c.view().at(2, 3).attribute, 7);
}

// A title starts at column + 1 + (width - 2 - length) / 2, in whole numbers. "PUPIL ANOMALIES" has
// 15 characters, so (78 - 15) / 2 = 31 and it starts at column 32; the odd cell left over goes to
// the right.
TEST(console_open, title_column_rounds_down) {
  struct title_case {
    std::string_view title;
    int row, column, height, width;
    int expected_column;
  };
  // The titles and geometries the three programs use, and a few odd widths.
  const title_case cases[] = {
      {"PUPIL ANOMALIES", 0, 0, 25, 80, 32},
      {" EVALUATION OF VISION LOSS", 0, 0, 25, 80, 27},
      {"EVALUATION OF THE RED EYE", 0, 0, 25, 80, 27},
      {"EVALUATION OF PUPIL ANOMALIES", 0, 0, 25, 80, 25},
      {"EVALUATION OF VISION LOSS", 0, 0, 25, 80, 27},
      {"INTRODUCTION AND WORKUP SUGGESTIONS", 0, 0, 25, 80, 22},
      {"IMPRESSION AND INFORMATION", 1, 1, 24, 79, 27},
      {"AB", 0, 10, 3, 7, 12},      // room 5, (5 - 2) / 2 = 1
      {"ABCDE", 0, 0, 3, 7, 1},     // exactly fills the top line
      {"ABCDEFGH", 0, 0, 3, 7, 1},  // too long: cut at the corner
  };
  for (const title_case& t : cases) {
    scripted_device dev;
    console c(dev);
    c.open_window({1, 7, 7, t.title, t.row, t.column, t.height, t.width});
    const consult::screen_image& s = c.view();
    // The title has the top line without its two corners: of eight characters in a width of 7,
    // only the first five show.
    const std::size_t shown = std::min<std::size_t>(t.title.size(), t.width - 2);
    for (std::size_t i = 0; i < shown; ++i)
      EXPECT_EQ(s.at(t.row, t.expected_column + static_cast<int>(i)).code,
                static_cast<std::uint8_t>(t.title[i]))
          << t.title;
    EXPECT_EQ(s.at(t.row, t.column).code, 0xDA) << t.title;
    EXPECT_EQ(s.at(t.row, t.column + t.width - 1).code, 0xBF) << t.title;
    // A title that starts right beside the corner has no line cell to its left, so there is
    // nothing to check.
    if (t.expected_column > t.column + 1) {
      EXPECT_EQ(s.at(t.row, t.expected_column - 1).code, 0xC4) << t.title;
    }
  }
}

TEST(console_write, codes_and_their_effects) {
  struct write_case {
    std::string text;
    std::string first_row;   // interior row 0 as shown (trailing blanks dropped)
    screen_position cursor;  // within the interior
  };
  // Tab stops count from the interior's left edge. After "abcdefgh" the cursor is at column 8 and
  // the next stop is 16, past the 10 columns, so the tab breaks the line and x lands at (1, 0);
  // the rest of the tab does not carry over into the new row.
  const write_case cases[] = {
      {"abc", "abc", {0, 3}},
      {"ab\rc", "abc", {0, 3}},                 // carriage return writes nothing
      {std::string("a\0b", 3), "a b", {0, 3}},  // code 0 is a blank
      {"a\nb", "a", {1, 1}},                    // line feed breaks the line
      {"\x1B\x07\x08", "←•◘", {0, 3}},          // control codes show glyphs
      {"\xB2\xB1", "▓▒", {0, 2}},
      {"\t", "", {0, 8}},  // tab to the next multiple of 8
      {"abc\t", "abc", {0, 8}},
      {"abcdefgh\tx", "abcdefgh", {1, 1}},  // from a stop to the next one, past the edge
      {std::string(10, 'x'), std::string(10, 'x'), {1, 0}},  // the last column breaks the line
      {std::string(10, 'x') + "\n", std::string(10, 'x'), {2, 0}},  // and a break follows it
      {std::string(9, 'x') + "\t", std::string(9, 'x'), {1, 0}},    // a tab wraps like text
      {std::string(11, 'x'), std::string(10, 'x'), {1, 1}},
  };
  for (const write_case& w : cases) {
    scripted_device dev;
    console c(dev);
    c.open_window({1, 7, 7, "", 0, 0, 6, 12});  // interior 4 x 10 at (1, 1)
    c.write_text(w.text);
    // Read cell by cell between the borders: through row() the right border would keep the
    // trailing blanks from being dropped.
    std::string first;
    for (int col = 1; col <= 10; ++col)
      consult::append_utf8(first, consult::cp437_glyphs[c.view().at(1, col).code]);
    while (!first.empty() && first.back() == ' ')
      first.pop_back();
    EXPECT_EQ(first, w.first_row) << "writing " << w.text;
    EXPECT_EQ(c.cursor(), (screen_position{1 + w.cursor.row, 1 + w.cursor.column}))
        << "writing " << w.text;
  }
}

// Three breaks in three rows: the last comes on the bottom row and pushes "one" out, and "four"
// leaves the cursor at column 1 + 4 = 5. The further new_line() pushes out "two" and leaves an
// empty bottom row, with the frame still whole.
TEST(console_write, bottom_line_scrolls_the_interior_only) {
  scripted_device dev;
  console c(dev);
  c.open_window({1, 7, 7, "T", 0, 0, 5, 8});  // interior 3 x 6
  c.write_text("one\ntwo\nthree\nfour");
  EXPECT_EQ(row(c, 0), "┌──T───┐");
  EXPECT_EQ(row(c, 1), "│two   │");
  EXPECT_EQ(row(c, 2), "│three │");
  EXPECT_EQ(row(c, 3), "│four  │");
  EXPECT_EQ(row(c, 4), "└──────┘");
  EXPECT_EQ(c.cursor(), (screen_position{3, 5}));
  c.new_line();
  EXPECT_EQ(row(c, 1), "│three │");
  EXPECT_EQ(row(c, 3), "│      │");
  EXPECT_EQ(c.cursor(), (screen_position{3, 1}));
}

// The scroll does not wait for the next character: "abc" fills the first row, "def" the second,
// and the f in the last cell already moves "def" up and puts the cursor on an empty bottom row.
TEST(console_write, filling_the_last_cell_scrolls_at_once) {
  scripted_device dev;
  console c(dev);
  c.open_window({1, 7, 7, "", 0, 0, 4, 5});  // interior 2 x 3
  c.write_text("abcdef");
  EXPECT_EQ(row(c, 1), "│def│");
  EXPECT_EQ(row(c, 2), "│   │");
  EXPECT_EQ(c.cursor(), (screen_position{2, 1}));
}

TEST(console_windows, clear_blanks_the_interior_and_homes_the_cursor) {
  scripted_device dev;
  console c(dev);
  c.open_window({1, 7, 7, "T", 0, 0, 4, 6});
  c.write_text("abcdefg");
  c.clear_window();
  EXPECT_EQ(row(c, 0), "┌─T──┐");
  EXPECT_EQ(row(c, 1), "│    │");
  EXPECT_EQ(row(c, 2), "│    │");
  EXPECT_EQ(c.cursor(), (screen_position{1, 1}));
}

TEST(console_windows, select_redraws_contents_and_cursor) {
  scripted_device dev;
  console c(dev);
  c.open_window({1, 7, 7, "ONE", 0, 0, 25, 80});
  c.write_text("in one");
  c.open_window({2, 7, 7, "TWO", 1, 1, 24, 79});
  c.write_text("in two");
  // Window 2 lies one row and one column inside window 1, so this row opens with both left
  // borders, while the right borders share column 79. The width adds up as 2 + 6 + 71 + 1 = 80.
  EXPECT_EQ(row(c, 2), "││in two" + std::string(71, ' ') + "│");
  c.select_window(1);
  EXPECT_EQ(consult::test_access::active_window(c), 1);
  EXPECT_EQ(row(c, 1), "│in one" + std::string(72, ' ') + "│");
  EXPECT_EQ(c.cursor(), (screen_position{1, 7}));
  c.write_text("!");
  c.select_window(2);
  EXPECT_EQ(row(c, 2), "││in two" + std::string(71, ' ') + "│");
  EXPECT_EQ(c.cursor(), (screen_position{2, 8}));
  c.select_window(9);  // not open: nothing happens
  EXPECT_EQ(consult::test_access::active_window(c), 2);
}

TEST(console_windows, close_restores_the_area_and_the_window_active_at_open) {
  scripted_device dev;
  console c(dev);
  c.write_text("bare");
  const consult::screen_image bare = c.view();
  c.open_window({1, 7, 7, "ONE", 0, 0, 25, 80});
  c.write_text("in one");
  c.open_window({2, 7, 7, "TWO", 1, 1, 24, 79});
  // Window 1 changes while window 2 is open, so closing window 2 has to bring back window 1 as it
  // is now, with " more", not as it looked when window 2 was opened.
  c.select_window(1);
  c.write_text(" more");
  c.select_window(2);
  c.close_window();
  EXPECT_EQ(consult::test_access::active_window(c), 1);
  EXPECT_EQ(row(c, 1), "│in one more" + std::string(67, ' ') + "│");
  c.close_window();
  EXPECT_EQ(consult::test_access::active_window(c), 0);
  EXPECT_EQ(c.view(), bare);
  c.close_window();  // only the bare screen left: nothing happens
  EXPECT_EQ(c.view(), bare);
}

TEST(console_windows, the_programs_creation_orders_end_with_three_closes_on_the_bare_screen) {
  const std::array<int, 3> orders[] = {{1, 2, 3}, {3, 1, 2}};
  const consult::window_place places[] = {{0, 0, 25, 80}, {1, 1, 24, 79}, {0, 0, 25, 80}};
  for (const auto& order : orders) {
    // With 1, window 1 is still selected at the closes although window 2 was opened after it; with
    // 2, window 2 is selected. Either way three closes must leave the screen as it was.
    for (int last_active : {1, 2}) {
      scripted_device dev;
      console c(dev);
      const consult::screen_image before = c.view();
      for (int n : order) {
        // Places are listed by window number, which starts at 1, not by order of creation.
        const auto& p = places[n - 1];
        c.open_window({n, 7, 7, "W", p.row, p.column, p.height, p.width});
        c.write_text("text of a window");
      }
      EXPECT_EQ(consult::test_access::active_window(c), order[2]);
      c.select_window(3);
      c.clear_window();
      c.select_window(1);
      c.clear_window();
      c.write_text("questions");
      if (last_active == 2) {
        c.clear_window();
        c.select_window(2);
        c.write_text("advice");
      }
      for (int i = 0; i < 3; ++i)
        c.close_window();
      EXPECT_EQ(c.view(), before) << "order " << order[0] << order[1] << order[2]
                                  << ", last active " << last_active;
    }
  }
}

TEST(console_keys, read_shows_the_cursor_and_beep_hides_it) {
  scripted_device dev("a");
  console c(dev);
  c.open_window(full(1, "T"));
  c.write_text("ab");
  c.beep();
  ASSERT_EQ(dev.bells().size(), 1u);
  EXPECT_EQ(dev.bells()[0].cursor, std::nullopt);
  // The border glyph takes three bytes in UTF-8, so the text of column 1 starts at byte 3.
  EXPECT_EQ(consult::row_text(dev.bells()[0].picture, 1).substr(3, 2), "ab");
  EXPECT_EQ(c.read_key(), 'a');
  ASSERT_EQ(dev.reads().size(), 1u);
  EXPECT_EQ(dev.reads()[0].cursor, (screen_position{1, 3}));
  // The script held one key, so a second read finds none left and throws.
  EXPECT_THROW(c.read_key(), consult::input_ended);
}

}  // namespace
