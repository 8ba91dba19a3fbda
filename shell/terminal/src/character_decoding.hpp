// Bytes to characters in the locale's character set: UTF-8, the legacy multibyte sets by the C
// library's rules, and the sets of one byte a character by their table. What the decoder's other
// parts need of it: where a character ends, and which character it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "consult/terminal/key_codec.hpp"

namespace consult::key_decoding {

inline unsigned char byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

inline bool is_continuation(unsigned char c) {
  return c >= 0x80 && c <= 0xBF;
}

// One character at the start of some bytes.
struct character_read {
  enum class kind { incomplete, character, undecodable } what;
  std::size_t length;  // for undecodable: the bytes that belong to the broken character
  char32_t value;
};

// The character at the start of `bytes` (not empty), in UTF-8 or the locale's own set: by its
// table in a locale of one byte a character, by the C library's rules in a multibyte one (bytes
// below 0x80 are ASCII in every locale). A character of the locale's multibyte set that is
// broken (see `locale_characters::read`) is undecodable, and so is a lead byte cut off when no
// more may come.
character_read read_character(std::string_view bytes, bool more_may_come, const input_setup& setup);

// The bytes of the character that begins at `at` inside a control string, which no
// terminator can be part of: the whole of a character of the locale's multibyte set, and,
// where high bytes are read as UTF-8 (UTF-8 and the C locale), a lead byte with the
// continuation bytes behind it up to the length it claims, so that the 9C inside the UTF-8
// text of a title (\u2713 is E2 9C 93) does not end the string. At most up to the end of
// `bytes`.
std::size_t character_span(std::string_view bytes, std::size_t at, const input_setup& setup);

}  // namespace consult::key_decoding
