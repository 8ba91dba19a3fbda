// The windowed console: each window keeps its own cells and cursor and the area it covered.
#include "consult/console/console.hpp"

#include <algorithm>

namespace consult {

namespace {

// Code page 437 single-line frame glyphs.
constexpr std::uint8_t frame_top_left = 0xDA;
constexpr std::uint8_t frame_top_right = 0xBF;
constexpr std::uint8_t frame_bottom_left = 0xC0;
constexpr std::uint8_t frame_bottom_right = 0xD9;
constexpr std::uint8_t frame_horizontal = 0xC4;
constexpr std::uint8_t frame_vertical = 0xB3;

}  // namespace

console::console(device& d) : device_(d) {
  window bare;
  bare.setup = {0, attribute_normal, 0, {}, 0, 0, screen_rows, screen_columns};
  bare.top = 0;
  bare.left = 0;
  bare.rows = screen_rows;
  bare.columns = screen_columns;
  bare.contents.assign(static_cast<std::size_t>(screen_rows * screen_columns), cell{});
  windows_.push_back(std::move(bare));
}

std::size_t console::index_of(int number) const {
  for (std::size_t i = 0; i < windows_.size(); ++i)
    if (windows_[i].setup.number == number)
      return i;
  return windows_.size();
}

screen_position console::cursor() const {
  const window& w = windows_[active_];
  return {w.top + w.cursor_row, w.left + w.cursor_column};
}

void console::draw(const window& w) {
  const window_setup& s = w.setup;
  for (int r = 0; r < s.height; ++r)
    std::copy_n(w.contents.begin() + r * s.width, s.width, &screen_.at(s.row + r, s.column));
}

void console::open_window(const window_setup& setup) {
  if (setup.number == 0)
    return;  // the bare screen is always there
  take_off_for_reopening(setup.number);
  window w = window_over_screen(setup);
  if (setup.frame_attribute != 0)
    draw_frame(w);
  windows_.push_back(std::move(w));
  active_ = windows_.size() - 1;
  draw(windows_[active_]);
}

void console::take_off_for_reopening(int number) {
  // Reopening a number replaces that window: take the old one off first, so that the area it
  // covered comes back before the new one saves what lies under it.
  const std::size_t old = index_of(number);
  if (old == windows_.size())
    return;
  if (old == active_) {
    close_window();
    return;
  }
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(old));
  if (active_ > old)
    --active_;
}

console::window console::window_over_screen(const window_setup& setup) const {
  window w;
  w.setup = setup;
  const bool framed = setup.frame_attribute != 0;
  w.top = setup.row + (framed ? 1 : 0);
  w.left = setup.column + (framed ? 1 : 0);
  w.rows = setup.height - (framed ? 2 : 0);
  w.columns = setup.width - (framed ? 2 : 0);
  w.opened_over = windows_[active_].setup.number;

  const std::size_t cells = static_cast<std::size_t>(setup.height * setup.width);
  w.saved.resize(cells);
  for (int r = 0; r < setup.height; ++r)
    std::copy_n(&screen_.at(setup.row + r, setup.column), setup.width,
                w.saved.begin() + r * setup.width);
  w.contents.assign(cells, cell{' ', setup.screen_attribute});
  return w;
}

void console::draw_frame(window& w) {
  const window_setup& setup = w.setup;
  auto at = [&](int r, int c) -> cell& {
    return w.contents[static_cast<std::size_t>(r * setup.width + c)];
  };
  const std::uint8_t fa = setup.frame_attribute;
  const int last_row = setup.height - 1;
  const int last_column = setup.width - 1;
  for (int c = 1; c < last_column; ++c) {
    at(0, c) = {frame_horizontal, fa};
    at(last_row, c) = {frame_horizontal, fa};
  }
  for (int r = 1; r < last_row; ++r) {
    at(r, 0) = {frame_vertical, fa};
    at(r, last_column) = {frame_vertical, fa};
  }
  at(0, 0) = {frame_top_left, fa};
  at(0, last_column) = {frame_top_right, fa};
  at(last_row, 0) = {frame_bottom_left, fa};
  at(last_row, last_column) = {frame_bottom_right, fa};

  // The title is centred on the top line, rounding down, and never runs over the corners.
  const int room = setup.width - 2;
  const int length = static_cast<int>(setup.title.size());
  int start = 1 + (room - length) / 2;
  if (length > room)
    start = 1;
  for (int i = 0; i < length && i < room; ++i)
    at(0, start + i) = {static_cast<std::uint8_t>(setup.title[static_cast<std::size_t>(i)]), fa};
}

void console::select_window(int number) {
  const std::size_t i = index_of(number);
  if (i == windows_.size() || i == active_)
    return;
  active_ = i;
  // The bare screen keeps no picture of its own to bring back.
  if (active_ != 0)
    draw(windows_[active_]);
}

void console::clear_window() {
  window& w = active();
  const cell blank{' ', w.setup.screen_attribute};
  const int area_top = w.top - w.setup.row;
  const int area_left = w.left - w.setup.column;
  for (int r = 0; r < w.rows; ++r) {
    std::fill_n(w.contents.begin() + (area_top + r) * w.setup.width + area_left, w.columns, blank);
    std::fill_n(&screen_.at(w.top + r, w.left), w.columns, blank);
  }
  w.cursor_row = 0;
  w.cursor_column = 0;
}

