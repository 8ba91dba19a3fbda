// Drawing the screen model with ncursesw and reading keys one at a time.
#define NCURSES_NOMACROS 1
#include "terminal_device.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "consult/console/cp437.hpp"
#include "terminal_output.hpp"

namespace consult {

namespace {

// Reads that find the terminal ready yet deliver nothing: once the terminal has gone away
// every read fails at once, and this many in a row mean that no key will ever come.
constexpr int failed_reads_before_giving_up = 64;
constexpr wint_t escape = 27;

}  // namespace

terminal_device::terminal_device(const terminal_session& session) : utf8_(session.utf8()) {}

bool terminal_device::fits() const {
  return LINES >= screen_rows && COLS >= screen_columns;
}

void terminal_device::draw_cell(int row, int column, cell c) {
  const cell_style style = style_of(c.attribute);
  const attr_t attributes =
      A_NORMAL | (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(cp437_glyphs[c.code]), L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, attributes, 0, nullptr);
    mvwadd_wch(stdscr, row, column, &glyph);  // ERR in the bottom right corner, yet drawn
    return;
  }
  const fallback_glyph g = fallback_glyphs[c.code];
  chtype glyph = g.line_drawing ? NCURSES_ACS(g.line_drawing) : 0;
  if (glyph == 0)
    glyph = static_cast<unsigned char>(g.plain);
  mvwaddch(stdscr, row, column, glyph | attributes);
}

void terminal_device::show() {
  if (!fits()) {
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
  for (int row = 0; row < screen_rows; ++row)
    for (int column = 0; column < screen_columns; ++column)
      if (!drawn_valid_ || drawn_.at(row, column) != wanted_.at(row, column))
        draw_cell(row, column, wanted_.at(row, column));
  drawn_ = wanted_;
  drawn_valid_ = true;
  if (cursor_) {
    wmove(stdscr, cursor_->row, cursor_->column);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

void terminal_device::present(const screen& s, std::optional<screen_position> cursor) {
  wanted_ = s;
  cursor_ = cursor;
  show();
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
  show();
}

key_codes terminal_device::after_escape() {
  // Curses hands over an escape sequence that it does not know byte by byte, the Escape
  // first. What has come with the Escape belongs to it, and the whole counts as one key.
  std::u32string sequence;
  bool more = false;
  for (;;) {
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR)
      break;
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      after_resize();
      continue;
    }
    more = true;
    if (result == KEY_CODE_YES)
      break;  // a known key sent right behind the Escape: Alt with that key
    sequence.push_back(static_cast<char32_t>(value));
    if (escape_sequence_complete(sequence))
      break;
  }
  return more ? key_codes::extended(0) : key_codes::single(static_cast<std::uint8_t>(escape));
}

std::optional<key_codes> terminal_device::next_key() {
  int failed_reads = 0;
  bool ready = false;
  for (;;) {
    if (terminal_session::pending_signal() != 0)
      return std::nullopt;
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == KEY_CODE_YES) {
      if (value == KEY_RESIZE) {
        after_resize();
        continue;
      }
      return decode_special_key(static_cast<int>(value));
    }
    if (result == OK)
      return value == escape ? after_escape() : decode_character(static_cast<char32_t>(value));

    if (ready && ++failed_reads >= failed_reads_before_giving_up)
      return std::nullopt;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, -1) < 0) {
      if (errno == EINTR) {
        ready = false;  // a signal: the loop looks at it, or at the resize it announced
        continue;
      }
      return std::nullopt;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      return std::nullopt;
    ready = true;
  }
}

std::optional<std::uint8_t> terminal_device::read_key() {
  if (scan_code_) {
    const std::uint8_t code = *scan_code_;
    scan_code_.reset();
    return code;
  }
  for (;;) {
    const std::optional<key_codes> key = next_key();
    if (!key)
      return std::nullopt;
    if (key->count == 0 || !fits())
      continue;
    if (key->count == 2)
      scan_code_ = key->codes[1];
    return key->codes[0];
  }
}

}  // namespace consult
