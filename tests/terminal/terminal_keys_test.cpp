// Key decoding: what each key the terminal delivers becomes for the program.
#include "terminal_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace consult {
namespace {

struct character_case {
  char32_t typed;
  key_codes expected;
};

TEST(decode_character, gives_pc_key_codes) {
  const character_case cases[] = {
      {U'y', key_codes::single(121)},
      {U'Y', key_codes::single(89)},
      {U' ', key_codes::single(32)},
      {U'\r', key_codes::single(13)},  // Enter under nonl
      {U'\x7F', key_codes::single(8)},
      {U'\b', key_codes::single(8)},  // Backspace both ways
      {U'\t', key_codes::single(9)},
      {U'\x1B', key_codes::single(27)},
      {U'\x03', key_codes::single(3)},
      {U'\0', key_codes::extended(3)},       // Ctrl-@
      {U'\u00E9', key_codes::single(0x82)},  // é in code page 437
      {U'\u2592', key_codes::single(0xB1)},  // a shade
      {U'\u20AC', key_codes::extended(0)},   // € is not in it
      {U'\U0001F600', key_codes::extended(0)},
  };
  for (const character_case& c : cases)
    EXPECT_EQ(decode_character(c.typed), c.expected) << "U+" << std::hex << int(c.typed);
}

struct special_case {
  int curses_key;
  key_codes expected;
};

TEST(decode_special_key, gives_zero_and_the_scan_code) {
  const special_case cases[] = {
      {KEY_F(1), key_codes::extended(59)},
      {KEY_F(10), key_codes::extended(68)},
      {KEY_F(11), key_codes::extended(133)},
      {KEY_F(12), key_codes::extended(134)},
      {KEY_HOME, key_codes::extended(71)},
      {KEY_UP, key_codes::extended(72)},
      {KEY_PPAGE, key_codes::extended(73)},
      {KEY_LEFT, key_codes::extended(75)},
      {KEY_RIGHT, key_codes::extended(77)},
      {KEY_END, key_codes::extended(79)},
      {KEY_DOWN, key_codes::extended(80)},
      {KEY_NPAGE, key_codes::extended(81)},
      {KEY_IC, key_codes::extended(82)},
      {KEY_DC, key_codes::extended(83)},
      // the same keys under other names
      {KEY_A1, key_codes::extended(71)},
      {KEY_C3, key_codes::extended(81)},
      {KEY_FIND, key_codes::extended(71)},
      {KEY_SELECT, key_codes::extended(79)},
      // keys that are characters on a PC
      {KEY_ENTER, key_codes::single(13)},
      {KEY_BACKSPACE, key_codes::single(8)},
      // keys without a scan code
      {KEY_F(13), key_codes::extended(0)},
      {KEY_BTAB, key_codes::extended(0)},
      {KEY_MOUSE, key_codes::extended(0)},
      // not a key at all
      {KEY_RESIZE, key_codes::none()},
  };
  for (const special_case& c : cases)
    EXPECT_EQ(decode_special_key(c.curses_key), c.expected) << keyname(c.curses_key);
}

struct sequence_case {
  std::u32string after_escape;
  bool complete;
};

TEST(escape_sequence_complete, finds_the_end_of_a_sequence) {
  const sequence_case cases[] = {
      {U"", false},
      {U"[", false},
      {U"[1;5", false},
      {U"[1;5A", true},  // a control sequence ends with its final byte
      {U"[200~", true},
      {U"[A", true},
      {U"O", false},
      {U"OP", true},  // single shift: one more character
      {U"O2", false},
      {U"O2P", true},
      {U"x", true},  // Alt with a letter
      {U"\x1B", false},
      {U"\x1B[", false},
      {U"\x1BOP", true},  // Alt with a key that sends a sequence itself
      // No string is read on to its end: the keys typed after Alt with ] or P stay keys.
      {U"]", true},
      {U"P", true},
  };
  for (const sequence_case& c : cases) {
    std::string shown;
    for (char32_t ch : c.after_escape)
      shown += ch == U'\x1B' ? std::string("ESC") : std::string(1, static_cast<char>(ch));
    EXPECT_EQ(escape_sequence_complete(c.after_escape), c.complete) << "ESC " << shown;
  }
}

}  // namespace
}  // namespace consult
