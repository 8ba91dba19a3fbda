// What the terminal is sent for the screen model: glyph stand-ins, cell looks, the size
// notice and the last picture left on the normal screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "consult/console/screen.hpp"

namespace consult {

// How a code page 437 glyph is drawn where the locale cannot show Unicode: with a letter of
// the terminal's line-drawing set (as the ACS_ names of curses use them: 'q' is ACS_HLINE,
// 'a' ACS_CKBOARD ...), or else with a plain ASCII character. `plain` is always printable ASCII
// and is used whenever `line_drawing` is 0 or the terminal has no such line-drawing glyph.
struct fallback_glyph {
  char line_drawing = 0;
  char plain = ' ';
};

namespace detail {

// Codes 0x00-0x1F, then 0x80-0xFF in rows of 16; a blank in the line-drawing rows means none.
inline constexpr std::string_view control_plain = " oo****o#o#oodd*><|!PS_|^v><L-^v";
inline constexpr std::string_view control_line_drawing = "    `  ~        +,      -.+,  -.";
inline constexpr std::array<std::string_view, 8> high_plain{
    "CueaaaaceeeiiiAA", "EaAooouu?OUcL$Pf", "aiou~~ao?--%%!<>", "###|++++++|+++++",
    "++++-++++++++=++", "+++++++++++#####", "aBGpSsutFOOd8fe^", "=+><()/~o..v^2# ",
};
inline constexpr std::array<std::string_view, 8> high_line_drawing{
    "                ", "            }   ", "                ", "aaaxuuukkuxkjjjk",
    "mvwtqnttmlvwtqnv", "vwwmmllnnjl00000", "   {            ", " gzy    f~~     ",
};
inline constexpr char delete_plain = '^';  // 0x7F, a house

constexpr std::array<fallback_glyph, 256> make_fallback_glyphs() {
  std::array<fallback_glyph, 256> table{};
  for (std::size_t code = 0; code < 0x20; ++code) {
    const char letter = control_line_drawing[code];
    table[code] = {letter == ' ' ? '\0' : letter, control_plain[code]};
  }
  for (std::size_t code = 0x20; code < 0x7F; ++code)
    table[code] = {0, static_cast<char>(code)};
  table[0x7F] = {0, delete_plain};
  for (std::size_t code = 0x80; code < 0x100; ++code) {
    const char letter = high_line_drawing[(code - 0x80) / 16][code % 16];
    table[code] = {letter == ' ' ? '\0' : letter, high_plain[(code - 0x80) / 16][code % 16]};
  }
  return table;
}

constexpr bool fallback_rows_sound() {
  if (control_plain.size() != 0x20 || control_line_drawing.size() != 0x20)
    return false;
  for (std::size_t i = 0; i < high_plain.size(); ++i)
    if (high_plain[i].size() != 16 || high_line_drawing[i].size() != 16)
      return false;
  return true;
}
static_assert(fallback_rows_sound(), "a row of the fallback glyph table has the wrong length");

}  // namespace detail

inline constexpr std::array<fallback_glyph, 256> fallback_glyphs = detail::make_fallback_glyphs();

// The letters that name line-drawing glyphs in curses' acs_map.
inline constexpr std::string_view line_drawing_letters = "`afgjklmnopqrstuvwxyz{|}~,+-.0";

constexpr bool fallback_glyphs_sound() {
  for (std::size_t code = 0; code < fallback_glyphs.size(); ++code) {
    const fallback_glyph g = fallback_glyphs[code];
    if (g.plain < 0x20 || g.plain > 0x7E)
      return false;  // nothing but printable ASCII may reach the terminal
    if (g.line_drawing != 0 && line_drawing_letters.find(g.line_drawing) == std::string_view::npos)
      return false;
    if (code >= 0x20 && code < 0x7F && (g.plain != static_cast<char>(code) || g.line_drawing))
      return false;  // ASCII shows as itself
    // An echoed key that is no answer must not look like one: ÿ, ñ and the rest may not stand
    // in as y or n.
    if (code >= 0x80 && std::string_view("ynYN").find(g.plain) != std::string_view::npos)
      return false;
  }
  // The frame of every window and the shades of the credits blocks are line drawing.
  for (int code : {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xB0, 0xB1, 0xB2})
    if (fallback_glyphs[static_cast<std::size_t>(code)].line_drawing == 0)
      return false;
  return fallback_glyphs[0].plain == ' ';
}
static_assert(fallback_glyphs_sound(), "the fallback glyph table is unsound");

// How a cell's PC attribute looks on a terminal that keeps its own default colours: the
// intensity bit shows bold, dark text on a lit background shows reversed, and light grey on
// black (attribute 7) is the terminal's normal text.
struct cell_style {
  bool bold = false;
  bool reverse = false;
  friend constexpr bool operator==(const cell_style&, const cell_style&) = default;
};

constexpr cell_style style_of(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  return {(foreground & 0x08) != 0, background != 0 && (foreground & 0x07) == 0};
}
static_assert(style_of(attribute_normal) == cell_style{});

// The notice shown instead of the screen while the terminal is smaller than 80x25: its words
// wrapped to `columns` (a longer word is cut) and cut to `rows` lines.
std::vector<std::string> size_notice(int columns, int rows);

// A terminfo string without its padding delays ("$<5>", "$<2*/>"): the bytes to send when the
// string goes out other than through curses, from a signal handler for one.
std::string without_padding(std::string_view capability);

// What the terminal offers for writing the last picture onto its normal screen.
struct normal_screen_controls {
  bool utf8 = true;                  // glyphs as UTF-8; else `fallback_glyphs`
  std::string clear_to_end_of_line;  // empty: the trailing blanks are written instead
  std::string enter_line_drawing;    // empty: the terminal has no line-drawing set
  std::string exit_line_drawing;
  // For each line-drawing letter: the character that stands for it, and whether it is to be
  // sent in the line-drawing set (else as plain text); 0: use the glyph's plain stand-in.
  struct line_drawing_char {
    char sent = 0;
    bool alternate = false;
  };
  std::array<line_drawing_char, 128> line_drawing{};
  std::function<std::string(int)> move_up;     // moves up by n > 0 rows
  std::function<std::string(int)> move_right;  // moves right by n > 0 columns
  // Automatic margins that wrap as soon as the last column is written (am without xenl): the
  // cursor is then at the start of the next row already, and on the bottom row of the screen
  // the wrap would scroll the picture. The last cell of the last row then goes in with the
  // margins off, or else written one column early and pushed on by inserting the cell before
  // it; with neither, it stays blank.
  bool wraps_at_once = false;
  std::string auto_margins_off;  // rmam
  std::string auto_margins_on;   // smam
  std::string insert_cell;       // ich1, or ich with 1
  std::string move_left;         // cub1
};

// The bytes that write the whole picture from where the normal screen's cursor stands, row by
// row (trailing blanks cleared rather than written), and then bring the cursor back to
// `cursor` within it, so that whatever runs next writes on from the place where the key was
// read.
std::string last_screen_bytes(const screen_image& s, screen_position cursor,
                              const normal_screen_controls& controls);

}  // namespace consult
