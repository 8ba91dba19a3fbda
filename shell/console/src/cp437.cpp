// The code page 437 glyph table and the UTF-8 encoder the screen text and terminal use.
#include "consult/console/cp437.hpp"

#include <cstddef>
#include <string_view>

namespace consult {

namespace {

// The glyphs in rows of 16 codes, 0x00 to 0xFF: 0x00 shows as a blank, 0x01-0x1F and 0x7F as
// their graphic glyphs, and 0xFF (a no-break space) is written as its escape, since it looks
// like a blank.
constexpr std::array<std::u32string_view, 16> glyph_rows{
    // clang-format off
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",  // 0x00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  // 0x10
    U" !\"#$%&'()*+,-./",  // 0x20
    U"0123456789:;<=>?",  // 0x30
    U"@ABCDEFGHIJKLMNO",  // 0x40
    U"PQRSTUVWXYZ[\\]^_",  // 0x50
    U"`abcdefghijklmno",  // 0x60
    U"pqrstuvwxyz{|}~⌂",  // 0x70
    U"ÇüéâäàåçêëèïîìÄÅ",  // 0x80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  // 0x90
    U"áíóúñÑªº¿⌐¬½¼¡«»",  // 0xA0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",  // 0xB0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",  // 0xC0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  // 0xD0
    U"αßΓπΣσµτΦΘΩδ∞φε∩",  // 0xE0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // 0xF0
    // clang-format on
};

constexpr std::array<char32_t, 256> glyphs_from_rows() {
  std::array<char32_t, 256> glyphs{};
  for (std::size_t row = 0; row < glyph_rows.size(); ++row)
    for (std::size_t column = 0; column < 16; ++column)
      glyphs[row * 16 + column] = glyph_rows[row][column];
  return glyphs;
}

constexpr bool glyph_rows_sound() {
  for (std::u32string_view row : glyph_rows)
    if (row.size() != 16)
      return false;
  return true;
}
static_assert(glyph_rows_sound(), "a row of the code page 437 table has not 16 glyphs");

}  // namespace

const std::array<char32_t, 256> cp437_glyphs = glyphs_from_rows();

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<std::uint8_t> cp437_code_of(char32_t c) {
  if (c < 0x80)
    return static_cast<std::uint8_t>(c);
  for (int code = 0x80; code < 0x100; ++code)
    if (cp437_glyphs[code] == c)
      return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

}  // namespace consult
