// Code page 437 glyphs as Unicode code points, and their encoding as UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace consult {

// The Unicode character of each code page 437 code as the screen shows it. Code 0 shows as a
// blank; codes 1 to 31 and 127 show their graphic glyphs, not control functions.
extern const std::array<char32_t, 256> cp437_glyphs;

// Appends the UTF-8 encoding of `c` to `out`.
void append_utf8(std::string& out, char32_t c);

// The code page 437 code whose glyph is `c`, if any; used to take a typed non-ASCII character
// as a key. Code points below 128 map to themselves.
std::optional<std::uint8_t> cp437_code_of(char32_t c);

}  // namespace consult
