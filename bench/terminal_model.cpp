// The xterm model: a byte parser for C0 controls, escape, control and string sequences and
// UTF-8, over a normal and an alternate screen of character cells.
#include "terminal_model.hpp"

#include <algorithm>
#include <array>

#include "consult/console/cp437.hpp"

namespace bench {

namespace {

// Turns a program's output, byte by byte, into the cells and cursor an xterm would show. feed()
// hands each byte to byte(), which follows state_: text and controls act at once, while escape and
// CSI sequences gather in sequence_ until their final byte picks the action. Glyphs reach the
// cells through print(); the other actions move, erase or scroll around one cursor, which both
// screens share. The state outlives each call, so a sequence or a UTF-8 character may be split
// between two calls. Rows and columns count from 0 here but from 1 in the sequences.
constexpr std::uint8_t bel = 0x07;
constexpr std::uint8_t esc = 0x1B;
constexpr std::size_t unknown_kept = 16;

// The DEC special graphics set for the codes 0x5F to 0x7E, which ncurses uses for line drawing
// where it cannot send Unicode.
constexpr std::u32string_view dec_graphics =
    U" \u25C6\u2592\u2409\u240C\u240D\u240A\u00B0\u00B1\u2424\u240B\u2518\u2510\u250C\u2514"
    U"\u253C\u23BA\u23BB\u2500\u23BC\u23BD\u251C\u2524\u2534\u252C\u2502\u2264\u2265\u03C0"
    U"\u2260\u00A3\u00B7";
// The index is the code less 0x5F, so the table must hold exactly 32 glyphs: 'q' is 0x71, entry
// 18, the horizontal line U+2500. With one glyph too few, 0x7E would read past the last of them.
static_assert(dec_graphics.size() == 0x7F - 0x5F);

}  // namespace

// Both screens get their full size here, row after row, because cell() indexes them with row *
// columns_ + column and never grows them. The scrolling region starts as the whole screen.
terminal_model::terminal_model(int rows, int columns)
    : rows_(rows), columns_(columns), bottom_(rows - 1) {
  const std::size_t size = static_cast<std::size_t>(rows * columns);
  normal_screen_.cells.assign(size, U' ');
  alternate_screen_.cells.assign(size, U' ');
}

std::string terminal_model::row_text(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column)
    consult::append_utf8(text, at(row, column));
  return text;
}

void terminal_model::feed(std::string_view bytes) {
  for (char b : bytes)
    byte(static_cast<std::uint8_t>(b));
}

// Later ones are dropped once 16 are kept, so output full of unknown sequences cannot grow the
// list without end.
void terminal_model::note_unknown(std::string_view what) {
  if (unknown_.size() < unknown_kept)
    unknown_.emplace_back(what);
}

void terminal_model::byte(std::uint8_t b) {
  switch (state_) {
    case state::ground:
      ground_byte(b);
      return;
    case state::escape:
      if (b == esc) {
        sequence_.clear();
        return;
      }
      // A control inside an escape sequence is carried out and the state stays, so the sequence
      // goes on with the next byte.
      if (b < 0x20) {
        control(b);
        return;
      }
      if (b == '[') {
        sequence_.clear();
        state_ = state::csi;
      } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
        // The contents of a string sequence, such as a window title, are dropped until BEL or ESC
        // backslash, so they never reach the cells.
        state_ = state::string;
      } else if (b >= 0x20 && b <= 0x2F) {
        sequence_.assign(1, static_cast<char>(b));
        state_ = state::escape_intermediate;
      } else {
        state_ = state::ground;
        escape_final(b);
      }
      return;
    case state::escape_intermediate:
      if (b >= 0x20 && b <= 0x2F) {
        sequence_ += static_cast<char>(b);
        return;
      }
      state_ = state::ground;
      // ESC ( 0 puts line drawing in G0 and ESC ) 0 in G1. Another final byte takes it out again,
      // and one other than B is noted as well.
      if (sequence_ == "(" || sequence_ == ")") {
        const bool line_drawing = b == '0';
        (sequence_ == "(" ? g0_line_drawing_ : g1_line_drawing_) = line_drawing;
        if (b != '0' && b != 'B')
          note_unknown("ESC " + sequence_ + static_cast<char>(b));
      } else {
        note_unknown("ESC " + sequence_ + static_cast<char>(b));
      }
      return;
    case state::csi:
      // Tested before the controls below, since ESC abandons the sequence instead of being carried
      // out inside it.
      if (b == esc) {
        note_unknown("CSI " + sequence_ + " cut short");
        state_ = state::escape;
        return;
      }
      if (b < 0x20) {
        control(b);  // a terminal carries out controls met inside a sequence
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        state_ = state::ground;
        csi_final(b);
        return;
      }
      sequence_ += static_cast<char>(b);
      return;
    case state::string:
      if (b == bel)
        state_ = state::ground;
      else if (b == esc)
        state_ = state::string_escape;
      return;
    case state::string_escape:
      state_ = b == '\\' ? state::ground : state::string;
      return;
  }
}

