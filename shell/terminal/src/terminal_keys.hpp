// Turning the bytes that the keyboard sends into key presses: one press, one key code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace consult {

// A key sequence that the terminal description names (kf1, kcuu1, kent ...), and the code
// that its key yields.
struct named_key {
  std::string bytes;  // starts with Escape
  std::uint8_t code = 0;
};

// What the decoder needs to know of the terminal and the locale.
struct input_setup {
  bool utf8 = true;  // the locale's character set is UTF-8
  // Elsewhere: the locale's character for each byte from 0x80 on, or 0 where the locale has
  // none (the C locale); such a byte starts a UTF-8 character if one follows, since that is
  // what nearly every terminal sends whatever the locale.
  std::array<char32_t, 128> upper_half{};
  std::vector<named_key> keys;
};

// What the input at the start of a buffer comes to.
struct decoded_input {
  enum class kind {
    incomplete,  // may be the start of something longer: wait a little for more
    key,         // one key press, `code` its character code
    report,      // something the terminal told (a mouse click, a paste marker, a focus
                 // change): no key at all
  };
  kind what = kind::incomplete;
  std::size_t length = 0;  // the bytes it takes
  std::uint8_t code = 0;
  friend bool operator==(const decoded_input&, const decoded_input&) = default;
};

// The character code of a typed character: Enter (carriage return) is 13, the Backspace key
// (DEL or ^H) is 8, other ASCII codes are themselves (NUL 0), a character beyond ASCII is its
// code page 437 code where it has one, else 0.
std::uint8_t decode_character(char32_t c);

// Decodes the press at the start of `bytes` (not empty). Every press is one key: a character,
// a function or cursor key (0, or the code of the character it stands for, as keypad Enter
// 13), Alt with a key (0), an escape sequence that the description does not name (0), bytes
// that are no character (0), Escape alone (27). Mouse reports in the X10, SGR and urxvt forms,
// bracketed-paste markers and focus reports are reports; the text between paste markers is
// ordinary keys. Where `bytes` could be the start of a longer sequence or character, the result
// is incomplete while `more_may_come`, and otherwise whatever the bytes there are make.
decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup);

}  // namespace consult
