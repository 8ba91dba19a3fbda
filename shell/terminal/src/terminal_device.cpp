// Drawing the screen model with ncursesw and reading keys one at a time.
#define NCURSES_NOMACROS 1
#include "terminal_device.hpp"

#include <curses.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "consult/console/cp437.hpp"
#include "consult/terminal/output_codec.hpp"
#include "consult/terminal/platform_calls.hpp"

namespace consult {

namespace {

// How long the rest of a character split over two reads may take. Nobody types half a
// character, so there is no hurry to take the first half alone.
constexpr int character_rest_delay_ms = 500;

// The curses attributes of each PC attribute byte, worked out once rather than for every cell.
const std::array<attr_t, 256> curses_attributes = [] {
  std::array<attr_t, 256> table{};
  for (std::size_t a = 0; a < table.size(); ++a) {
    const cell_style style = style_of(static_cast<std::uint8_t>(a));
    table[a] = A_NORMAL | (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
  }
  return table;
}();

}  // namespace

terminal_device::terminal_device(owned_terminal& owned) : owned_(owned), utf8_(owned.utf8()) {}

bool terminal_device::fits() const {
  return LINES >= screen_rows && COLS >= screen_columns;
}

void terminal_device::draw_fallback_cell(int row, int column, cell c) {
  const fallback_glyph g = fallback_glyphs[c.code];
  chtype glyph =
      g.line_drawing ? static_cast<chtype>(platform::line_drawing_glyph(g.line_drawing)) : 0;
  if (glyph == 0)
    glyph = static_cast<unsigned char>(g.plain);
  mvwaddch(stdscr, row, column, glyph | curses_attributes[c.attribute]);
}

// Draws `c` at `row` and `column`, in the common case, UTF-8, without a call of its own.
inline void terminal_device::draw_cell(int row, int column, cell c) {
  if (!utf8_) {
    draw_fallback_cell(row, column, c);
    return;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(cp437_glyphs[c.code]), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, curses_attributes[c.attribute], 0, nullptr);
  mvwadd_wch(stdscr, row, column, &glyph);  // ERR in the bottom right corner, yet drawn
}

// Every cell of `s` that differs from what curses holds, or every cell when that is not known,
// each drawn one written into `wanted_` too, so that the picture is not copied whole for every
// key. A key changes a few rows: a row that has not changed is passed over as a whole, and in a
// row that has, four unchanged cells at a time. `s` may be `wanted_` itself.
void terminal_device::draw_changed_cells(const screen_image& s) {
  if (!drawn_valid_) {
    if (&s != &wanted_)
      wanted_ = s;
    for (int row = 0; row < screen_rows; ++row)
      for (int column = 0; column < screen_columns; ++column)
        draw_cell(row, column, wanted_.at(row, column));
    return;
  }
  static_assert(std::has_unique_object_representations_v<cell>, "cells compared as bytes");
  constexpr int cells_per_word = sizeof(std::uint64_t) / sizeof(cell);
  static_assert(screen_columns % cells_per_word == 0);
  for (int row = 0; row < screen_rows; ++row) {
    if (std::memcmp(&wanted_.at(row, 0), &s.at(row, 0), sizeof(cell) * screen_columns) == 0)
      continue;
    for (int first = 0; first < screen_columns; first += cells_per_word) {
      std::uint64_t held = 0;
      std::uint64_t asked = 0;
      std::memcpy(&held, &wanted_.at(row, first), sizeof held);
      std::memcpy(&asked, &s.at(row, first), sizeof asked);
      if (held == asked)
        continue;
      for (int column = first; column < first + cells_per_word; ++column) {
        const cell c = s.at(row, column);
        if (wanted_.at(row, column) == c)
          continue;
        wanted_.at(row, column) = c;
        draw_cell(row, column, c);
      }
    }
  }
}

void terminal_device::show(const screen_image& s) {
  if (!fits()) {
    if (&s != &wanted_)
      wanted_ = s;
    if (!notice_shown_) {
      werase(stdscr);
      const std::vector<std::string> notice = size_notice(COLS, LINES);
      for (std::size_t i = 0; i < notice.size(); ++i)
        mvwaddstr(stdscr, static_cast<int>(i), 0, notice[i].c_str());
      notice_shown_ = true;
      drawn_valid_ = false;
    }
    curs_set(0);
    wrefresh(stdscr);
    return;
  }
  if (notice_shown_) {
    werase(stdscr);
    notice_shown_ = false;
  }
  draw_changed_cells(s);
  drawn_valid_ = true;
  if (cursor_) {
    wmove(stdscr, cursor_->row, cursor_->column);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

void terminal_device::present(const screen_image& s, std::optional<screen_position> cursor) {
  cursor_ = cursor;
  show(s);
}

void terminal_device::beep() {
  ::beep();
}

void terminal_device::after_resize() {
  // Curses has resized its screen already; what the terminal shows now is unknown (it may
  // have cut or reflowed the picture), so everything is sent again.
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_valid_ = false;
  notice_shown_ = false;
  show(wanted_);
}

std::optional<std::uint8_t> terminal_device::next_key() {
  for (;;) {
    if (owned_terminal::pending_signal() != 0)
      return std::nullopt;
    owned_.after_stop_or_continue();
    if (owned_.resized()) {
      owned_.fit_curses_to_terminal();
      after_resize();
    }
    bool inside_character = false;
    if (!input_.empty()) {
      const decoded_input in = decode_input(input_, !input_final_, owned_.input(), decoding_);
      inside_character = in.inside_character;
      if (in.what != decoded_input::kind::incomplete) {
        input_.erase(0, in.length);
        if (input_.empty())
          input_final_ = false;
        // A keyboard protocol's Ctrl-C, Ctrl-\ or Ctrl-Z does what the key does without it.
        if (in.what == decoded_input::kind::key &&
            !(in.encoded && owned_.take_key_as_signal(in.code)))
          return in.code;
        continue;  // a report, or a key taken as a signal: no key at all
      }
    }
    // The rest of a sequence or character that has begun may take a moment; once that has
    // passed, what has come stands for itself.
    const int timeout = input_.empty()     ? -1
                        : inside_character ? character_rest_delay_ms
                                           : owned_.escape_delay_ms();
    switch (owned_.wait_for_input(timeout)) {
      case owned_terminal::wait_result::input:
        if (!owned_.read_input(input_))
          return std::nullopt;
        input_final_ = false;
        break;
      case owned_terminal::wait_result::timeout:
        input_final_ = true;
        break;
      case owned_terminal::wait_result::signal:
        break;  // the loop looks at what it asked for
      case owned_terminal::wait_result::gone:
        return std::nullopt;
    }
  }
}

std::optional<std::uint8_t> terminal_device::read_key() {
  for (;;) {
    const std::optional<std::uint8_t> key = next_key();
    if (!key || fits())
      return key;
    // Too small, as curses was last told: the key decides nothing, and the screen says why. The
    // size is asked anew, in case a resize came that no signal told of (the signal goes to the
    // terminal's foreground processes only); where the picture stood rather than the notice,
    // the key answered what the user saw, and counts if the terminal fits after all.
    const bool picture_stood = !notice_shown_;
    owned_.fit_curses_to_terminal();
    after_resize();
    if (picture_stood && fits())
      return key;
  }
}

}  // namespace consult