// utf8_left_ counts the continuation bytes still due: E2 94 80 starts with the value 2 and two
// bytes to come, grows to 0x94 and then to 0x2500, and is printed when the count reaches 0. A
// character broken off by another byte, or a continuation byte when none is due, shows as U+FFFD.
void terminal_model::ground_byte(std::uint8_t b) {
  if (b < 0x20 || b == 0x7F) {
    if (utf8_left_ > 0) {
      print(U'\uFFFD');
      utf8_left_ = 0;
    }
    if (b != 0x7F)
      control(b);
    return;
  }
  if (b < 0x80) {
    if (utf8_left_ > 0) {
      print(U'\uFFFD');
      utf8_left_ = 0;
    }
    char32_t c = b;
    // The shift state picks the set, and only the codes 0x5F to 0x7E are replaced: a capital A
    // stays an A in line drawing too.
    const bool line_drawing = shifted_out_ ? g1_line_drawing_ : g0_line_drawing_;
    if (line_drawing && b >= 0x5F && b <= 0x7E)
      c = dec_graphics[b - 0x5F];
    print(c);
    return;
  }
  if ((b & 0xC0) == 0x80) {
    if (utf8_left_ == 0) {
      print(U'\uFFFD');
      return;
    }
    utf8_value_ = (utf8_value_ << 6) | (b & 0x3F);
    if (--utf8_left_ == 0)
      print(utf8_value_);
    return;
  }
  if (utf8_left_ > 0)
    print(U'\uFFFD');
  if ((b & 0xE0) == 0xC0) {
    utf8_value_ = b & 0x1F;
    utf8_left_ = 1;
  } else if ((b & 0xF0) == 0xE0) {
    utf8_value_ = b & 0x0F;
    utf8_left_ = 2;
  } else if ((b & 0xF8) == 0xF0) {
    utf8_value_ = b & 0x07;
    utf8_left_ = 3;
  } else {
    utf8_left_ = 0;
    print(U'\uFFFD');
  }
}

void terminal_model::control(std::uint8_t b) {
  switch (b) {
    case bel:
      ++bells_;
      return;
    case 0x08:  // backspace
      wrap_pending_ = false;
      if (column_ > 0)
        --column_;
      return;
    case 0x09:  // tab: stops every 8 columns
      wrap_pending_ = false;
      // From column 10 the next stop is (10 / 8 + 1) * 8 = 16; near the right edge the last column
      // is the limit.
      column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
      return;
    case 0x0A:
    case 0x0B:
    case 0x0C:
      line_feed();
      return;
    case 0x0D:
      wrap_pending_ = false;
      column_ = 0;
      return;
    case 0x0E:
      shifted_out_ = true;
      return;
    case 0x0F:
      shifted_out_ = false;
      return;
    // Reached from the ground state only, as the escape and CSI states take ESC themselves before
    // they call control().
    case esc:
      state_ = state::escape;
      sequence_.clear();
      return;
    case 0x00:
      return;
    default:
      note_unknown("control " + std::to_string(b));
      return;
  }
}

// In the last column the cursor stays put and wrap_pending_ is set: at 80 columns the character
// for column 79 leaves the cursor there, and the next one goes to column 0 of the next row.
// Wrapping at once would scroll the screen as soon as its bottom right cell was filled. With
// autowrap off, further characters overwrite the last column.
void terminal_model::print(char32_t c) {
  if (wrap_pending_) {
    wrap_pending_ = false;
    if (autowrap_) {
      column_ = 0;
      line_feed();
    }
  }
  if (insert_mode_) {
    // From the right edge leftwards, so each cell is copied before it is overwritten.
    for (int col = columns_ - 1; col > column_; --col)
      cell(row_, col) = cell(row_, col - 1);
  }
  cell(row_, column_) = c;
  last_printed_ = c;
  if (column_ == columns_ - 1)
    wrap_pending_ = autowrap_;
  else
    ++column_;
}

// Scrolls only at the bottom of the region. Below the region the cursor goes down as far as the
// last row and then stays there. The column is kept.
void terminal_model::line_feed() {
  wrap_pending_ = false;
  if (row_ == bottom_)
    scroll_up(top_, bottom_, 1);
  else if (row_ < rows_ - 1)
    ++row_;
}

