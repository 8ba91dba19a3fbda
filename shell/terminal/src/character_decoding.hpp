// Bytes to characters in the locale's character set: UTF-8, the legacy multibyte sets by the C
// library's rules, and the sets of one byte a character by their table. What the decoder's other
// parts need of it: where a character ends, and which character it is. Inline, since every
// key's bytes pass through here: a call into another file makes a typed key take nearly a
// third longer. The multibyte sets' own reading, `locale_characters`, is in
// character_decoding.cpp.
#pragma once

#include <algorithm>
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

// The length that a lead byte claims for its character, valid or not; 0 for a byte that
// claims none (a continuation byte, FE, FF).
inline std::size_t claimed_length(unsigned char lead) {
  if (lead >= 0xC0 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF7)
    return 4;
  if (lead >= 0xF8 && lead <= 0xFB)
    return 5;
  if (lead >= 0xFC && lead <= 0xFD)
    return 6;
  return 0;
}

// UTF-8 as RFC 3629 has it: no overlong form, no surrogate, nothing beyond U+10FFFF. A broken
// character takes its lead byte and the continuation bytes behind it up to the length the lead
// claims, never a byte that is no continuation, which may start the next key. A run of stray
// continuation bytes is left to the caller.
inline character_read read_utf8(std::string_view bytes, bool more_may_come) {
  const unsigned char lead = byte_at(bytes, 0);
  if (lead < 0x80)
    return {character_read::kind::character, 1, lead};
  const std::size_t length = claimed_length(lead);
  if (length == 0)
    return {character_read::kind::undecodable, 1, 0};
  // The lead bytes of valid characters, and the range of their first continuation byte that
  // keeps them short, outside the surrogates and within U+10FFFF.
  bool valid = (lead >= 0xC2 && lead <= 0xF4);
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  char32_t value = lead & (0x7Fu >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= bytes.size())
      return more_may_come ? character_read{character_read::kind::incomplete, at, 0}
                           : character_read{character_read::kind::undecodable, at, 0};
    const unsigned char next = byte_at(bytes, at);
    if (!is_continuation(next))
      return {character_read::kind::undecodable, at, 0};
    if (at == 1 && (next < low || next > high))
      valid = false;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (!valid)
    return {character_read::kind::undecodable, length, 0};
  return {character_read::kind::character, length, value};
}

inline character_read read_locale_character(std::string_view bytes, bool more_may_come,
                                            const locale_characters& set) {
  const locale_characters::read_result r = set.read(bytes);
  switch (r.what) {
    case locale_characters::read_result::kind::character:
      return {character_read::kind::character, r.length, r.value};
    case locale_characters::read_result::kind::incomplete:
      if (more_may_come)
        return {character_read::kind::incomplete, r.length, 0};
      break;
    case locale_characters::read_result::kind::broken:
      break;
  }
  return {character_read::kind::undecodable, r.length, 0};
}

// The character at the start of `bytes` (not empty), in UTF-8 or the locale's own set: by its
// table in a locale of one byte a character, by the C library's rules in a multibyte one (bytes
// below 0x80 are ASCII in every locale). A character of the locale's multibyte set that is
// broken (see `locale_characters::read`) is undecodable, and so is a lead byte cut off when no
// more may come.
inline character_read read_character(std::string_view bytes, bool more_may_come,
                                     const input_setup& setup) {
  const unsigned char first = byte_at(bytes, 0);
  if (!setup.utf8 && setup.multibyte && first >= 0x80)
    return read_locale_character(bytes, more_may_come, *setup.multibyte);
  if (!setup.utf8 && first >= 0x80)
    if (const char32_t c = setup.upper_half[first - 0x80u]; c != 0)
      return {character_read::kind::character, 1, c};
  return read_utf8(bytes, more_may_come);
}

// The bytes of the character that begins at `at` inside a control string, which no
// terminator can be part of: the whole of a character of the locale's multibyte set, and,
// where high bytes are read as UTF-8 (UTF-8 and the C locale), a lead byte with the
// continuation bytes behind it up to the length it claims, so that the 9C inside the UTF-8
// text of a title (\u2713 is E2 9C 93) does not end the string. At most up to the end of
// `bytes`.
inline std::size_t character_span(std::string_view bytes, std::size_t at,
                                  const input_setup& setup) {
  const unsigned char c = byte_at(bytes, at);
  if (c < 0x80)
    return 1;
  if (!setup.utf8 && setup.multibyte)
    return std::max<std::size_t>(1, setup.multibyte->read(bytes.substr(at)).length);
  if (!setup.utf8 && setup.upper_half[c - 0x80u] != 0)
    return 1;
  const std::size_t claimed = claimed_length(c);
  std::size_t length = 1;
  while (length < claimed && at + length < bytes.size() &&
         is_continuation(byte_at(bytes, at + length)))
    ++length;
  return length;
}

}  // namespace consult::key_decoding
