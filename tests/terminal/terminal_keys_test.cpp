// Key decoding: what the bytes of each key press, and of each terminal report, come to.
#include "terminal_keys.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace consult {
namespace {

using kind = decoded_input::kind;

// Keys of a terminal description, among them one that the control sequence grammar would end
// too early (the Linux console's F1) and keypad Enter.
input_setup utf8_setup() {
  input_setup s;
  // Each entry pairs the bytes a key sends with the code its press must give. 13 makes keypad
  // Enter the same answer as plain Enter; the keys with 0 have no character of their own, so tests
  // expect `press(3)` for Up and `press(3, 13)` for keypad Enter.
  s.keys = {{"\x1bOA", 0}, {"\x1bOP", 0}, {"\x1b[6~", 0}, {"\x1b[[A", 0}, {"\x1bOM", 13}};
  return s;
}

// Starts from the UTF-8 setup so that the named keys stay the same and only the reading of
// characters differs.
input_setup latin1_setup() {
  input_setup s = utf8_setup();
  s.utf8 = false;
  // Entry i is the character of byte 0x80 + i. Latin-1 gives these bytes the code points of the
  // same number, so byte 0xE9, entry 0x69, becomes U+00E9.
  for (std::size_t i = 0; i < s.upper_half.size(); ++i)
    s.upper_half[i] = static_cast<char32_t>(0x80 + i);
  return s;
}

// Differs from the Latin-1 setup only in leaving `upper_half` as `input_setup` makes it, so the
// locale names no character for the bytes from 0x80 on.
input_setup c_locale_setup() {
  input_setup s = utf8_setup();
  s.utf8 = false;
  return s;
}

// Makes the bytes legible in failure messages. A blank is written as <20> and Escape as <1b>, so
// the blanks inside a mouse report can be seen and counted.
std::string shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    // Where char is signed, 0xE4 would be negative and would print as more than two hex digits;
    // the cast keeps the value within 0 to 255.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x21 && b < 0x7F) {
      out += c;
    } else {
      char hex[6];
      std::snprintf(hex, sizeof hex, "<%02x>", b);
      out += hex;
    }
  }
  return out;
}