void terminal_model::reverse_index() {
  wrap_pending_ = false;
  if (row_ == top_)
    scroll_down(top_, bottom_, 1);
  else if (row_ > 0)
    --row_;
}

// Goes from the top, so each source row is read before it is overwritten. With rows 2 to 10 and a
// count of 3, rows 2 to 7 take rows 5 to 10, and rows 8 to 10 become blank. A count above the
// region's height is cut to it, which blanks the whole region.
void terminal_model::scroll_up(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  for (int row = top; row <= bottom; ++row)
    for (int column = 0; column < columns_; ++column)
      cell(row, column) = row + count <= bottom ? cell(row + count, column) : U' ';
}

// The mirror of scroll_up(), so it must go from the bottom row upwards: the other way, source rows
// would be overwritten before they were read.
void terminal_model::scroll_down(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  for (int row = bottom; row >= top; --row)
    for (int column = 0; column < columns_; ++column)
      cell(row, column) = row - count >= top ? cell(row - count, column) : U' ';
}

void terminal_model::erase(int row, int first_column, int last_column) {
  for (int column = std::max(0, first_column); column <= std::min(columns_ - 1, last_column);
       ++column)
    cell(row, column) = U' ';
}

// Clamps to the screen, so callers may pass targets beyond its edges, and drops a pending wrap, so
// the next character lands where the cursor was put.
void terminal_model::move_to(int row, int column) {
  wrap_pending_ = false;
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
}

// One place serves ESC 7, CSI s and the private modes 1048 and 1049: a later save replaces an
// earlier one.
void terminal_model::save_cursor() {
  saved_ = {row_, column_};
}

void terminal_model::restore_cursor() {
  move_to(saved_.row, saved_.column);
}

void terminal_model::escape_final(std::uint8_t b) {
  switch (b) {
    case '7':
      save_cursor();
      return;
    case '8':
      restore_cursor();
      return;
    case 'D':
      line_feed();
      return;
    case 'E':
      line_feed();
      column_ = 0;
      return;
    case 'M':
      reverse_index();
      return;
    // A full reset replaces the whole object, so the bell count and the list of unknown sequences
    // start afresh too.
    case 'c':
      *this = terminal_model(rows_, columns_);
      return;
    case '=':  // keypad modes: no effect on the screen
    case '>':
    case '\\':
      return;
    default:
      note_unknown(std::string("ESC ") + static_cast<char>(b));
      return;
  }
}

// Counts semicolons to find field `index`, after skipping a leading marker such as '?'. In "5;10"
// index 1 gives 10, while index 2 is absent and gives `fallback`. An empty field or a 0 gives
// `fallback` as well, so callers that treat 0 as a value of its own pass 0.
int terminal_model::parameter(std::size_t index, int fallback) const {
  std::size_t start = 0;
  if (!sequence_.empty() && sequence_[0] >= '<' && sequence_[0] <= '?')
    start = 1;
  std::size_t field = 0;
  int value = -1;
  for (std::size_t i = start; i < sequence_.size(); ++i) {
    const char c = sequence_[i];
    if (c == ';') {
      if (field == index)
        break;
      ++field;
      continue;
    }
    if (c >= '0' && c <= '9' && field == index)
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    if (c < '0' || c > ';')
      break;  // an intermediate byte ends the parameters
  }
  return value <= 0 ? fallback : value;
}

void terminal_model::private_mode(int mode, bool set) {
  switch (mode) {
    case 7:
      autowrap_ = set;
      if (!set)
        wrap_pending_ = false;
      return;
    case 25:
      cursor_visible_ = set;
      return;
    case 1049:
      if (set) {
        // Saved before the switch, so that leaving the alternate screen puts the cursor back where
        // it stood. The normal screen's cells stay untouched meanwhile.
        save_cursor();
        alternate_ = true;
        std::fill(alternate_screen_.cells.begin(), alternate_screen_.cells.end(), U' ');
      } else {
        alternate_ = false;
        restore_cursor();
      }
      return;
    case 47:
    case 1047:
      alternate_ = set;
      return;
    case 1048:
      set ? save_cursor() : restore_cursor();
      return;
    case 1:     // cursor keys
    case 12:    // blinking cursor
    case 1034:  // meta key
      return;
    default:
      note_unknown((set ? "set private mode " : "reset private mode ") + std::to_string(mode));
      return;
  }
}

