// The screen model's text form, as tests and tools read it.
#include "consult/console/screen_text.hpp"

#include "consult/console/cp437.hpp"

namespace consult {

std::string row_text(const screen_image& s, int row) {
  std::string out;
  for (int column = 0; column < screen_columns; ++column)
    append_utf8(out, cp437_glyphs[s.at(row, column).code]);
  return out;
}

std::string screen_text(const screen_image& s) {
  std::string out;
  for (int row = 0; row < screen_rows; ++row) {
    out += row_text(s, row);
    out += '\n';
  }
  return out;
}

}  // namespace consult
