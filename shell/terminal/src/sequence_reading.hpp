// Escape sequences, control strings and the terminal's reports, opened by Escape or by a C1
// control: where each ends, and whether it is one key or a report, which is no key at all.
// The C1 controls' tests are inline: every high byte that begins a key passes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "character_decoding.hpp"
#include "consult/terminal/key_codec.hpp"

namespace consult::key_decoding {

constexpr unsigned char escape = 0x1B;
constexpr unsigned char bell = 0x07;
constexpr std::uint8_t code_backspace = 8;
constexpr std::uint8_t no_character = 0;
constexpr char32_t ascii_delete = 127;

using inside = decoding_state::inside;

inline decoded_input key(std::size_t length, std::uint8_t code) {
  return {decoded_input::kind::key, length, code};
}

inline decoded_input report(std::size_t length) {
  return {decoded_input::kind::report, length, 0};
}

constexpr decoded_input incomplete{};

// ---- C1 controls ----

// The C1 controls CSI, SS3, OSC, DCS, APC, PM and SOS open the same sequences as their Escape
// forms: as characters U+0080 to U+009F of the locale (encoded in UTF-8 in a UTF-8 locale, and
// so in the C locale too), and as the raw bytes where a character would begin and such a byte
// cannot begin one: in UTF-8 (a terminal told to send 8-bit controls sends them so even in
// UTF-8 mode), in the C locale, and in a multibyte set where the byte leads no character.

// What an introducer opens.
enum class opens { nothing, control_sequence, single_shift, control_string };

// What the C1 control `c` opens.
inline opens opened_by(char32_t c) {
  switch (c) {
    case 0x9B:  // CSI
      return opens::control_sequence;
    case 0x8F:  // SS3
      return opens::single_shift;
    case 0x9D:  // OSC
    case 0x90:  // DCS
    case 0x9F:  // APC
    case 0x9E:  // PM
    case 0x98:  // SOS
      return opens::control_string;
    default:
      return opens::nothing;
  }
}

// What the byte behind Escape opens, in the Escape form of the openers.
inline opens opened_by_escape(unsigned char second) {
  switch (second) {
    case '[':
      return opens::control_sequence;
    case 'O':
      return opens::single_shift;
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      return opens::control_string;
    default:
      return opens::nothing;
  }
}

// Whether the UTF-8 form of the C1 controls (C2 and the control) stands for them: in UTF-8,
// and in the C locale, which has no character for C2; a locale of its own multibyte set may
// have C2 as the lead byte of one of its characters.
inline bool reads_utf8_c1(const input_setup& setup) {
  return setup.utf8 || (!setup.multibyte && setup.upper_half[0x42] == 0);
}

// A raw byte from 0x80 to 0x9F, where a character would begin, is a C1 control wherever it
// cannot begin one: always in UTF-8 (where it is a continuation byte, as a terminal sending
// 8-bit controls writes it even in UTF-8 mode), in a multibyte set where it is no lead byte,
// and in a locale of one byte a character that has it as a C1 control or has no character for
// it at all (the C locale).
inline bool is_raw_c1(unsigned char b, const input_setup& setup) {
  if (b < 0x80 || b > 0x9F)
    return false;
  if (setup.utf8)
    return true;
  if (setup.multibyte)
    return !setup.multibyte->starts_character(b);
  const char32_t c = setup.upper_half[b - 0x80u];
  return c == 0 || c == b;
}

// A C1 control at the start of `bytes`: what it is and its length, or 0.
struct c1_control {
  char32_t value = 0;
  std::size_t length = 0;
};

inline c1_control c1_at(std::string_view bytes, const input_setup& setup) {
  const unsigned char first = byte_at(bytes, 0);
  if (is_raw_c1(first, setup))
    return {first, 1};
  if (bytes.size() >= 2 && first == 0xC2 && reads_utf8_c1(setup)) {
    const unsigned char second = byte_at(bytes, 1);
    if (second >= 0x80 && second <= 0x9F)
      return {second, 2};
  }
  return {};
}

// A raw C1 control that opens a sequence: it ends a run of broken UTF-8.
inline bool opens_raw(unsigned char b, const input_setup& setup) {
  return is_raw_c1(b, setup) && opened_by(b) != opens::nothing;
}

// ---- what runs past the longest sequence ----

// A step that reached `longest_sequence` without the end of what it reads: `decided` stands for
// the bytes so far, and the rest is passed over from the next step on.
inline decoded_input cut_at_longest(decoded_input decided, inside what, decoding_state& state) {
  state.rest = what;
  return decided;
}

// ---- sequences ----

// What the sequence that `what` opens comes to, its opener taking the first `opener` bytes: a
// control sequence, a single shift or a control string, up to its end (see `longest_sequence`).
decoded_input sequence(opens what, std::string_view bytes, std::size_t opener, bool more_may_come,
                       const input_setup& setup, decoding_state& state);

// The next part of a sequence that ran past the longest sequence: reports up to its end. Empty
// when it has ended before the first byte, which is then read afresh.
std::optional<decoded_input> rest_of_long_sequence(std::string_view bytes, bool more_may_come,
                                                   const input_setup& setup, decoding_state& state);

}  // namespace consult::key_decoding