void terminal_model::csi_final(std::uint8_t b) {
  const char marker = sequence_.empty() ? '\0' : sequence_[0];
  const bool is_private = marker == '?';
  const bool has_intermediate = std::any_of(sequence_.begin(), sequence_.end(),
                                            [](char c) { return c >= 0x20 && c <= 0x2F; });
  const std::string name = "CSI " + sequence_ + static_cast<char>(b);
  if (has_intermediate || (marker >= '<' && marker <= '>')) {
    // Cursor style, soft reset, terminal queries: nothing that changes the cells.
    if (!(b == 'q' || b == 'p' || b == 'c' || b == 'm'))
      note_unknown(name);
    return;
  }
  const int n = parameter(0, 1);
  switch (b) {
    case 'h':
    case 'l': {
      const bool set = b == 'h';
      // Takes modes until parameter() gives 0, as it does past the last field: "?7;25" sets 7,
      // then 25, and stops at index 2.
      for (std::size_t i = 0;; ++i) {
        const int mode = parameter(i, 0);
        if (mode == 0)
          break;
        if (is_private)
          private_mode(mode, set);
        else if (mode == 4)
          insert_mode_ = set;
        else
          note_unknown(name);
      }
      return;
    }
    case 'A':
      // A cursor inside or below the region stops at its top row: with top_ at 5, going up 4 from
      // row 7 ends at 5, not 3. Only from above the region can it reach row 0.
      move_to(std::max(row_ - n, row_ >= top_ ? top_ : 0), column_);
      return;
    case 'B':
      move_to(std::min(row_ + n, row_ <= bottom_ ? bottom_ : rows_ - 1), column_);
      return;
    case 'C':
      move_to(row_, column_ + n);
      return;
    case 'D':
      move_to(row_, column_ - n);
      return;
    case 'E':
      move_to(row_ + n, 0);
      return;
    case 'F':
      move_to(row_ - n, 0);
      return;
    case 'G':
    case '`':
      move_to(row_, n - 1);
      return;
    case 'd':
      move_to(n - 1, column_);
      return;
    case 'H':
    case 'f':
      // "5;10H" goes to row 4, column 9; without parameters both are 1, the top left corner.
      move_to(parameter(0, 1) - 1, parameter(1, 1) - 1);
      return;
    case 'J': {
      const int how = parameter(0, 0);
      if (how == 0) {
        erase(row_, column_, columns_ - 1);
        for (int row = row_ + 1; row < rows_; ++row)
          erase(row, 0, columns_ - 1);
      } else if (how == 1) {
        for (int row = 0; row < row_; ++row)
          erase(row, 0, columns_ - 1);
        erase(row_, 0, column_);
      } else {
        for (int row = 0; row < rows_; ++row)
          erase(row, 0, columns_ - 1);
      }
      return;
    }
    case 'K': {
      const int how = parameter(0, 0);
      if (how == 0)
        erase(row_, column_, columns_ - 1);
      else if (how == 1)
        erase(row_, 0, column_);
      else
        erase(row_, 0, columns_ - 1);
      return;
    }
    case 'X':
      erase(row_, column_, column_ + n - 1);
      return;
    case '@':
      // Right to left here, and left to right for deletion below, so that each cell is read before
      // it is overwritten.
      for (int column = columns_ - 1; column >= column_; --column)
        cell(row_, column) = column - n >= column_ ? cell(row_, column - n) : U' ';
      return;
    case 'P':
      for (int column = column_; column < columns_; ++column)
        cell(row_, column) = column + n < columns_ ? cell(row_, column + n) : U' ';
      return;
    case 'L':
      if (row_ >= top_ && row_ <= bottom_)
        scroll_down(row_, bottom_, n);
      column_ = 0;
      return;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_)
        scroll_up(row_, bottom_, n);
      column_ = 0;
      return;
    case 'S':
      scroll_up(top_, bottom_, n);
      return;
    case 'T':
      scroll_down(top_, bottom_, n);
      return;
    case 'b':
      for (int i = 0; i < n; ++i)
        print(last_printed_);
      return;
    case 'r':
      // "5;20r" makes rows 4 to 19 the region, and no parameters the whole screen. The lower clamp
      // on bottom_ keeps it from falling above top_, which the scrolling relies on.
      top_ = std::clamp(parameter(0, 1) - 1, 0, rows_ - 1);
      bottom_ = std::clamp(parameter(1, rows_) - 1, top_, rows_ - 1);
      move_to(0, 0);
      return;
    case 's':
      save_cursor();
      return;
    case 'u':
      restore_cursor();
      return;
    case 'm':  // renditions and colours are not kept
    case 't':  // window operations: titles, sizes
    case 'n':  // status reports: the model sends no answer, and ncurses asks for none here
      return;
    default:
      note_unknown(name);
      return;
  }
}

}  // namespace bench