void console::close_window() {
  if (active_ == 0)
    return;
  const window closing = std::move(windows_[active_]);
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(active_));

  const window_setup& s = closing.setup;
  for (int r = 0; r < s.height; ++r)
    for (int c = 0; c < s.width; ++c)
      screen_.at(s.row + r, s.column + c) =
          closing.saved[static_cast<std::size_t>(r * s.width + c)];

  // The window that was active when this one opened comes back; if it has been closed since,
  // the bare screen does.
  std::size_t back = index_of(closing.opened_over);
  if (back == windows_.size())
    back = 0;
  active_ = back;
  // The bare screen's own cells are whatever the closes have put back; it is not redrawn.
  if (active_ != 0)
    draw(windows_[active_]);
}

void console::put_interior(window& w, int row, int column, cell c) {
  const int r = w.top - w.setup.row + row;
  const int col = w.left - w.setup.column + column;
  w.contents[static_cast<std::size_t>(r * w.setup.width + col)] = c;
  screen_.at(w.top + row, w.left + column) = c;
}

void console::advance_line(window& w) {
  w.cursor_column = 0;
  if (w.cursor_row + 1 < w.rows) {
    ++w.cursor_row;
    return;
  }
  // On the bottom line the interior scrolls up by one line.
  const int area_top = w.top - w.setup.row;
  const int area_left = w.left - w.setup.column;
  auto at = [&](int r, int c) -> cell& {
    return w.contents[static_cast<std::size_t>((area_top + r) * w.setup.width + area_left + c)];
  };
  for (int r = 0; r + 1 < w.rows; ++r)
    for (int c = 0; c < w.columns; ++c)
      at(r, c) = at(r + 1, c);
  for (int c = 0; c < w.columns; ++c)
    at(w.rows - 1, c) = cell{' ', w.setup.screen_attribute};
  for (int r = 0; r < w.rows; ++r)
    for (int c = 0; c < w.columns; ++c)
      screen_.at(w.top + r, w.left + c) = at(r, c);
}

void console::new_line() {
  window& w = active();
  if (const int rest = w.columns - w.cursor_column; rest > 0) {
    const cell blank{' ', w.setup.screen_attribute};
    const int area_row = w.top - w.setup.row + w.cursor_row;
    const int area_column = w.left - w.setup.column + w.cursor_column;
    std::fill_n(w.contents.begin() + area_row * w.setup.width + area_column, rest, blank);
    std::fill_n(&screen_.at(w.top + w.cursor_row, w.left + w.cursor_column), rest, blank);
  }
  advance_line(w);
}

// Characters that are no control, at most up to the end of the cursor's line: put in the window
// and on the screen from the cursor on. Writing in the last column breaks the line at once, so
// the cursor never rests beyond the interior and the next character starts the next line.
void console::put_run(window& w, std::string_view run) {
  const int area_row = w.top - w.setup.row + w.cursor_row;
  const int area_column = w.left - w.setup.column + w.cursor_column;
  cell* in_window = &w.contents[static_cast<std::size_t>(area_row * w.setup.width + area_column)];
  cell* on_screen = &screen_.at(w.top + w.cursor_row, w.left + w.cursor_column);
  for (const char ch : run) {
    const auto code = static_cast<std::uint8_t>(ch);
    const cell c{code == 0 ? std::uint8_t{' '} : code, w.setup.screen_attribute};
    *in_window++ = c;
    *on_screen++ = c;
  }
  w.cursor_column += static_cast<int>(run.size());
  if (w.cursor_column == w.columns)
    new_line();
}

void console::write_char(std::uint8_t code) {
  switch (code) {
    case '\n':
      new_line();
      return;
    case '\r':
      return;
    case '\t':
      // Blanks up to the next tab stop; a wrap at the last column lands on a stop (column 0).
      do
        write_char(' ');
      while (active().cursor_column % 8 != 0);
      return;
    default:
      break;
  }
  const char ch = static_cast<char>(code);
  put_run(active(), std::string_view(&ch, 1));
}

void console::write_text(std::string_view text) {
  // A text is mostly runs of plain characters, each put in as one up to the end of its line.
  while (!text.empty()) {
    window& w = active();
    const auto room = static_cast<std::size_t>(std::max(0, w.columns - w.cursor_column));
    std::size_t run = 0;
    while (run < text.size() && run < room && text[run] != '\n' && text[run] != '\r' &&
           text[run] != '\t')
      ++run;
    if (run == 0) {
      write_char(static_cast<std::uint8_t>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    put_run(w, text.substr(0, run));
    text.remove_prefix(run);
  }
}

std::uint8_t console::read_key() {
  device_.present(screen_, cursor());
  const std::optional<std::uint8_t> key = device_.read_key();
  if (!key)
    throw input_ended{};
  return *key;
}

void console::beep() {
  device_.present(screen_, std::nullopt);
  device_.beep();
}

}  // namespace consult
