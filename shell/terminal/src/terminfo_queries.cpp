// The terminal description's capabilities, as the takeover and the give-back ask for them.
#include "terminfo_queries.hpp"

// Before term.h, whose capability macros (columns, lines ...) would rewrite its names.
#include "consult/terminal/output_codec.hpp"

#include <curses.h>
#include <term.h>

namespace consult::takeover {

bool is_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

std::string terminfo_string(string_capability name) {
  const char* value = platform::string_of(name);
  return is_string(value) ? without_padding(value) : std::string{};
}

std::string terminfo_string(string_capability name, int parameter) {
  const char* value = platform::string_of(name);
  if (!is_string(value))
    return {};
  const char* expanded = tiparm(value, parameter);
  return expanded ? without_padding(expanded) : std::string{};
}

bool terminfo_flag(flag_capability name) {
  return platform::flag_of(name) > 0;
}

// A move by `count` with the parameterised capability, or else by repeating the single step.
std::string repeated_move(string_capability parameterised, string_capability single, int count) {
  if (std::string move = terminfo_string(parameterised, count); !move.empty())
    return move;
  const std::string step = terminfo_string(single);
  std::string move;
  for (int i = 0; i < count; ++i)
    move += step;
  return move;
}

std::string shell_looks() {
  return terminfo_string(string_capability::sgr0) + terminfo_string(string_capability::cnorm) +
         terminfo_string(string_capability::rmkx) + terminfo_string(string_capability::rmcup);
}

bool wraps_at_once_at_last_column() {
  return terminfo_flag(flag_capability::am) && !terminfo_flag(flag_capability::xenl);
}

// What sets the scroll region to all `rows` of the terminal: curses sets it to the rows it is
// told, fewer than the terminal's on a taller window, and never gives it back. A change of the
// region may move the cursor, so it is put back where curses has it.
std::string whole_terminal_region(int rows, std::optional<screen_position> cursor) {
  std::string bytes;
  const char* region = platform::string_of(string_capability::csr);
  if (!is_string(region) || rows <= 0)
    return bytes;
  if (const char* expanded = tiparm(region, 0, rows - 1))
    bytes = without_padding(expanded);
  const char* move = platform::string_of(string_capability::cup);
  if (cursor && is_string(move))
    if (const char* expanded = tiparm(move, cursor->row, cursor->column))
      bytes += without_padding(expanded);
  return bytes;
}

}  // namespace consult::takeover
