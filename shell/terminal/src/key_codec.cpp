// Key decoding: the first byte says what is read, a character or a sequence, and Escape joins
// them (Alt with a key, Escape alone before a report); a character's key code.
#include "consult/terminal/key_codec.hpp"

#include <algorithm>
#include <optional>

#include "character_decoding.hpp"
#include "consult/console/cp437.hpp"
#include "sequence_reading.hpp"

namespace consult {

namespace key_decoding {

namespace {

constexpr std::uint8_t code_escape = 27;

// The start of a character, whose rest may take longer to come than a sequence's.
constexpr decoded_input incomplete_character{decoded_input::kind::incomplete, 0, 0, false, true};

// ---- characters as keys ----

// The length of a run of stray continuation bytes at the start of `bytes` (up to the longest
// sequence), stopping before a C1 control that opens a sequence.
std::size_t stray_run_length(std::string_view bytes, const input_setup& setup) {
  const std::size_t end = std::min(bytes.size(), longest_sequence);
  std::size_t at = 1;
  while (at < end && is_continuation(byte_at(bytes, at)) && !opens_raw(byte_at(bytes, at), setup))
    ++at;
  return at;
}

// A character, or the bytes of a broken one, as one key.
//
// A character is one key, its code as `decode_character` gives it; a broken character of the
// locale's multibyte set is one key of code 0, and so is a lead byte cut off when no more may
// come. Bytes that are no character in UTF-8 are one key of code 0 for a lead byte with the
// continuation bytes that follow it, up to the length its form claims (2 for C0 to DF, 3 for E0
// to EF, 4 for F0 to F7, 5 for F8 to FB, 6 for FC and FD), whether the character is overlong, a
// surrogate or beyond U+10FFFF; a byte that is no continuation ends it and begins the next key;
// FE and FF are a key each, and so is a run of continuation bytes that follow no lead byte.
decoded_input character_key(std::string_view bytes, bool more_may_come, const input_setup& setup,
                            decoding_state& state) {
  const character_read c = read_character(bytes, more_may_come, setup);
  switch (c.what) {
    case character_read::kind::incomplete:
      return incomplete_character;
    case character_read::kind::undecodable:
      if (!setup.multibyte && is_continuation(byte_at(bytes, 0))) {
        const std::size_t run = stray_run_length(bytes, setup);
        if (run == longest_sequence)
          return cut_at_longest(key(run, no_character), inside::broken_utf8, state);
        if (run == bytes.size() && more_may_come)
          return incomplete;
        return key(run, no_character);
      }
      return key(c.length, no_character);
    case character_read::kind::character:
      break;
  }
  return key(c.length, decode_character(c.value));
}

// ---- escape ----

// The longest key of the terminal description that `bytes` starts with, and whether `bytes`
// could still grow into a longer one.
struct named_match {
  std::size_t length = 0;
  std::uint8_t code = 0;
  bool longer_possible = false;
};

named_match match_named(std::string_view bytes, const input_setup& setup) {
  named_match m;
  for (const named_key& k : setup.keys) {
    if (bytes.starts_with(k.bytes)) {
      if (k.bytes.size() > m.length) {
        m.length = k.bytes.size();
        m.code = k.code;
      }
    } else if (std::string_view(k.bytes).starts_with(bytes)) {
      m.longer_possible = true;
    }
  }
  return m;
}

decoded_input fresh_input(std::string_view bytes, bool more_may_come, const input_setup& setup,
                          decoding_state& state);

// What begins with Escape:
// - a function or cursor key: 0, or the code of the character it stands for, as keypad Enter
//   13. The terminal description's own keys come first, before any other form: under cons25
//   F1 is ESC [ M, so those three bytes are F1 there and what follows them stays keys, even
//   where a mouse report would also fit;
// - Alt with a key, or an escape sequence that the description does not name: 0;
// - Escape alone: 27;
// - VT52's identify reply, ESC / Z, a report (ESC / alone, or before anything else, is Alt-/).
// Escape right before a sequence's opener, in its Escape form or as a C1 control, is Escape
// alone when a report follows.
decoded_input escape_input(std::string_view bytes, bool more_may_come, const input_setup& setup,
                           decoding_state& state) {
  const named_match named = match_named(bytes, setup);
  if (named.longer_possible && more_may_come)
    return incomplete;
  if (named.length > 0)
    return key(named.length, named.code);
  if (bytes.size() == 1)
    return more_may_come ? incomplete : key(1, code_escape);

  const unsigned char second = byte_at(bytes, 1);
  if (const opens what = opened_by_escape(second); what != opens::nothing)
    return sequence(what, bytes, 2, more_may_come, setup, state);
  const c1_control c1 = second >= 0x80 ? c1_at(bytes.substr(1), setup) : c1_control{};
  const bool c1_opener = c1.length != 0 && opened_by(c1.value) != opens::nothing;
  if (second == escape || c1_opener) {
    // Alt with a key that itself sends a sequence, or Alt with Escape; before a report or a
    // string, Escape alone.
    if (second == escape && bytes.size() == 2)
      return more_may_come ? incomplete : key(2, no_character);
    if (second == escape && opened_by_escape(byte_at(bytes, 2)) == opens::nothing)
      return key(2, no_character);
    const decoded_input inner = fresh_input(bytes.substr(1), more_may_come, setup, state);
    switch (inner.what) {
      case decoded_input::kind::incomplete:
        return incomplete;
      case decoded_input::kind::report:
        state.rest = inside::nothing;
        return key(1, code_escape);
      case decoded_input::kind::key:
        break;
    }
    return key(inner.length + 1, no_character);
  }
  if (second == '/') {
    // VT52's reply to identify (ESC / Z), or else Alt-/.
    if (bytes.size() == 2)
      return more_may_come ? incomplete : key(2, no_character);
    return byte_at(bytes, 2) == 'Z' ? report(3) : key(2, no_character);
  }
  // Alt with a character, or with the bytes of a broken one: one key, which no answer is.
  const decoded_input alt = character_key(bytes.substr(1), more_may_come, setup, state);
  if (alt.what == decoded_input::kind::incomplete)
    return incomplete;
  return key(alt.length + 1, no_character);
}

// What the first byte begins: something opened by Escape, a sequence opened by a C1 control,
// or else a character.
decoded_input fresh_input(std::string_view bytes, bool more_may_come, const input_setup& setup,
                          decoding_state& state) {
  if (byte_at(bytes, 0) == escape)
    return escape_input(bytes, more_may_come, setup, state);
  if (byte_at(bytes, 0) >= 0x80) {
    if (const c1_control c1 = c1_at(bytes, setup); c1.length != 0)
      if (const opens what = opened_by(c1.value); what != opens::nothing)
        return sequence(what, bytes, c1.length, more_may_come, setup, state);
  }
  return character_key(bytes, more_may_come, setup, state);
}

}  // namespace

}  // namespace key_decoding

using key_decoding::ascii_delete;
using key_decoding::code_backspace;
using key_decoding::fresh_input;
using key_decoding::inside;
using key_decoding::no_character;
using key_decoding::rest_of_long_sequence;

std::uint8_t decode_character(char32_t c) {
  if (c == ascii_delete)
    return code_backspace;
  return cp437_code_of(c).value_or(no_character);
}

decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup,
                           decoding_state& state) {
  if (state.rest != inside::nothing)
    if (const std::optional<decoded_input> rest =
            rest_of_long_sequence(bytes, more_may_come, setup, state))
      return *rest;
  return fresh_input(bytes, more_may_come, setup, state);
}

decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup) {
  decoding_state state;
  return decode_input(bytes, more_may_come, setup, state);
}

}  // namespace consult
