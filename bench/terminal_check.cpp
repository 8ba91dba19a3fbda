// Comparing the emulated terminal with the picture it should show.
#include "terminal_check.hpp"

#include "baseline_screen.hpp"
#include "consult/console/cp437.hpp"

namespace bench {

namespace {

// Builds the picture a terminal should show and compares the emulated terminal with it.
// expected_from() and echo_first_screen() fill an expected_screen row by row, the order in which
// index_of() finds a cell again; shows() gives the yes or no that wait_for() waits on, and
// difference() puts a mismatch into words. The comparisons read screen_rows times screen_columns
// cells, so the vector must hold at least that many.
std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>(row * consult::screen_columns + column);
}

std::string expected_row(const expected_screen& e, int row) {
  std::string text;
  for (int column = 0; column < consult::screen_columns; ++column)
    consult::append_utf8(text, e.cells[index_of(row, column)]);
  return text;
}

// Gives its line even when the cursor is right, so a message always opens with where it stands.
std::string cursor_difference(const emulated_terminal& t, const expected_screen& e) {
  std::string text;
  if (e.cursor)
    text += "  cursor wanted at row " + std::to_string(e.cursor->row) + ", column " +
            std::to_string(e.cursor->column) + ", shown";
  else
    text += "  cursor wanted hidden";
  return text + "; terminal has it at row " + std::to_string(t.cursor_row()) + ", column " +
         std::to_string(t.cursor_column()) + (t.cursor_visible() ? ", shown\n" : ", hidden\n");
}

}  // namespace

expected_screen expected_from(const frame& f) {
  expected_screen e;
  e.cells.reserve(consult::screen_rows * consult::screen_columns);
  for (int row = 0; row < consult::screen_rows; ++row)
    for (int column = 0; column < consult::screen_columns; ++column)
      e.cells.push_back(consult::cp437_glyphs[f.picture.at(row, column).code]);
  e.cursor = f.cursor;
  return e;
}

// Filled with the baseline's own dimensions but read back with screen_columns cells to a row, so
// the two sizes must agree.
expected_screen echo_first_screen() {
  expected_screen e;
  for (int row = 0; row < baseline_screen::rows; ++row)
    for (int column = 0; column < baseline_screen::columns; ++column)
      e.cells.push_back(baseline_screen::cell_at(row, column));
  const baseline_screen::position at = baseline_screen::echo_position(0);
  e.cursor = consult::screen_position{at.row, at.column};
  return e;
}

// The cursor goes first, as its test is cheap beside the walk over the cells. The position of a
// cursor that should be hidden is not compared.
bool shows(const emulated_terminal& t, const expected_screen& e) {
  if (e.cursor) {
    if (!t.cursor_visible() || t.cursor_row() != e.cursor->row ||
        t.cursor_column() != e.cursor->column)
      return false;
  } else if (t.cursor_visible()) {
    return false;
  }
  for (int row = 0; row < consult::screen_rows; ++row)
    for (int column = 0; column < consult::screen_columns; ++column)
      if (t.at(row, column) != e.cells[index_of(row, column)])
        return false;
  return true;
}

std::string difference(const emulated_terminal& t, const expected_screen& e) {
  std::string text = cursor_difference(t, e);
  int shown = 0;
  // Stops after six differing rows; equal rows do not count, so differences in rows 3 and 20 are
  // both told.
  for (int row = 0; row < consult::screen_rows && shown < 6; ++row) {
    const std::string wanted = expected_row(e, row);
    const std::string got = t.row_text(row);
    if (wanted == got)
      continue;
    ++shown;
    text += "  row " + std::to_string(row) + " wanted |" + wanted + "|\n";
    text += "  row " + std::to_string(row) + " shown  |" + got + "|\n";
  }
  for (const std::string& u : t.unknown())
    text += "  sequence not recognised: " + u + "\n";
  return text;
}

pty_run::update wait_for(pty_run& pty, const expected_screen& e,
                         std::chrono::milliseconds timeout) {
  // The test holds `e` by reference, so `e` must live until the wait is over.
  return pty.wait_until([&](const emulated_terminal& t) { return shows(t, e); }, timeout);
}

}  // namespace bench
