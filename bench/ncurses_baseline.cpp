// The floor of using ncurses: set up as the programs' terminal device sets up, draw one full
// 80x25 screen, then echo every key until the quit key.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <clocale>
#include <cstdio>

#include "baseline_screen.hpp"

namespace {

void put(int row, int column, char32_t c) {
  const wchar_t text[2] = {static_cast<wchar_t>(c), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, A_NORMAL, 0, nullptr);
  mvwadd_wch(stdscr, row, column, &glyph);  // ERR in the bottom right corner, yet drawn
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    std::fputs("ncurses_baseline: the terminal cannot be opened\n", stderr);
    return 1;
  }
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);

  for (int row = 0; row < baseline_screen::rows; ++row)
    for (int column = 0; column < baseline_screen::columns; ++column)
      put(row, column, baseline_screen::cell_at(row, column));
  std::size_t echoed = 0;
  baseline_screen::position at = baseline_screen::echo_position(echoed);
  wmove(stdscr, at.row, at.column);
  wrefresh(stdscr);

  for (;;) {
    wint_t key = 0;
    const int result = wget_wch(stdscr, &key);
    if (result == ERR || (result == OK && key == static_cast<wint_t>(baseline_screen::quit_key)))
      break;
    if (result != OK)
      continue;  // a function key: not echoed
    put(at.row, at.column, static_cast<char32_t>(key));
    at = baseline_screen::echo_position(++echoed);
    wmove(stdscr, at.row, at.column);
    wrefresh(stdscr);
  }

  endwin();
  delscreen(screen);
  return 0;
}
