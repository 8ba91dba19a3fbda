// The emulated terminal: libvterm's screen with the alternate screen on, as an xterm has it,
// and a copy of its characters kept up to date from the cells it reports damaged.
#include "emulated_terminal.hpp"

#include <vterm.h>

#include <stdexcept>

#include "consult/console/cp437.hpp"

namespace bench {

namespace {

constexpr std::size_t unknown_kept = 16;

std::string arguments_text(const long arguments[], int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      text += ';';
    if (!CSI_ARG_IS_MISSING(arguments[i]))
      text += std::to_string(CSI_ARG(arguments[i]));
  }
  return text;
}

}  // namespace

struct emulated_terminal::callbacks {
  static emulated_terminal& of(void* user) { return *static_cast<emulated_terminal*>(user); }

  static int damage(VTermRect r, void* user) {
    of(user).copy_cells(r.start_row, r.end_row, r.start_col, r.end_col);
    return 1;
  }
  static int settermprop(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE)
      of(user).cursor_visible_ = value->boolean != 0;
    return 1;
  }

  // What the emulator leaves to its user: sequences that no layer of it recognised.
  static int control(unsigned char code, void* user) {
    of(user).note_unknown("control " + std::to_string(code));
    return 1;
  }
  static int csi(const char* leader, const long arguments[], int count, const char* intermediate,
                 char command, void* user) {
    if (command == 't')
      return 1;  // window operations (ncurses saves and restores the title): no cells change
    of(user).note_unknown("CSI " + std::string(leader ? leader : "") +
                          arguments_text(arguments, count) +
                          std::string(intermediate ? intermediate : "") + command);
    return 1;
  }
  static int osc(const char* command, std::size_t length, void* user) {
    of(user).note_unknown("OSC " + std::string(command, length));
    return 1;
  }
  static int dcs(const char* command, std::size_t length, void* user) {
    of(user).note_unknown("DCS " + std::string(command, length));
    return 1;
  }

  // Answers to the terminal's queries go nowhere: the programs ask none on this terminal.
  static void output(const char*, std::size_t, void*) {}

  // The tables libvterm keeps pointers to. Scrolls come as damage to the rows they move: with
  // no moverect callback, libvterm reports them so.
  static constexpr VTermScreenCallbacks screen = [] {
    VTermScreenCallbacks c{};
    c.damage = damage;
    c.settermprop = settermprop;
    return c;
  }();
  static constexpr VTermParserCallbacks unrecognised = [] {
    VTermParserCallbacks c{};
    c.control = control;
    c.csi = csi;
    c.osc = osc;
    c.dcs = dcs;
    return c;
  }();
};

emulated_terminal::emulated_terminal(int rows, int columns)
    : columns_(columns),
      terminal_(vterm_new(rows, columns)),
      cells_(static_cast<std::size_t>(rows * columns), U' ') {
  if (terminal_ == nullptr)
    throw std::runtime_error("libvterm made no terminal");
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, callbacks::output, nullptr);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen_, &callbacks::screen, this);
  vterm_screen_set_unrecognised_fallbacks(screen_, &callbacks::unrecognised, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

emulated_terminal::~emulated_terminal() {
  vterm_free(terminal_);
}

void emulated_terminal::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

int emulated_terminal::cursor_row() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &at);
  return at.row;
}

int emulated_terminal::cursor_column() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &at);
  return at.col;
}

void emulated_terminal::copy_cells(int first_row, int end_row, int first_column, int end_column) {
  VTermScreenCell cell{};
  for (int row = first_row; row < end_row; ++row) {
    for (int column = first_column; column < end_column; ++column) {
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      // An empty cell holds no character; a combining mark after the first is not kept.
      cells_[static_cast<std::size_t>(row * columns_ + column)] =
          cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    }
  }
}

void emulated_terminal::note_unknown(std::string what) {
  if (unknown_.size() < unknown_kept)
    unknown_.push_back(std::move(what));
}

std::string emulated_terminal::row_text(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column)
    consult::append_utf8(text, at(row, column));
  return text;
}

}  // namespace bench
