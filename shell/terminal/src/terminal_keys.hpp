// Turning what ncurses reads from the keyboard into the key codes of a PC keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace consult {

// The codes that one key press yields: none (not a key at all), one character code, or 0
// followed by a scan code (a function or cursor key; 0 and 0 for a key without a scan code).
struct key_codes {
  std::array<std::uint8_t, 2> codes{};
  std::uint8_t count = 0;

  static constexpr key_codes none() { return {}; }
  static constexpr key_codes single(std::uint8_t code) { return {{code, 0}, 1}; }
  static constexpr key_codes extended(std::uint8_t scan) { return {{0, scan}, 2}; }
  friend constexpr bool operator==(const key_codes&, const key_codes&) = default;
};

// A character that get_wch delivered as text. Enter (carriage return) is 13, the Backspace
// key (DEL or ^H) is 8; other ASCII codes are themselves, NUL is 0 then 3 as Ctrl-@ is on a
// PC; a character beyond ASCII is its code page 437 code where it has one, else 0 then 0.
// Escape comes out as 27: whether it began a longer sequence is for the caller to find out.
key_codes decode_character(char32_t c);

// A key that get_wch delivered as an ncurses key code (KEY_F(1), KEY_UP, ...): function and
// cursor keys as 0 and their scan code, keypad Enter and Backspace as 13 and 8, any other
// key as 0 and 0. KEY_RESIZE is not a key and yields none.
key_codes decode_special_key(int curses_key);

// Whether the characters that followed an Escape make a whole escape sequence: a control
// sequence (ESC [ parameters, final byte), a single shift (ESC O and one character), or else
// ESC and one character (Alt with a key, ESC ] and ESC P included).
bool escape_sequence_complete(std::u32string_view after_escape);

}  // namespace consult