// Everything that `bytes` makes, one entry per press or report, decoded as a device does once
// no more input comes: with more to come until nothing but a beginning is left, then without.
struct step {
  kind what;
  // Bytes taken from the front of the input, not characters: a three-byte UTF-8 character counts
  // 3.
  std::size_t length;
  std::uint8_t code;
  friend bool operator==(const step&, const step&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `step`. The code goes through int because a stream would print a std::uint8_t as a character.
void PrintTo(const step& s, std::ostream* out) {
  *out << (s.what == kind::key      ? "key "
           : s.what == kind::report ? "report "
                                    : "incomplete ")
       << int(s.code) << " of " << s.length;
}

// Keeps asking `decode_input` about what is left. For "\x1b[1;" the first call says incomplete,
// `more` turns false, and the second call gives one key of 4 bytes. Each step must take at least
// one byte, or the loop would not move on.
std::vector<step> decode_all(std::string_view bytes, const input_setup& setup) {
  std::vector<step> steps;
  bool more = true;
  while (!bytes.empty()) {
    const decoded_input d = decode_input(bytes, more, setup);
    if (d.what == kind::incomplete) {
      EXPECT_TRUE(more) << "incomplete with no more to come: " << shown(bytes);
      if (!more)
        break;
      // Stays false for the rest of the bytes. A second incomplete is therefore a failure, and the
      // break above ends the loop instead of asking the same thing forever.
      more = false;
      continue;
    }
    steps.push_back({d.what, d.length, d.code});
    bytes.remove_prefix(d.length);
  }
  return steps;
}

step press(std::size_t length, std::uint8_t code = 0) {
  return {kind::key, length, code};
}

// The code is 0, so comparing steps also checks that a report carries no answer.
step report(std::size_t length) {
  return {kind::report, length, 0};
}

struct input_case {
  const char* name;
  // A std::string and not a C string, since the Ctrl-@ case is a single zero byte, at which a
  // literal would end.
  std::string bytes;
  std::vector<step> expected;
};

TEST(decode_input, makes_each_press_one_key_and_each_report_none) {
  // The lengths expected in a row add up to the size of its bytes, because `decode_all` runs until
  // nothing is left: the X10 click followed by y is 6 + 1 = 7 bytes.
  const input_case cases[] = {
      {"y and n", "yn", {press(1, 'y'), press(1, 'n')}},
      {"Y", "Y", {press(1, 'Y')}},
      {"Enter", "\r", {press(1, 13)}},
      {"DEL is Backspace", "\x7f", {press(1, 8)}},
      {"Ctrl-@", std::string(1, '\0'), {press(1, 0)}},
      {"Escape alone", "\x1b", {press(1, 27)}},
      {"Down", "\x1bOB", {press(3)}},
      {"Up, named", "\x1bOA", {press(3)}},
      {"PgDn", "\x1b[6~", {press(4)}},
      {"F1", "\x1bOP", {press(3)}},
      {"Ctrl-Up", "\x1b[1;5A", {press(6)}},
      {"keypad Enter", "\x1bOM", {press(3, 13)}},
      {"a named key longer than the grammar", "\x1b[[Ay", {press(4), press(1, 'y')}},
      {"Alt-y", "\x1by", {press(2)}},
      {"Alt-Escape", "\x1b\x1b", {press(2)}},
      {"Alt-Down", "\x1b\x1bOB", {press(4)}},
      {"Alt with a character beyond ASCII", "\x1b\xe4\xbd\xa0", {press(4)}},
      {"Escape then ] is Alt-]",
       "\x1b]0;y",
       {press(2), press(1, '0'), press(1, ';'), press(1, 'y')}},
      {"an unnamed sequence", "\x1b[99~", {press(5)}},
      {"a sequence broken by a control byte",
       "\x1b[12\ry",
       {press(4), press(1, 13), press(1, 'y')}},
      {"a sequence cut short", "\x1b[1;", {press(4)}},
      {"\u4f60 is not in code page 437", "\xe4\xbd\xa0", {press(3)}},
      {"an emoji", "\xf0\x9f\x98\x80", {press(4)}},
      {"\u00e9 is", "\xc3\xa9", {press(2, 0x82)}},
      {"an invalid byte", "\xff", {press(1)}},
      {"y right behind invalid bytes", "\xff\xfey", {press(1), press(1), press(1, 'y')}},
      {"a character cut off by y", "\xe4\xbdy", {press(2), press(1, 'y')}},
      {"a stray continuation byte", "\x80n", {press(1), press(1, 'n')}},
      {"an overlong form", "\xc0\xaf", {press(1), press(1)}},
      {"a surrogate", "\xed\xa0\x80", {press(1), press(1), press(1)}},
      {"X10 click at column 78", "\x1b[M nn", {report(6)}},
      {"X10 click at column 89", "\x1b[M yy", {report(6)}},
      {"X10 click with extended coordinates", "\x1b[M \xc3\x80y", {report(7)}},
      {"X10 click, then y", "\x1b[M#nny", {report(6), press(1, 'y')}},
      {"X10 click cut short", "\x1b[M n", {report(5)}},
      {"SGR press and release", "\x1b[<0;10;10M\x1b[<0;10;10m", {report(11), report(11)}},
      {"SGR report cut short", "\x1b[<0;10", {report(7)}},
      {"urxvt click", "\x1b[32;121;110M", {report(13)}},
      {"a paste", "\x1b[200~yn\x1b[201~", {report(6), press(1, 'y'), press(1, 'n'), report(6)}},
      {"focus in and out", "\x1b[I\x1b[O", {report(3), report(3)}},
  };
  for (const input_case& c : cases)
    EXPECT_EQ(decode_all(c.bytes, utf8_setup()), c.expected) << c.name << ": " << shown(c.bytes);
}

TEST(decode_input, reads_the_locale_characters_and_else_utf8) {
  // The same byte can differ between the setups: 0xFF is an invalid byte in UTF-8 and gives code
  // 0, but here it is a letter with code 0x98.
  const input_case latin1[] = {
      {"\u00ff is one key, no y", "\xff", {press(1, 0x98)}},
      {"\u00f1 is one key, no n", "\xf1", {press(1, 0xA4)}},
      {"\u00e9 is one byte", "\xe9", {press(1, 0x82)}},
      {"UTF-8 bytes are two characters, \u00c3 and \u00a9", "\xc3\xa9", {press(1), press(1)}},
      {"y", "y", {press(1, 'y')}},
  };
  for (const input_case& c : latin1)
    EXPECT_EQ(decode_all(c.bytes, latin1_setup()), c.expected) << c.name;
  const input_case c_locale[] = {
      {"\u00e9 typed on a UTF-8 terminal is one key", "\xc3\xa9", {press(2, 0x82)}},
      {"a byte that starts nothing", "\xe9y", {press(1), press(1, 'y')}},
      {"an emoji", "\xf0\x9f\x98\x80", {press(4)}},
  };
  for (const input_case& c : c_locale)
    EXPECT_EQ(decode_all(c.bytes, c_locale_setup()), c.expected) << c.name;
}

TEST(decode_input, waits_for_the_rest_while_more_may_come) {
  const std::string beginnings[] = {
      "\x1b",      "\x1b[",    "\x1b[1;5", "\x1bO", "\x1b\x1b", "\x1b[M",       "\x1b[M n",
      "\x1b[<0;1", "\x1b[200", "\x1b[[",   "\xe4",  "\xe4\xbd", "\xf0\x9f\x98", "\x1b\xe4",
  };
  // Asks about the same bytes twice, so that only the flag can make the difference: a beginning
  // must wait while more may come and must be settled once nothing does.
  for (const std::string& b : beginnings) {
    EXPECT_EQ(decode_input(b, true, utf8_setup()).what, kind::incomplete) << shown(b);
    EXPECT_NE(decode_input(b, false, utf8_setup()).what, kind::incomplete) << shown(b);
  }
  // A character split over two reads: nothing of it is taken until the rest is there.
  EXPECT_EQ(decode_input("\xe4\xbd", true, utf8_setup()).what, kind::incomplete);
  EXPECT_EQ(decode_all("\xe4\xbd\xa0", utf8_setup()), std::vector<step>{press(3)});
}

TEST(decode_character, gives_pc_key_codes) {
  // 0 stands both for the null character and for a character without a code, such as the euro
  // sign. DEL and backspace share 8.
  const std::pair<char32_t, std::uint8_t> cases[] = {
      {U'y', 121}, {U'\r', 13},       {U'\x7F', 8},      {U'\b', 8},     {U'\t', 9},
      {U'\0', 0},  {U'\u00E9', 0x82}, {U'\u2592', 0xB1}, {U'\u20AC', 0}, {U'\U0001F600', 0},
  };
  for (const auto& [typed, code] : cases)
    EXPECT_EQ(decode_character(typed), code) << "U+" << std::hex << int(typed);
}

}  // namespace
}  // namespace consult
