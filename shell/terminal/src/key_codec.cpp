// Key decoding: characters in UTF-8 or the locale's own set, escape sequences, reports.
#include "consult/terminal/key_codec.hpp"

#include <wchar.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <optional>

#include "consult/console/cp437.hpp"

namespace consult {

namespace {

constexpr unsigned char escape = 0x1B;
constexpr unsigned char bell = 0x07;
constexpr std::uint8_t code_escape = 27;
constexpr std::uint8_t code_backspace = 8;
constexpr std::uint8_t no_character = 0;
constexpr char32_t ascii_delete = 127;

using inside = decoding_state::inside;

unsigned char byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool is_continuation(unsigned char c) {
  return c >= 0x80 && c <= 0xBF;
}

decoded_input key(std::size_t length, std::uint8_t code) {
  return {decoded_input::kind::key, length, code};
}

decoded_input report(std::size_t length) {
  return {decoded_input::kind::report, length, 0};
}

// ---- characters ----

// One character at the start of some bytes.
struct character_read {
  enum class kind { incomplete, character, undecodable } what;
  std::size_t length;  // for undecodable: the bytes that belong to the broken character
  char32_t value;
};

constexpr decoded_input incomplete{};
// The start of a character, whose rest may take longer to come than a sequence's.
constexpr decoded_input incomplete_character{decoded_input::kind::incomplete, 0, 0, false, true};

// The length that a lead byte claims for its character, valid or not; 0 for a byte that
// claims none (a continuation byte, FE, FF).
std::size_t claimed_length(unsigned char lead) {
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
character_read read_utf8(std::string_view bytes, bool more_may_come) {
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

character_read read_locale_character(std::string_view bytes, bool more_may_come,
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

character_read read_character(std::string_view bytes, bool more_may_come,
                              const input_setup& setup) {
  const unsigned char first = byte_at(bytes, 0);
  if (!setup.utf8 && setup.multibyte && first >= 0x80)
    return read_locale_character(bytes, more_may_come, *setup.multibyte);
  if (!setup.utf8 && first >= 0x80)
    if (const char32_t c = setup.upper_half[first - 0x80u]; c != 0)
      return {character_read::kind::character, 1, c};
  return read_utf8(bytes, more_may_come);
}

// ---- C1 controls ----

// What an introducer opens.
enum class opens { nothing, control_sequence, single_shift, control_string };

opens opened_by(char32_t c) {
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

opens opened_by_escape(unsigned char second) {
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
bool reads_utf8_c1(const input_setup& setup) {
  return setup.utf8 || (!setup.multibyte && setup.upper_half[0x42] == 0);
}

// A raw byte from 0x80 to 0x9F, where a character would begin, is a C1 control wherever it
// cannot begin one: always in UTF-8 (where it is a continuation byte, as a terminal sending
// 8-bit controls writes it even in UTF-8 mode), in a multibyte set where it is no lead byte,
// and in a locale of one byte a character that has it as a C1 control or has no character for
// it at all (the C locale).
bool is_raw_c1(unsigned char b, const input_setup& setup) {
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

c1_control c1_at(std::string_view bytes, const input_setup& setup) {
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
bool opens_raw(unsigned char b, const input_setup& setup) {
  return is_raw_c1(b, setup) && opened_by(b) != opens::nothing;
}

// ---- what runs past the longest sequence ----

// A step that reached `longest_sequence` without the end of what it reads: `decided` stands for
// the bytes so far, and the rest is passed over from the next step on.
decoded_input cut_at_longest(decoded_input decided, inside what, decoding_state& state) {
  state.rest = what;
  return decided;
}

// The length of a string terminator at `at` (ESC \, BEL, or ST as a C1 control), or 0;
// `cut_off` set where the bytes end in what may be the start of one.
std::size_t string_terminator_length(std::string_view bytes, std::size_t at,
                                     const input_setup& setup, bool& cut_off) {
  const unsigned char c = byte_at(bytes, at);
  if (c == bell)
    return 1;
  if (c == escape) {
    if (at + 1 >= bytes.size()) {
      cut_off = true;
      return 0;
    }
    return byte_at(bytes, at + 1) == '\\' ? 2 : 0;
  }
  if (c >= 0x80) {
    if (c == 0xC2 && at + 1 >= bytes.size() && reads_utf8_c1(setup)) {
      cut_off = true;
      return 0;
    }
    const c1_control st = c1_at(bytes.substr(at), setup);
    if (st.value == 0x9C)
      return st.length;
  }
  return 0;
}

// The bytes of the character that begins at `at` inside a control string, which no
// terminator can be part of: the whole of a character of the locale's multibyte set, and,
// where high bytes are read as UTF-8 (UTF-8 and the C locale), a lead byte with the
// continuation bytes behind it up to the length it claims, so that the 9C inside the UTF-8
// text of a title (\u2713 is E2 9C 93) does not end the string. At most up to the end of
// `bytes`.
std::size_t character_span(std::string_view bytes, std::size_t at, const input_setup& setup) {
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

// ---- control sequences ----

bool is_parameter_or_intermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x3F;
}

bool is_final(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

bool is_private_marker(char c) {
  return c >= '<' && c <= '?';
}

// The numbers of a parameter string such as "121:89;6;89": fields split by ';', each of
// sub-parameters split by ':'. An empty sub-parameter is absent (-1). Empty when the string
// holds anything but digits and separators, or more than `fields` fields.
struct parameters {
  static constexpr std::size_t fields = 3;
  static constexpr std::size_t parts = 3;
  std::array<std::array<long, parts>, fields> value{};
  std::size_t count = 0;
  bool valid = false;

  long at(std::size_t field, std::size_t part = 0) const {
    return field < count ? value[field][part] : -1;
  }
};

parameters parse_parameters(std::string_view text) {
  parameters p;
  for (auto& field : p.value)
    field.fill(-1);
  std::size_t field = 0;
  std::size_t part = 0;
  for (char c : text) {
    if (c == ';') {
      if (++field >= parameters::fields)
        return p;
      part = 0;
    } else if (c == ':') {
      if (++part >= parameters::parts)
        return p;
    } else if (c >= '0' && c <= '9') {
      long& v = p.value[field][part];
      v = std::min(0x7FFFFFFFL, (v < 0 ? 0 : v) * 10 + (c - '0'));
    } else {
      return p;
    }
  }
  p.count = text.empty() ? 0 : field + 1;
  p.valid = true;
  return p;
}

// The modifier bits of the protocols: the parameter is one more than their sum.
constexpr unsigned shift_bit = 1;
constexpr unsigned alt_bit = 2;
constexpr unsigned ctrl_bit = 4;
constexpr unsigned caps_lock_bit = 64;
constexpr unsigned other_modifier_bits = 8 | 16 | 32;  // Super, Hyper, Meta

// kitty's codes for keys that have no character, in Unicode's private use area.
constexpr char32_t first_functional_key = 57344;
constexpr char32_t last_functional_key = 63743;
constexpr char32_t keypad_0 = 57399;

// The character that a keypad key of kitty's protocol stands for, or 0.
char32_t keypad_character(char32_t code) {
  constexpr std::string_view keypad = "0123456789./*-+\r=,";  // from keypad 0 on, in order
  if (code < keypad_0 || code >= keypad_0 + keypad.size())
    return 0;
  return static_cast<unsigned char>(keypad[code - keypad_0]);
}

// Keys that kitty reports alone only when asked to report every key: the modifiers and locks
// (caps, scroll and num lock; left and right shift, control, alt, super, hyper, meta, ISO
// level 3 and 5 shift). Pressed alone, they are no key press in the terminal's usual way.
bool is_modifier_key(char32_t code) {
  return (code >= 57358 && code <= 57360) || (code >= 57441 && code <= 57454);
}

// The key that a protocol-encoded press stands for. `code` is the key's character (kitty: the
// unshifted key; xterm: the character as typed), `modifier_parameter` one more than the bits,
// `shifted` and `text` what kitty adds when asked (else negative), `release` a key let go.
decoded_input protocol_key(std::size_t length, long code, long modifier_parameter, long shifted,
                           long text, bool shift_applied, bool release) {
  if (code < 0 || code > 0x10FFFF)
    return key(length, no_character);
  auto c = static_cast<char32_t>(code);
  if (release || is_modifier_key(c))
    return report(length);
  const unsigned bits = modifier_parameter > 1 && modifier_parameter <= 256
                            ? static_cast<unsigned>(modifier_parameter - 1)
                            : 0;
  decoded_input k = key(length, no_character);
  k.encoded = true;
  if (const char32_t keypad = keypad_character(c); keypad != 0)
    c = keypad;
  else if (c >= first_functional_key && c <= last_functional_key)
    return k;
  if ((bits & (alt_bit | other_modifier_bits)) != 0)
    return k;
  if ((bits & ctrl_bit) != 0) {
    if (c >= 'a' && c <= 'z')
      c -= 0x20;
    if (c == '?')
      k.code = code_backspace;  // Ctrl-? is DEL, the Backspace key
    else if (c == ' ' || (c >= '@' && c <= '_'))
      k.code = static_cast<std::uint8_t>(c & 0x1Fu);
    return k;
  }
  if (text > 0 && text <= 0x10FFFF) {
    c = static_cast<char32_t>(text);
  } else {
    const bool shift = (bits & shift_bit) != 0 && !shift_applied;
    if (c >= 'a' && c <= 'z') {
      if (shift != ((bits & caps_lock_bit) != 0))
        c -= 0x20;
    } else if (shift) {
      if (shifted > 0 && shifted <= 0x10FFFF)
        c = static_cast<char32_t>(shifted);
      else if (c > ' ' && c != ascii_delete)
        return k;  // which character Shift makes of it depends on the keyboard layout
    }
  }
  k.code = decode_character(c);
  return k;
}

bool has_no_intermediate(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x2F; });
}

// What a whole control sequence comes to: `parameters` lies between the opener and the final.
decoded_input classify_sequence(std::size_t length, std::string_view text, char final) {
  if (!text.empty() && is_private_marker(text.front()))
    return report(length);  // mouse reports in SGR form, replies with a private marker
  const parameters p = parse_parameters(text);
  switch (final) {
    case 'M':  // urxvt mouse report
      return p.valid && p.count == 3 && p.at(0) >= 0 && p.at(1) >= 0 && p.at(2) >= 0
                 ? report(length)
                 : key(length, no_character);
    case 'I':
    case 'O':  // focus in and out
      return text.empty() ? report(length) : key(length, no_character);
    case 'R':  // xterm's F3 with modifiers, or a cursor position
      return p.valid && p.count == 2 && p.at(0) == 1 && p.at(1) >= 2 && p.at(1) <= 16
                 ? key(length, no_character)
                 : report(length);
    case 'n':  // device status
    case 't':  // window reports
      return report(length);
    case 'y':  // a mode report ($), or the displayed extent (")
      return text.ends_with('$') || text.ends_with('"') ? report(length)
                                                        : key(length, no_character);
    case 'w':  // a locator report
      return text.ends_with('&') ? report(length) : key(length, no_character);
    case 'm':  // graphic rendition as xterm reports it; no key ends in m
    case 'x':  // the terminal's parameters (DECREPTPARM); no key ends in x
      return has_no_intermediate(text) ? report(length) : key(length, no_character);
    case 'u':  // kitty: code[:shifted[:base]] ; modifiers[:event] ; text
      if (!p.valid || p.at(0) < 0)
        return key(length, no_character);
      return protocol_key(length, p.at(0), p.at(1), p.at(0, 1), p.at(2), false, p.at(1, 1) == 3);
    case '~':
      if (text == "200" || text == "201")
        return report(length);                                       // start and end of a paste
      if (p.valid && p.count == 3 && p.at(0) == 27 && p.at(2) >= 0)  // xterm's modifyOtherKeys
        return protocol_key(length, p.at(2), p.at(1), -1, -1, true, false);
      return key(length, no_character);
    default:
      return key(length, no_character);
  }
}

// A control sequence whose opener takes `opener` bytes. An X10 mouse report is the letter M
// right behind the opener and three raw bytes. Any byte other than a parameter, intermediate
// or final byte ends a broken sequence before it.
decoded_input control_sequence(std::string_view bytes, std::size_t opener, bool more_may_come,
                               decoding_state& state) {
  if (bytes.size() > opener && byte_at(bytes, opener) == 'M') {
    const std::size_t length = opener + 4;
    if (bytes.size() >= length)
      return report(length);
    return more_may_come ? incomplete : report(bytes.size());
  }
  const std::size_t end = std::min(bytes.size(), longest_sequence);
  const bool is_private = bytes.size() > opener && is_private_marker(bytes[opener]);
  for (std::size_t at = opener; at < end; ++at) {
    const unsigned char c = byte_at(bytes, at);
    if (is_parameter_or_intermediate(c))
      continue;
    if (is_final(c))
      return classify_sequence(at + 1, bytes.substr(opener, at - opener), static_cast<char>(c));
    return is_private ? report(at) : key(at, no_character);  // broken by the byte at `at`
  }
  const decoded_input so_far = is_private ? report(end) : key(end, no_character);
  if (end == longest_sequence)
    return cut_at_longest(so_far, inside::control_sequence, state);
  return more_may_come ? incomplete : so_far;  // cut short: what came is one key
}

// A single shift (SS3): one final byte, but with the same grammar as a control sequence, for
// the terminals that put modifiers in between.
decoded_input single_shift(std::string_view bytes, std::size_t opener, bool more_may_come,
                           decoding_state& state) {
  const std::size_t end = std::min(bytes.size(), longest_sequence);
  for (std::size_t at = opener; at < end; ++at) {
    const unsigned char c = byte_at(bytes, at);
    if (!is_parameter_or_intermediate(c))
      return key(is_final(c) ? at + 1 : at, no_character);
  }
  if (end == longest_sequence)
    return cut_at_longest(key(end, no_character), inside::control_sequence, state);
  return more_may_come ? incomplete : key(end, no_character);
}

// A control string (OSC, DCS, APC, PM, SOS), whose opener takes `opener` bytes.
decoded_input control_string(std::string_view bytes, std::size_t opener, bool more_may_come,
                             const input_setup& setup, decoding_state& state) {
  const std::size_t end = std::min(bytes.size(), longest_sequence);
  std::size_t last = opener;  // where the last character looked at begins
  for (std::size_t at = opener; at < end; at += character_span(bytes, at, setup)) {
    last = at;
    bool cut_off = false;
    if (const std::size_t st = string_terminator_length(bytes, at, setup, cut_off); st != 0)
      return report(at + st);
    if (cut_off && more_may_come)
      return incomplete;
    if (byte_at(bytes, at) == escape && !cut_off)  // the string ends unended before it
      return at == opener ? key(at, no_character) : report(at);
  }
  // Cut before the last character, which may run past the bytes looked at, so that none of
  // its bytes is read on its own as a terminator.
  if (end == longest_sequence)
    return cut_at_longest(report(last), inside::control_string, state);
  if (more_may_come)
    return incomplete;
  // Nothing but the opener: Alt with ] or P or the like, or a lone C1 control.
  return end == opener ? key(end, no_character) : report(end);
}

decoded_input sequence(opens what, std::string_view bytes, std::size_t opener, bool more_may_come,
                       const input_setup& setup, decoding_state& state) {
  switch (what) {
    case opens::control_sequence:
      return control_sequence(bytes, opener, more_may_come, state);
    case opens::single_shift:
      return single_shift(bytes, opener, more_may_come, state);
    case opens::control_string:
      return control_string(bytes, opener, more_may_come, setup, state);
    case opens::nothing:
      break;
  }
  return key(opener, no_character);
}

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

// The next part of a sequence that ran past the longest sequence: reports up to its end. Empty
// when it has ended before the first byte, which is then read afresh.
std::optional<decoded_input> rest_of_long_sequence(std::string_view bytes, bool more_may_come,
                                                   const input_setup& setup,
                                                   decoding_state& state) {
  const std::size_t end = std::min(bytes.size(), longest_sequence);
  std::size_t at = 0;
  std::size_t last = 0;  // where the last character looked at begins
  bool ended = false;
  std::size_t taken = 0;
  for (std::size_t step = 1; at < end && !ended; at += step) {
    const unsigned char c = byte_at(bytes, at);
    last = at;
    step = 1;
    switch (state.rest) {
      case inside::control_sequence:
        if (!is_parameter_or_intermediate(c)) {
          ended = true;
          taken = is_final(c) ? at + 1 : at;
        }
        break;
      case inside::control_string: {
        bool cut_off = false;
        if (const std::size_t st = string_terminator_length(bytes, at, setup, cut_off); st != 0) {
          ended = true;
          taken = at + st;
        } else if (c == escape && !cut_off) {
          ended = true;
          taken = at;
        } else {
          step = character_span(bytes, at, setup);
        }
        break;
      }
      case inside::broken_utf8:
        if (!is_continuation(c) || opens_raw(c, setup)) {
          ended = true;
          taken = at;
        }
        break;
      case inside::nothing:
        return std::nullopt;
    }
  }
  if (ended) {
    state.rest = inside::nothing;
    if (taken == 0)
      return std::nullopt;
    return report(taken);
  }
  if (!more_may_come && end < longest_sequence) {  // the input paused: it ends with what came
    state.rest = inside::nothing;
    return report(end);
  }
  // The last character stays (in a control sequence, the last byte), so that none of its bytes
  // is read on its own, and so that the reader waits for more with something in hand and the
  // sequence ends when the input pauses.
  return last > 0 ? report(last) : incomplete;
}

}  // namespace

std::shared_ptr<const locale_characters> locale_characters::current() {
  const locale_t locale = duplocale(LC_GLOBAL_LOCALE);
  if (locale == locale_t{})
    return nullptr;
  return std::shared_ptr<const locale_characters>(new locale_characters(locale));
}

std::shared_ptr<const locale_characters> locale_characters::open(const std::string& name) {
  // Through setlocale rather than newlocale, which with LOCPATH set keeps a copy of the path
  // that it never frees, once for every locale opened.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr)
    return nullptr;
  std::shared_ptr<const locale_characters> opened = current();
  std::setlocale(LC_CTYPE, before.c_str());
  return opened;
}

bool reads_bytes_beyond_ascii() {
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    std::mbstate_t state{};
    wchar_t c = 0;
    const char byte = static_cast<char>(b);
    if (mbrtowc(&c, &byte, 1, &state) != static_cast<std::size_t>(-1))
      return true;
  }
  return false;
}

int escape_delay_from(const char* text) {
  constexpr int longest_delay_ms = 9999;
  if (text == nullptr || *text == '\0')
    return default_escape_delay_ms;
  int value = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at < '0' || *at > '9')
      return default_escape_delay_ms;
    value = value * 10 + (*at - '0');
    if (value > longest_delay_ms)
      return default_escape_delay_ms;
  }
  return value == 0 ? default_escape_delay_ms : value;
}

locale_characters::locale_characters(locale_t locale) : locale_(locale) {
  const locale_t before = uselocale(locale_);
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    std::mbstate_t state{};
    wchar_t c = 0;
    const char byte = static_cast<char>(b);
    starts_[b - 0x80] = mbrtowc(&c, &byte, 1, &state) != static_cast<std::size_t>(-1);
  }
  learn_places();
  uselocale(before);
}

void locale_characters::learn_places() {
  const std::size_t longest = std::min<std::size_t>(MB_CUR_MAX, MB_LEN_MAX);
  // Every character is found from each lead byte, but behind the first two bytes only from a
  // few of the ways to a byte at its place: the sets have the same bytes at a place whatever
  // came before, and walking every way to four bytes would take the start-up's time. `led_on`:
  // a way through the byte at the place has led to a character; `tried`: how many have not.
  constexpr int tries = 4;
  std::array<std::bitset<256>, MB_LEN_MAX> led_on{};
  std::array<std::array<int, 256>, MB_LEN_MAX> tried{};
  // Whether some character begins with the `place` bytes that led to `state`; marks each byte
  // at each place on the way to one.
  auto completes = [&](auto& self, const std::mbstate_t& state, std::size_t place) -> bool {
    bool any = false;
    for (unsigned b = 0; b <= 0xFF; ++b) {
      std::mbstate_t next = state;
      wchar_t c = 0;
      const char byte = static_cast<char>(b);
      const std::size_t n = mbrtowc(&c, &byte, 1, &next);
      bool stands = n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2);
      if (n == static_cast<std::size_t>(-2) && place + 1 < longest) {
        stands = place > 1 && led_on[place][b];
        if (!stands && (place <= 1 || tried[place][b]++ < tries))
          stands = self(self, next, place + 1);
        if (stands)
          led_on[place].set(b);
      }
      if (stands) {
        places_[place].set(b);
        any = true;
      }
    }
    return any;
  };
  completes(completes, std::mbstate_t{}, 0);
}

locale_characters::~locale_characters() {
  freelocale(locale_);
}

locale_characters::read_result locale_characters::read(std::string_view bytes) const {
  // The C library reads in the locale of the calling thread; the process keeps its own.
  const locale_t before = uselocale(locale_);
  std::mbstate_t state{};
  read_result r{read_result::kind::incomplete, 0, 0};
  const std::size_t end = std::min<std::size_t>(bytes.size(), MB_LEN_MAX);
  for (std::size_t at = 0; at < end; ++at) {
    wchar_t c = 0;
    const std::size_t n = mbrtowc(&c, bytes.data() + at, 1, &state);
    const bool stands = at == 0 || places_[at][byte_at(bytes, at)];
    if (n == static_cast<std::size_t>(-2)) {
      if (stands)
        continue;
      // The C library of some sets waits for the last byte before it tells.
      r = {read_result::kind::broken, at, 0};
    } else if (n == static_cast<std::size_t>(-1) && at == 0) {
      // A byte that begins no character of the set may lead one of a set like it that the C
      // library lacks (Windows' Shift JIS, Big5-HKSCS): the byte behind it is part of it where
      // the set has that byte second in its characters.
      if (bytes.size() == 1)
        r = {read_result::kind::incomplete, 1, 0};
      else
        r = {read_result::kind::broken, places_[1][byte_at(bytes, 1)] ? 2u : 1u, 0};
    } else if (n == static_cast<std::size_t>(-1)) {
      r = {read_result::kind::broken, stands ? at + 1 : at, 0};
    } else {
      r = {read_result::kind::character, at + 1, static_cast<char32_t>(c)};
    }
    uselocale(before);
    return r;
  }
  uselocale(before);
  // No character set has characters this long: what came is a broken one.
  if (end == MB_LEN_MAX)
    return {read_result::kind::broken, end, 0};
  return {read_result::kind::incomplete, end, 0};
}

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
