// Escape sequences, control strings and reports: which bytes are one key, which are no key.
#include "sequence_reading.hpp"

#include <algorithm>

namespace consult::key_decoding {

namespace {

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
//
// kitty's keyboard protocol (CSI code ; modifiers u, with its sub-parameters and the text
// field) and xterm's modifyOtherKeys (CSI 27 ; modifiers ; code ~) give the key they stand for,
// `encoded` set. Ctrl with a letter or one of @ [ \ ] ^ _ is that control character (Ctrl-C 3,
// Ctrl-\ 28, Ctrl-Z 26), Shift gives the shifted letter, keypad keys their character; with Alt,
// Super, Hyper or Meta, or for a function key, 0. A key's release and a modifier or lock key
// pressed alone are reports.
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
//
// Reports, which are no key at all:
// - mouse reports: X10 (ESC [ M and three single bytes: the programs never ask for the UTF-8
//   form), SGR (ESC [ < ... M or m) and urxvt (ESC [ b ; x ; y M);
// - bracketed-paste markers (the text between them is ordinary keys) and focus changes;
// - replies to queries: the cursor position (ESC [ row ; column R, except ESC [ 1 ; m R with m
//   from 2 to 16, which is F3 with modifiers as xterm sends it), every control sequence with a
//   private marker < = > ? (device attributes, private mode and keyboard protocol reports),
//   device status (final n), mode reports ($ y), window and size reports (final t), locator
//   reports (& w), the displayed extent (" y), graphic rendition (final m, as xterm reports it;
//   no key ends so) and the terminal's parameters (DECREPTPARM, final x), both without an
//   intermediate byte.
// Every other control sequence, but for the keyboard protocols' keys (`protocol_key`), is one
// key of code 0: a function or cursor key that the terminal description does not name.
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
//
// A string runs up to and with its terminator (OSC is ESC ], DCS ESC P, APC ESC _, PM ESC ^
// and SOS ESC X in their Escape form): ESC \ or BEL, or ST as a C1 control. An Escape that is
// not ESC \ ends such a string before it. A string that has not ended when no more may come is
// a report of what came; an opener with nothing behind it then is Alt with its character. A
// string is read character by character, so that no byte inside a character ends it: the
// locale's characters, and where high bytes are read as UTF-8 (UTF-8, the C locale) a lead
// byte with its continuation bytes, as a title holding UTF-8 text sends it in the C locale.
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

}  // namespace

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

// ---- what runs past the longest sequence ----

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

}  // namespace consult::key_decoding
