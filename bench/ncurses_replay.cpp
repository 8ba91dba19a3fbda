// The baseline for one program's own run: the frames it presented, replayed through bare
// ncurses with the same calls per frame as the programs' terminal device (each changed cell
// drawn, the cursor moved or hidden, one refresh), the same beeps and the same key reads, set
// up as the programs set up the terminal. No engine and no screen model: what the program
// costs beyond this is its own work. Usage: ncurses_replay FILE (see replay_format.hpp).
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <vector>

#include "replay_format.hpp"

namespace {

bool open_terminal() {
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr)
    return false;
  set_term(screen);
  set_escdelay(25);
  cbreak();
  noecho();
  nonl();
  if (struct termios modes{}; tcgetattr(STDOUT_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(0);
  endwin();  // as the programs do, so that each refresh goes out in one write
  doupdate();
  return true;
}

// One key, read as the programs' device reads: waited for in poll(), then the terminal's bytes
// read directly (each scripted key is one byte); false once the terminal is gone.
bool read_key() {
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (poll(&ready, 1, -1) < 0)
      return false;
    if ((ready.revents & POLLIN) != 0) {
      char bytes[64];
      return read(STDIN_FILENO, bytes, sizeof bytes) > 0;
    }
    if ((ready.revents & (POLLHUP | POLLERR)) != 0)
      return false;
  }
}

void draw(const replay_format::cell& c) {
  const attr_t attributes =
      A_NORMAL | (c.bold ? A_BOLD : A_NORMAL) | (c.reverse ? A_REVERSE : A_NORMAL);
  const wchar_t text[2] = {static_cast<wchar_t>(c.glyph), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, attributes, 0, nullptr);
  mvwadd_wch(stdscr, c.row, c.column, &glyph);  // ERR in the bottom right corner, yet drawn
}

// Plays one frame record after its tag; false if the file ends inside it.
bool present(std::FILE* in, std::vector<replay_format::cell>& cells) {
  std::uint16_t count = 0;
  if (std::fread(&count, sizeof count, 1, in) != 1)
    return false;
  cells.resize(count);
  std::int8_t cursor[2];
  if (std::fread(cells.data(), sizeof(replay_format::cell), count, in) != count ||
      std::fread(cursor, 1, 2, in) != 2)
    return false;
  for (const replay_format::cell& c : cells)
    draw(c);
  if (cursor[0] >= 0) {
    wmove(stdscr, cursor[0], cursor[1]);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ncurses_replay FILE\n", stderr);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  if (!open_terminal()) {
    std::fputs("ncurses_replay: the terminal cannot be opened\n", stderr);
    return 1;
  }
  std::vector<replay_format::cell> cells;
  int status = 0;
  for (int tag; (tag = std::fgetc(in)) != EOF && status == 0;) {
    if (tag == replay_format::frame) {
      if (!present(in, cells))
        status = 1;
    } else if (tag == replay_format::beep) {
      beep();
    } else if (tag == replay_format::read) {
      if (!read_key())
        status = 1;
    } else {
      status = 1;
    }
  }
  endwin();
  std::fclose(in);
  return status;
}
