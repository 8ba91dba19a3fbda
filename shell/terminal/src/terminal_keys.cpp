// Key decoding: characters in UTF-8 or the locale's own set, escape sequences, reports.
#include "terminal_keys.hpp"

#include <algorithm>

#include "consult/console/cp437.hpp"

namespace consult {

namespace {

constexpr unsigned char escape = 0x1B;
constexpr std::uint8_t code_escape = 27;
constexpr std::uint8_t code_backspace = 8;
constexpr std::uint8_t no_character = 0;
constexpr char32_t ascii_delete = 127;

// One character at the start of some bytes.
struct character_read {
  enum class kind { incomplete, character, undecodable } what;
  std::size_t length;  // for undecodable: the bytes that belong to the broken character
  char32_t value;
};

unsigned char byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// UTF-8 as RFC 3629 has it: no overlong form, no surrogate, nothing beyond U+10FFFF. A broken
// character takes its lead byte and the continuation bytes that fitted, never the byte that
// broke it, which may start the next key.
character_read read_utf8(std::string_view bytes, bool more_may_come) {
  const unsigned char lead = byte_at(bytes, 0);
  if (lead < 0x80)
    return {character_read::kind::character, 1, lead};
  std::size_t length = 0;
  char32_t value = 0;
  unsigned char low = 0x80;  // the range of the first continuation byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {character_read::kind::undecodable, 1, 0};
  }
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= bytes.size())
      return more_may_come ? character_read{character_read::kind::incomplete, at, 0}
                           : character_read{character_read::kind::undecodable, at, 0};
    const unsigned char next = byte_at(bytes, at);
    if (next < low || next > high)
      return {character_read::kind::undecodable, at, 0};
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3Fu);
  }
  return {character_read::kind::character, length, value};
}

character_read read_character(std::string_view bytes, bool more_may_come,
                              const input_setup& setup) {
  const unsigned char first = byte_at(bytes, 0);
  if (!setup.utf8 && first >= 0x80)
    if (const char32_t c = setup.upper_half[first - 0x80u]; c != 0)
      return {character_read::kind::character, 1, c};
  return read_utf8(bytes, more_may_come);
}

decoded_input key(std::size_t length, std::uint8_t code) {
  return {decoded_input::kind::key, length, code};
}

decoded_input report(std::size_t length) {
  return {decoded_input::kind::report, length, 0};
}

constexpr decoded_input incomplete{};

// A character, or the bytes of a broken one, as one key.
decoded_input character_key(std::string_view bytes, bool more_may_come, const input_setup& setup,
                            std::size_t before = 0, bool alt = false) {
  const character_read c = read_character(bytes.substr(before), more_may_come, setup);
  switch (c.what) {
    case character_read::kind::incomplete:
      return incomplete;
    case character_read::kind::undecodable:
      return key(before + c.length, no_character);
    case character_read::kind::character:
      break;
  }
  return key(before + c.length, alt ? no_character : decode_character(c.value));
}

bool is_parameter_or_intermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x3F;
}

bool is_final(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The length of a control sequence (ESC [) or single shift (ESC O) at the start of `bytes`:
// parameter and intermediate bytes, then one final byte. Any other byte ends a broken sequence
// before it. 0: not complete yet.
std::size_t sequence_length(std::string_view bytes) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    const unsigned char c = byte_at(bytes, at);
    if (is_parameter_or_intermediate(c))
      continue;
    return is_final(c) ? at + 1 : at;
  }
  return 0;
}

// The X10 mouse report: ESC [ M and three bytes for button, column and row, each a UTF-8
// character where the terminal uses the extended form for large coordinates.
decoded_input x10_mouse_report(std::string_view bytes, bool more_may_come) {
  std::size_t at = 3;
  for (int field = 0; field < 3; ++field) {
    if (at >= bytes.size())
      return more_may_come ? incomplete : report(at);
    const character_read c = read_utf8(bytes.substr(at), more_may_come);
    if (c.what == character_read::kind::incomplete)
      return incomplete;
    at += c.what == character_read::kind::character ? c.length : 1;
  }
  return report(at);
}

bool only_digits_and_separators(std::string_view parameters, int fields) {
  int separators = 0;
  bool digit_before = false;
  for (char c : parameters) {
    if (c == ';') {
      if (!digit_before)
        return false;
      ++separators;
      digit_before = false;
    } else if (c >= '0' && c <= '9') {
      digit_before = true;
    } else {
      return false;
    }
  }
  return digit_before && separators == fields - 1;
}

// Whether a whole control sequence is something the terminal reports rather than a key.
bool is_report(std::string_view sequence) {
  if (!sequence.starts_with("\x1b["))
    return false;
  const char final = sequence.back();
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (parameters.starts_with('<'))
    return final == 'M' || final == 'm';  // SGR mouse report, button pressed or released
  if (final == 'M')
    return only_digits_and_separators(parameters, 3);  // urxvt mouse report
  if (final == 'I' || final == 'O')
    return parameters.empty();  // focus in and out
  if (final == '~')
    return parameters == "200" || parameters == "201";  // start and end of a paste
  return false;
}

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

decoded_input escape_input(std::string_view bytes, bool more_may_come, const input_setup& setup) {
  if (bytes.size() == 1)
    return more_may_come ? incomplete : key(1, code_escape);
  if (bytes.starts_with("\x1b[M"))
    return x10_mouse_report(bytes, more_may_come);

  const named_match named = match_named(bytes, setup);
  std::size_t length = 0;
  const unsigned char second = byte_at(bytes, 1);
  if (second == '[' || second == 'O') {
    length = sequence_length(bytes);
  } else if (second == escape) {
    // Alt with a key that itself sends a sequence, or Alt with Escape.
    if (bytes.size() == 2) {
      length = 0;
    } else if (const unsigned char third = byte_at(bytes, 2); third == '[' || third == 'O') {
      const std::size_t inner = sequence_length(bytes.substr(1));
      length = inner == 0 ? 0 : inner + 1;
    } else {
      length = 2;
    }
  } else {
    // Alt with a character. Escape with ] or P would open a string running up to a BEL or
    // ESC backslash; a terminal sends such strings only in reply to queries, which the programs
    // never make, so they are Alt with ] or P, and the keys behind them stay keys.
    const decoded_input alt = character_key(bytes, more_may_come, setup, 1, true);
    if (alt.what == decoded_input::kind::incomplete)
      return incomplete;
    length = alt.length;
  }

  if ((length == 0 || named.longer_possible) && more_may_come)
    return incomplete;
  if (length == 0)
    length = bytes.size();  // cut short: what came is one key
  if (named.length >= length)
    return key(named.length, named.code);
  if (bytes.starts_with("\x1b[<"))
    return report(length);  // an SGR mouse report, perhaps cut short
  return is_report(bytes.substr(0, length)) ? report(length) : key(length, no_character);
}

}  // namespace

std::uint8_t decode_character(char32_t c) {
  if (c == ascii_delete)
    return code_backspace;
  return cp437_code_of(c).value_or(no_character);
}

decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup) {
  if (byte_at(bytes, 0) == escape)
    return escape_input(bytes, more_may_come, setup);
  return character_key(bytes, more_may_come, setup);
}

}  // namespace consult
