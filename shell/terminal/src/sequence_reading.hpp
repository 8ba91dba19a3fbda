// Escape sequences, control strings and the terminal's reports, opened by Escape or by a C1
// control: where each ends, and whether it is one key or a report, which is no key at all.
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

// What the C1 control `c` opens, and what the byte behind Escape opens in its Escape form.
opens opened_by(char32_t c);
opens opened_by_escape(unsigned char second);

// A C1 control at the start of `bytes`: what it is and its length, or 0.
struct c1_control {
  char32_t value = 0;
  std::size_t length = 0;
};

c1_control c1_at(std::string_view bytes, const input_setup& setup);

// A raw C1 control that opens a sequence: it ends a run of broken UTF-8.
bool opens_raw(unsigned char b, const input_setup& setup);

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
