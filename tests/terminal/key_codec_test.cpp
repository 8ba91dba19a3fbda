// Key decoding: what the bytes of each key press, and of each terminal report, come to.
#include "consult/terminal/key_codec.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

namespace consult {
namespace {

using kind = decoded_input::kind;

// Keys of a terminal description, among them one that the control sequence grammar would end
// too early (the Linux console's F1) and keypad Enter.
input_setup utf8_setup() {
  input_setup s;
  s.keys = {{"\x1bOA", 0}, {"\x1bOP", 0}, {"\x1b[6~", 0}, {"\x1b[[A", 0}, {"\x1bOM", 13}};
  return s;
}

input_setup latin1_setup() {
  input_setup s = utf8_setup();
  s.utf8 = false;
  for (std::size_t i = 0; i < s.upper_half.size(); ++i)
    s.upper_half[i] = static_cast<char32_t>(0x80 + i);
  return s;
}

input_setup c_locale_setup() {
  input_setup s = utf8_setup();
  s.utf8 = false;
  return s;
}

// A legacy multibyte locale as scripts/make-legacy-locales makes it (ctest runs it and sets
// LOCPATH), with the keys of `utf8_setup`; nothing where the C library does not have it.
const input_setup* legacy_setup(const std::string& locale) {
  static std::map<std::string, input_setup> opened;
  if (auto found = opened.find(locale); found != opened.end())
    return &found->second;
  input_setup s = utf8_setup();
  s.utf8 = false;
  s.multibyte = locale_characters::open(locale);
  if (!s.multibyte)
    return nullptr;
  return &opened.emplace(locale, s).first->second;
}

std::string why_no_locale(const std::string& locale) {
  const char* path = std::getenv("LOCPATH");
  return locale + " is not there (LOCPATH=" + (path ? path : "") +
         "; scripts/make-legacy-locales makes it, and ctest runs that first)";
}

std::string shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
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
  std::size_t length;
  std::uint8_t code;
  friend bool operator==(const step&, const step&) = default;
};

void PrintTo(const step& s, std::ostream* out) {
  *out << (s.what == kind::key      ? "key "
           : s.what == kind::report ? "report "
                                    : "incomplete ")
       << int(s.code) << " of " << s.length;
}

std::vector<step> decode_all(std::string_view bytes, const input_setup& setup) {
  std::vector<step> steps;
  decoding_state state;
  bool more = true;
  while (!bytes.empty()) {
    const decoded_input d = decode_input(bytes, more, setup, state);
    if (d.what == kind::incomplete) {
      EXPECT_TRUE(more) << "incomplete with no more to come: " << shown(bytes);
      if (!more)
        break;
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

step report(std::size_t length) {
  return {kind::report, length, 0};
}

struct input_case {
  const char* name;
  std::string bytes;
  std::vector<step> expected;
};

TEST(decode_input, makes_each_press_one_key_and_each_report_none) {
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
      {"Escape before a string", "\x1b\x1b]0;y\x07", {press(1, 27), report(6)}},
      {"Alt-F1 in the Escape form", "\x1b\x1b[11~", {press(6)}},
      {"Alt with a character beyond ASCII", "\x1b\xe4\xbd\xa0", {press(4)}},
      {"Escape then ] alone is Alt-]", "\x1b]", {press(2)}},
      {"Alt-] right before a key", "\x1b]\x1bOA", {press(2), press(3)}},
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
      {"X10 click at column 78", "\x1b[M nn", {report(6)}},
      {"X10 click at column 89", "\x1b[M yy", {report(6)}},
      {"X10 click at column 163: each field one byte",
       "\x1b[M \xc3\x80y",
       {report(6), press(1, 'y')}},
      {"X10 click at the largest column and row",
       "\x1b[M\x23\xff\xffn",
       {report(6), press(1, 'n')}},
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

// Every edge of each valid range, and the forms just beyond it: a character or a broken one is
// one key however many bytes it takes, and a byte that is no continuation begins the next key.
TEST(decode_input, makes_each_utf8_character_valid_or_not_one_key) {
  const input_case cases[] = {
      // valid, lowest and highest of each length and around the surrogates
      {"U+0080", "\xc2\x80", {press(2)}},
      {"\u00bf: BF is a continuation byte", "\xc2\xbf", {press(2, 0xA8)}},
      {"\u00ff", "\xc3\xbf", {press(2, 0x98)}},
      {"U+07FF", "\xdf\xbf", {press(2)}},
      {"U+0800", "\xe0\xa0\x80", {press(3)}},
      {"U+D7FF", "\xed\x9f\xbf", {press(3)}},
      {"U+E000", "\xee\x80\x80", {press(3)}},
      {"U+FFFF", "\xef\xbf\xbf", {press(3)}},
      {"U+10000", "\xf0\x90\x80\x80", {press(4)}},
      {"U+10FFFF", "\xf4\x8f\xbf\xbf", {press(4)}},
      // just outside: overlong, surrogate, beyond U+10FFFF, longer forms
      {"C0 is no continuation", "\xc2\xc0", {press(1), press(1)}},
      {"overlong U+0000", "\xc0\x80", {press(2)}},
      {"overlong U+007F", "\xc1\xbf", {press(2)}},
      {"overlong U+0000 in three", "\xe0\x80\x80", {press(3)}},
      {"overlong U+07FF", "\xe0\x9f\xbf", {press(3)}},
      {"overlong U+0000 in four", "\xf0\x80\x80\x80", {press(4)}},
      {"overlong U+FFFF", "\xf0\x8f\xbf\xbf", {press(4)}},
      // y and n in the longer forms that no encoder writes
      {"overlong y in two", "\xc1\xb9", {press(2)}},
      {"overlong y in three", "\xe0\x81\xb9", {press(3)}},
      {"overlong y in four", "\xf0\x80\x81\xb9", {press(4)}},
      {"overlong n in two", "\xc1\xae", {press(2)}},
      {"overlong n in three", "\xe0\x81\xae", {press(3)}},
      {"overlong n in four", "\xf0\x80\x81\xae", {press(4)}},
      {"surrogate U+D800", "\xed\xa0\x80", {press(3)}},
      {"surrogate U+DFFF", "\xed\xbf\xbf", {press(3)}},
      {"U+110000", "\xf4\x90\x80\x80", {press(4)}},
      {"F5 lead", "\xf5\x80\x80\x80", {press(4)}},
      {"five bytes", "\xf8\x88\x80\x80\x80y", {press(5), press(1, 'y')}},
      {"six bytes", "\xfc\x84\x80\x80\x80\x80n", {press(6), press(1, 'n')}},
      {"a broken form cut off by n", "\xf8\x88n", {press(2), press(1, 'n')}},
      {"stray continuation bytes", "\x80\xbf\x80y", {press(3), press(1, 'y')}},
      {"a continuation byte too many", "\xc3\xa9\xa9", {press(2, 0x82), press(1)}},
  };
  for (const input_case& c : cases)
    EXPECT_EQ(decode_all(c.bytes, utf8_setup()), c.expected) << c.name << ": " << shown(c.bytes);
}

// What a terminal sends of its own, in reply to a query an earlier program made: never a key,
// and the key typed right behind it stays itself.
TEST(decode_input, takes_replies_and_control_strings_as_reports) {
  const input_case cases[] = {
      // control sequences
      {"cursor position", "\x1b[24;80Ry", {report(8), press(1, 'y')}},
      {"cursor position at row 1, column 1", "\x1b[1;1R", {report(6)}},
      {"cursor position at row 1, column 17", "\x1b[1;17R", {report(7)}},
      {"cursor position at row 2, column 5", "\x1b[2;5R", {report(6)}},
      {"xterm's Ctrl-F3: row 1 and a modifier", "\x1b[1;5R", {press(6)}},
      {"xterm's Shift-F3", "\x1b[1;2R", {press(6)}},
      {"xterm's Meta-Ctrl-Alt-Shift-F3", "\x1b[1;16R", {press(7)}},
      {"primary device attributes", "\x1b[?62;22cn", {report(9), press(1, 'n')}},
      {"secondary device attributes", "\x1b[>1;10;0c", {report(10)}},
      {"device status", "\x1b[0n", {report(4)}},
      {"a private mode report", "\x1b[?1049;1$y", {report(11)}},
      {"a mode report", "\x1b[4;2$yy", {report(7), press(1, 'y')}},
      {"the window's size in characters", "\x1b[8;25;80t", {report(10)}},
      {"an in-band resize", "\x1b[48;25;80;500;800t", {report(19)}},
      {"the keyboard protocol's flags", "\x1b[?1u", {report(5)}},
      {"a locator report", "\x1b[1;2;3;4;0&w", {report(13)}},
      {"graphic rendition", "\x1b[0my", {report(4), press(1, 'y')}},
      {"graphic rendition of several parts", "\x1b[0;1;38:2::255:0:0m", {report(20)}},
      {"the terminal's parameters", "\x1b[2;1;1;112;112;1;0xn", {report(20), press(1, 'n')}},
      {"the displayed extent", "\x1b[25;80;1;1;1\"y", {report(15)}},
      {"an unnamed sequence with an intermediate before m", "\x1b[0 m", {press(5)}},
      {"VT52's identify reply", "\x1b/Zy", {report(3), press(1, 'y')}},
      {"Alt-/ alone", "\x1b/", {press(2)}},
      {"Alt-/ before a letter", "\x1b/n", {press(2), press(1, 'n')}},
      {"a private reply cut short", "\x1b[?62;", {report(6)}},
      // control strings, ended by BEL, ST or the next escape sequence
      {"background colour, BEL", "\x1b]11;rgb:0000/0000/0000\x07y", {report(24), press(1, 'y')}},
      {"background colour, ESC \\",
       "\x1b]11;rgb:ffff/ffff/ffff\x1b\\n",
       {report(25), press(1, 'n')}},
      {"terminal version", "\x1bP>|kitty(0.26.5)\x1b\\y", {report(19), press(1, 'y')}},
      {"a graphics reply", "\x1b_Gi=1;OK\x1b\\", {report(11)}},
      {"a privacy message", "\x1b^yes\x1b\\", {report(7)}},
      {"a start of string", "\x1bXny\x1b\\", {report(6)}},
      {"ST as a C1 control", "\x1b]0;yn\xc2\x9cy", {report(8), press(1, 'y')}},
      {"a string broken by a key", "\x1b]11;rgb:00\x1bOA", {report(11), press(3)}},
      {"a string that never ends", "\x1b]11;yyy", {report(8)}},
      {"an Escape at the end of a string", "\x1b]0;y\x1b", {report(6)}},
      {"UTF-8 inside a string", "\x1b]2;\xc3\xa9t\xc3\xa9\x07", {report(10)}},
      // the C1 forms, as UTF-8 characters
      {"CSI: device status", "\xc2\x9b\x30n", {report(4)}},
      {"CSI: cursor position", "\xc2\x9b\x32;5Ry", {report(6), press(1, 'y')}},
      {"CSI: a cursor key", "\xc2\x9b\x41", {press(3)}},
      {"SS3: F1", "\xc2\x8fPy", {press(3), press(1, 'y')}},
      {"OSC", "\xc2\x9d\x31\x31;rgb:0/0/0\xc2\x9c", {report(16)}},
      {"DCS", "\xc2\x90>|yn\x1b\\", {report(8)}},
      {"APC", "\xc2\x9fyn\x07", {report(5)}},
      {"PM", "\xc2\x9eyn\x07", {report(5)}},
      {"SOS", "\xc2\x98yn\x07", {report(5)}},
      {"a lone CSI", "\xc2\x9b", {press(2)}},
      {"another C1 control", "\xc2\x85y", {press(2), press(1, 'y')}},
      {"X10 click after CSI", "\xc2\x9bM nyn", {report(6), press(1, 'n')}},
      // the raw bytes, which in UTF-8 begin no character: how a terminal sends 8-bit controls
      {"raw CSI: cursor position", "\x9b\x31\x35;42Ry", {report(7), press(1, 'y')}},
      {"raw CSI: a wheel turn", "\x9b<64;10;15M", {report(11)}},
      {"raw CSI: graphic rendition", "\x9b\x30m", {report(3)}},
      {"raw SS3: a cursor key", "\x8f\x41n", {press(2), press(1, 'n')}},
      {"raw OSC ended by raw ST", "\x9d\x31\x31;rgb:0/0/0\x9cy", {report(14), press(1, 'y')}},
      {"raw ST inside a character of a title", "\x9d\x32;\xe2\x9c\x93\x9c", {report(7)}},
      {"raw DCS", "\x90>|yn\x1b\\", {report(7)}},
      {"raw APC", "\x9fyn\x07", {report(4)}},
      {"raw PM", "\x9eyn\x07", {report(4)}},
      {"raw SOS", "\x98yn\x07", {report(4)}},
      {"raw CSI ends a run of stray bytes", "\x80\x81\x9b\x30n", {press(2), report(3)}},
      {"9B inside a character is part of it", "\xe4\x9b\x80", {press(3)}},
      {"Escape before a raw report", "\x1b\x9b\x30n", {press(1, 27), report(3)}},
      {"Escape before a C1 report", "\x1b\xc2\x9b\x30n", {press(1, 27), report(4)}},
      {"Alt with a raw cursor key", "\x1b\x8f\x41", {press(3)}},
      {"a lone raw CSI", "\x9b", {press(1)}},
  };
  for (const input_case& c : cases)
    EXPECT_EQ(decode_all(c.bytes, utf8_setup()), c.expected) << c.name << ": " << shown(c.bytes);

  // The raw bytes in a locale that has them as C1 controls, or no character for them.
  const input_case eight_bit[] = {
      {"CSI: device status", "\x9b\x30n", {report(3)}},
      {"CSI: a cursor key, then y", "\x9b\x41y", {press(2), press(1, 'y')}},
      {"OSC ended by ST", "\x9d\x30;y\x9cn", {report(5), press(1, 'n')}},
      {"DCS ended by ESC \\", "\x90yy\x1b\\", {report(5)}},
      {"SS3: F1", "\x8fP", {press(2)}},
  };
  for (const input_case& c : eight_bit) {
    EXPECT_EQ(decode_all(c.bytes, latin1_setup()), c.expected) << "Latin-1, " << c.name;
    EXPECT_EQ(decode_all(c.bytes, c_locale_setup()), c.expected) << "C locale, " << c.name;
  }
  EXPECT_EQ(decode_all("\xc2\x9b\x30n", c_locale_setup()), std::vector<step>{report(4)})
      << "C locale, CSI as UTF-8";
  // In the C locale a string ends at its terminator only, never at a 9C inside the UTF-8 text
  // that a title holds (\u2713 is E2 9C 93); a raw ST on its own still ends it.
  const input_case c_locale_strings[] = {
      {"a title with UTF-8 text", "\x1b]l\xe2\x9c\x93ok\x1b\\y", {report(10), press(1, 'y')}},
      {"a title ended by a raw ST", "\x1b]l\xc5\x93\x9cn", {report(6), press(1, 'n')}},
      {"a broken character before the terminator", "\x1b]l\xe2\x9c\x07", {report(6)}},
  };
  for (const input_case& c : c_locale_strings)
    EXPECT_EQ(decode_all(c.bytes, c_locale_setup()), c.expected) << "C locale, " << c.name;
  // Where the locale has a character of its own for the byte, it is that character.
  input_setup cp1252 = latin1_setup();
  cp1252.upper_half[0x1B] = U'\u203A';
  EXPECT_EQ(decode_all("\x9b\x30n", cp1252),
            (std::vector<step>{press(1), press(1, '0'), press(1, 'n')}));
}

// Keys in the encodings of kitty's keyboard protocol and xterm's modifyOtherKeys.
TEST(decode_input, reads_keys_that_keyboard_protocols_encode) {
  const input_case cases[] = {
      {"y", "\x1b[121u", {press(6, 'y')}},
      {"n without modifiers", "\x1b[110;1u", {press(8, 'n')}},
      {"y repeated", "\x1b[121;1:2u", {press(10, 'y')}},
      {"y let go", "\x1b[121;1:3u", {report(10)}},
      {"Shift-y", "\x1b[121;2u", {press(8, 'Y')}},
      {"Shift-y with its shifted key", "\x1b[121:89;2u", {press(11, 'Y')}},
      {"y with Caps Lock", "\x1b[121;65u", {press(9, 'Y')}},
      {"Shift-1, layout unknown", "\x1b[49;2u", {press(7)}},
      {"Shift-1 with its text", "\x1b[49;2;33u", {press(10, '!')}},
      {"Ctrl-C", "\x1b[99;5u", {press(7, 3)}},
      {"Ctrl-Shift-C", "\x1b[99;6u", {press(7, 3)}},
      {"Ctrl-\\", "\x1b[92;5u", {press(7, 28)}},
      {"Ctrl-Z", "\x1b[122;5u", {press(8, 26)}},
      {"Ctrl-1", "\x1b[49;5u", {press(7)}},
      {"Alt-y", "\x1b[121;3u", {press(8)}},
      {"Super-n", "\x1b[110;9u", {press(8)}},
      {"Escape", "\x1b[27u", {press(5, 27)}},
      {"Enter", "\x1b[13u", {press(5, 13)}},
      {"Backspace", "\x1b[127u", {press(6, 8)}},
      {"keypad 0", "\x1b[57399u", {press(8, '0')}},
      {"keypad Enter", "\x1b[57414u", {press(8, 13)}},
      {"F13", "\x1b[57376u", {press(8)}},
      {"left Shift alone", "\x1b[57441;2u", {report(10)}},
      {"Caps Lock alone", "\x1b[57358u", {report(8)}},
      {"not a key code", "\x1b[1a1u", {press(4), press(1, '1'), press(1, 'u')}},
      {"modifyOtherKeys: Ctrl-C", "\x1b[27;5;99~", {press(10, 3)}},
      {"modifyOtherKeys: Shift-Y", "\x1b[27;2;89~", {press(10, 'Y')}},
      {"modifyOtherKeys: Ctrl-Z", "\x1b[27;5;122~y", {press(11, 26), press(1, 'y')}},
      {"modifyOtherKeys: Alt-n", "\x1b[27;3;110~", {press(11)}},
      {"modifyOtherKeys: too few fields", "\x1b[27;5~", {press(7)}},
  };
  for (const input_case& c : cases)
    EXPECT_EQ(decode_all(c.bytes, utf8_setup()), c.expected) << c.name << ": " << shown(c.bytes);
}

// A control key that a keyboard protocol encoded is marked as such, so that the device can
// give it the signal that the terminal driver gives the plain key; a plain one is never marked.
TEST(decode_input, marks_the_control_keys_that_a_protocol_encoded) {
  const input_setup setup = utf8_setup();
  struct control_case {
    std::string bytes;
    std::uint8_t code;
    bool encoded;
  };
  const control_case cases[] = {
      {"\x1b[99;5u", 3, true},    {"\x1b[92;5u", 28, true}, {"\x1b[122;5u", 26, true},
      {"\x1b[27;5;99~", 3, true}, {"\x03", 3, false},       {"\x1c", 28, false},
      {"\x1a", 26, false},
  };
  for (const control_case& c : cases) {
    const decoded_input in = decode_input(c.bytes, false, setup);
    EXPECT_EQ(in.what, decoded_input::kind::key) << shown(c.bytes);
    EXPECT_EQ(in.code, c.code) << shown(c.bytes);
    EXPECT_EQ(in.encoded, c.encoded) << shown(c.bytes);
  }
}

// The terminal's own keys come before the X10 form: under cons25, F1 is ESC [ M.
TEST(decode_input, puts_the_terminal_keys_before_the_mouse_report) {
  input_setup cons25 = utf8_setup();
  cons25.keys.push_back({"\x1b[M", 0});
  EXPECT_EQ(decode_all("\x1b[Myny", cons25),
            (std::vector<step>{press(3), press(1, 'y'), press(1, 'n'), press(1, 'y')}));
  EXPECT_EQ(decode_input("\x1b[M", true, cons25), decode_input("\x1b[M", false, cons25));
}

TEST(decode_input, reads_the_locale_characters_and_else_utf8) {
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

// Only the keys of what `steps` holds.
std::vector<step> keys_of(const std::vector<step>& steps) {
  std::vector<step> keys;
  std::copy_if(steps.begin(), steps.end(), std::back_inserter(keys),
               [](const step& s) { return s.what == kind::key; });
  return keys;
}

// As the terminal device reads: `bytes` arriving in reads of `read_size`, each step decoded
// with more to come until what is left is incomplete, and at the end the pause.
std::vector<step> decode_in_reads(std::string_view bytes, std::size_t read_size,
                                  const input_setup& setup) {
  std::vector<step> steps;
  decoding_state state;
  std::string buffer;
  std::size_t taken = 0;
  for (std::size_t at = 0; at < bytes.size() || !buffer.empty();) {
    const bool more = at < bytes.size();
    if (more) {
      buffer.append(bytes.substr(at, read_size));
      at += read_size;
    }
    while (!buffer.empty()) {
      const decoded_input d = decode_input(buffer, more, setup, state);
      if (d.what == kind::incomplete) {
        if (!more) {
          ADD_FAILURE() << "incomplete with no more to come: " << shown(buffer);
          return steps;
        }
        break;
      }
      steps.push_back({d.what, d.length, d.code});
      taken += d.length;
      buffer.erase(0, d.length);
    }
    EXPECT_LE(buffer.size(), longest_sequence + read_size);
  }
  EXPECT_EQ(taken, bytes.size());
  return steps;
}

// Characters of the legacy multibyte locales, read by the locale's own rules: a byte inside a
// character, or inside a broken one, is never a key of its own, whatever letter it is. A byte
// that no character of the set has where it stands breaks the character before it and begins
// the next key, as in UTF-8; in one read or in reads of a byte each.
TEST(decode_input, reads_legacy_multibyte_characters_as_one_key_each) {
  struct legacy_case {
    const char* locale;
    const char* name;
    std::string bytes;
    std::vector<step> expected;
  };
  const legacy_case cases[] = {
      {"zh_TW.BIG5", "\u5357, its trail byte an n", "\xab\x6e", {press(2)}},
      {"zh_TW.BIG5", "\u53e5, its trail byte a y", "\xa5\x79y", {press(2), press(1, 'y')}},
      {"zh_TW.BIG5", "a lead byte broken by Enter", "\xab\r", {press(1), press(1, 13)}},
      {"zh_TW.BIG5", "a lead byte broken by a key", "\xab\x1bOA", {press(1), press(3)}},
      {"zh_TW.BIG5", "a lead byte cut off", "\xab", {press(1)}},
      {"zh_TW.BIG5", "raw CSI, which leads nothing here", "\x9b\x30n", {report(3)}},
      {"zh_TW.BIG5", "a title in Big5", "\x1b]2;\xab\x6e\x07y", {report(7), press(1, 'y')}},
      {"zh_TW.BIG5", "a lead byte broken by a digit", "\xab\x31", {press(1), press(1, '1')}},
      // Big5-HKSCS leads with bytes that lead nothing in Big5: \u7ea4 and \u5b82.
      {"zh_TW.BIG5", "a character of Big5-HKSCS, its trail byte an n", "\x89\x6e", {press(2)}},
      {"zh_TW.BIG5", "a character of Big5-HKSCS, its trail byte a y", "\xfa\x79", {press(2)}},
      {"zh_TW.BIG5",
       "a byte that leads nothing, then a digit",
       "\xfa\x35",
       {press(1), press(1, '5')}},
      {"zh_TW.BIG5", "a byte that leads nothing, cut off", "\xfa", {press(1)}},
      {"zh_CN.GBK", "\u4e82, its trail byte a y", "\x81\x79", {press(2)}},
      {"zh_CN.GBK", "a pair it lacks, a y behind the lead", "\xa1\x79n", {press(2), press(1, 'n')}},
      {"zh_CN.GBK",
       "a lead byte broken by a digit",
       "\x81\x30y",
       {press(1), press(1, '0'), press(1, 'y')}},
      {"zh_CN.GBK", "9B leads a character here", "\x9b\x41", {press(2)}},
      {"zh_CN.GBK", "C2 9C is a character, no terminator", "\x1b]2;\xc2\x9c\x07", {report(7)}},
      {"zh_CN.GB18030", "\u4e82", "\x81\x79", {press(2)}},
      {"zh_CN.GB18030", "a character of four bytes", "\x81\x30\x81\x30", {press(4)}},
      // The C library tells only at the fourth byte that they make no character; no character
      // has a y third, nor a y or n fourth.
      {"zh_CN.GB18030", "two bytes broken by a y", "\x81\x30y", {press(2), press(1, 'y')}},
      {"zh_CN.GB18030",
       "two bytes broken by y and n",
       "\x81\x30yny",
       {press(2), press(1, 'y'), press(1, 'n'), press(1, 'y')}},
      {"zh_CN.GB18030", "three bytes broken by an n", "\x81\x30\x81n", {press(3), press(1, 'n')}},
      {"zh_CN.GB18030", "four bytes cut off", "\x81\x30\x81", {press(3)}},
      {"ja_JP.SJIS", "\u30da, its trail byte a y", "\x83\x79", {press(2)}},
      {"ja_JP.SJIS", "a pair it lacks", "\x84\x6e", {press(2)}},
      // Windows' Shift JIS has \u333b there; the C library's has nothing.
      {"ja_JP.SJIS", "a pair of another Shift JIS, its trail byte an n", "\x87\x6e", {press(2)}},
      {"ja_JP.SJIS", "a lead byte broken by a digit", "\x83\x35", {press(1), press(1, '5')}},
      // Windows' Shift JIS has \u5759 there, behind a byte that leads nothing in this one.
      {"ja_JP.SJIS",
       "a character of another Shift JIS, its trail byte a y",
       "\xed\x79",
       {press(2)}},
      {"ja_JP.SJIS", "half-width katakana in one byte", "\xb1y", {press(1), press(1, 'y')}},
      {"ja_JP.EUC-JP", "\u3042", "\xa4\xa2", {press(2)}},
      {"ja_JP.EUC-JP", "a lead byte broken by a y", "\xa4\x79", {press(1), press(1, 'y')}},
      {"ja_JP.EUC-JP", "a single shift broken by a y", "\x8e\x79", {press(1), press(1, 'y')}},
      {"ja_JP.EUC-JP",
       "half-width katakana after a single shift",
       "\x8e\xb1n",
       {press(2), press(1, 'n')}},
      {"ja_JP.EUC-JP", "\u4e02 of three bytes", "\x8f\xb0\xa1", {press(3)}},
      {"ja_JP.EUC-JP", "two of three bytes broken by an n", "\x8f\xb0n", {press(2), press(1, 'n')}},
      {"ja_JP.EUC-JP", "a lead byte broken by Enter", "\xa4\r", {press(1), press(1, 13)}},
      {"ko_KR.EUC-KR", "\uac00", "\xb0\xa1", {press(2)}},
      {"ko_KR.EUC-KR", "a lead byte broken by a y", "\xb0\x79", {press(1), press(1, 'y')}},
      {"ko_KR.EUC-KR", "a lead byte broken by an n", "\xc4\x6e", {press(1), press(1, 'n')}},
      {"ko_KR.EUC-KR", "a byte that leads nothing, then y", "\xff\x79", {press(1), press(1, 'y')}},
      {"zh_TW.EUC-TW", "\u4e00", "\xc4\xa1", {press(2)}},
      {"zh_TW.EUC-TW", "a lead byte broken by a y", "\xc4\x79", {press(1), press(1, 'y')}},
      {"zh_TW.EUC-TW", "a single shift broken by a y", "\x8e\x79", {press(1), press(1, 'y')}},
      {"zh_TW.EUC-TW", "\u4e42 of four bytes", "\x8e\xa2\xa1\xa1", {press(4)}},
      {"zh_TW.EUC-TW",
       "three of four bytes broken by a y",
       "\x8e\xa2\xa1y",
       {press(3), press(1, 'y')}},
  };
  for (const legacy_case& c : cases) {
    const input_setup* setup = legacy_setup(c.locale);
    if (setup == nullptr)
      GTEST_SKIP() << why_no_locale(c.locale);
    EXPECT_EQ(decode_all(c.bytes, *setup), c.expected)
        << c.locale << ", " << c.name << ": " << shown(c.bytes);
    EXPECT_EQ(decode_in_reads(c.bytes, 1, *setup), c.expected)
        << c.locale << ", " << c.name << ", a byte a read: " << shown(c.bytes);
  }
}

// A locale whose characters the C library cannot read, for want of the converter of its
// character set, is told from the sets it reads, which the programs decode; it reads as ASCII.
TEST(reads_bytes_beyond_ascii, is_false_only_where_the_converter_is_missing) {
  const std::pair<const char*, bool> cases[] = {
      {"C.UTF-8", true},      {"zh_TW.BIG5", true}, {"zh_CN.GB18030", true},
      {"ja_JP.EUC-JP", true}, {"C", false},         {"zh_TW.BIG5-NO-CONVERTER", false},
  };
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const auto& [locale, readable] : cases) {
    if (std::setlocale(LC_CTYPE, locale) == nullptr) {
      std::setlocale(LC_CTYPE, before.c_str());
      GTEST_SKIP() << why_no_locale(locale);
    }
    EXPECT_EQ(reads_bytes_beyond_ascii(), readable) << locale;
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

// How long the reader may wait for the rest: a character cut in the middle of its bytes is
// marked, so that it gets the longer wait; every unfinished sequence and string is not,
// whatever opened it, so that it holds back the keys behind it no longer than the escape delay.
TEST(decode_input, marks_only_a_cut_character_for_the_longer_wait) {
  struct wait_case {
    const char* bytes;
    const input_setup* setup;
    bool inside_character;
  };
  const input_setup utf8 = utf8_setup();
  const input_setup c_locale = c_locale_setup();
  const input_setup latin1 = latin1_setup();
  const wait_case cases[] = {
      {"\xe4", &utf8, true},      {"\xe4\xbd", &utf8, true},       {"\xc2", &utf8, true},
      {"\xc3", &c_locale, true},  {"\x1b", &utf8, false},          {"\x1b\xe4", &utf8, false},
      {"\x1b]0;y", &utf8, false}, {"\x1b[1;5", &utf8, false},      {"\xc2\x9d\x30;", &utf8, false},
      {"\xc2\x90", &utf8, false}, {"\xc2\x9b\x31", &utf8, false},  {"\x9d\x30;", &utf8, false},
      {"\x9b\x31", &utf8, false}, {"\x9d\x30;", &c_locale, false}, {"\x98", &latin1, false},
      {"\x80\x80", &utf8, false},
  };
  for (const wait_case& c : cases) {
    const decoded_input d = decode_input(c.bytes, true, *c.setup);
    EXPECT_EQ(d.what, kind::incomplete) << shown(c.bytes);
    EXPECT_EQ(d.inside_character, c.inside_character) << shown(c.bytes);
  }
  for (const auto& [locale, bytes] :
       {std::pair{"zh_TW.BIG5", "\xab"}, std::pair{"zh_TW.BIG5", "\xfa"},
        std::pair{"zh_CN.GB18030", "\x81\x30\x81"}}) {
    const input_setup* setup = legacy_setup(locale);
    if (setup == nullptr)
      GTEST_SKIP() << why_no_locale(locale);
    const decoded_input d = decode_input(bytes, true, *setup);
    EXPECT_EQ(d.what, kind::incomplete) << locale;
    EXPECT_TRUE(d.inside_character) << locale;
  }
}

TEST(decode_input, waits_for_the_rest_while_more_may_come) {
  const std::string beginnings[] = {
      "\x1b",
      "\x1b[",
      "\x1b[1;5",
      "\x1bO",
      "\x1b\x1b",
      "\x1b[M",
      "\x1b[M n",
      "\x1b[<0;1",
      "\x1b[200",
      "\x1b[[",
      "\xe4",
      "\xe4\xbd",
      "\xf0\x9f\x98",
      "\x1b\xe4",
      // strings, a terminator begun, C1 controls begun, broken forms that may go on
      "\x1b]11;rgb",
      "\x1bP>|",
      "\x1b]0;x\x1b",
      "\x1b]0;x\xc2",
      "\xc2",
      "\xc2\x9b\x31",
      "\xc2\x9bM ",
      "\x1b[M\xc3",
      "\xf8\x88\x80",
      "\x80\x80",
      "\x1b[121;5",
      "\x1b\x1b]0",
      "\x1b/",
      "\x9b",
      "\x9d\x32;\xe2\x9c",
      "\x1b\x9b\x31",
  };
  for (const std::string& b : beginnings) {
    EXPECT_EQ(decode_input(b, true, utf8_setup()).what, kind::incomplete) << shown(b);
    EXPECT_NE(decode_input(b, false, utf8_setup()).what, kind::incomplete) << shown(b);
  }
  // A character split over two reads: nothing of it is taken until the rest is there.
  EXPECT_EQ(decode_input("\xe4\xbd", true, utf8_setup()).what, kind::incomplete);
  EXPECT_EQ(decode_all("\xe4\xbd\xa0", utf8_setup()), std::vector<step>{press(3)});
}

// A sequence longer than the longest one counts as one key at most, however it arrives; what
// of it runs past that length gives no key.
TEST(decode_input, counts_a_sequence_past_the_longest_as_one_key_at_most) {
  const std::string many_ones(3 * longest_sequence, '1');
  const std::string many_ys(3 * longest_sequence, 'y');
  const std::string many_continuations(3 * longest_sequence, '\x80');
  const input_case cases[] = {
      {"a control sequence", "\x1b[" + many_ones + "Ay", {press(longest_sequence), press(1, 'y')}},
      {"a control sequence that never ends", "\x1b[" + many_ones, {press(longest_sequence)}},
      {"a private one", "\x1b[?" + many_ones + "cy", {press(1, 'y')}},
      {"an OSC string of y", "\x1b]" + many_ys + "\x07n", {press(1, 'n')}},
      {"a DCS string ended by ESC \\", "\x1bP" + many_ys + "\x1b\\n", {press(1, 'n')}},
      {"a string broken by a key", "\xc2\x9d" + many_ys + "\x1bOA", {press(3)}},
      {"a string that never ends", "\x1b]" + many_ys, {}},
      {"stray continuation bytes",
       many_continuations + "y",
       {press(longest_sequence), press(1, 'y')}},
  };
  for (const input_case& c : cases) {
    EXPECT_EQ(keys_of(decode_all(c.bytes, utf8_setup())), c.expected) << c.name;
    for (std::size_t read_size : {std::size_t{1}, std::size_t{1000}, std::size_t{4096}})
      EXPECT_EQ(keys_of(decode_in_reads(c.bytes, read_size, utf8_setup())), c.expected)
          << c.name << ", in reads of " << read_size;
  }
  // Just short of the longest, a string is still whole.
  const std::string longest_string = "\x1b]" + std::string(longest_sequence - 3, 'y') + "\x07";
  EXPECT_EQ(decode_all(longest_string + "n", utf8_setup()),
            (std::vector<step>{report(longest_sequence), press(1, 'n')}));
}

// ESCDELAY: a whole number of milliseconds from 1 to 9999, else the default. No value may make
// the wait shorter than asked, least of all none at all.
TEST(escape_delay_from, takes_a_number_from_1_to_9999_and_else_the_default) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, default_escape_delay_ms},
      {"40", 40},
      {"1", 1},
      {"9999", 9999},
      {"0100", 100},
      {"99999", default_escape_delay_ms},
      {"10000", default_escape_delay_ms},
      {"abc", default_escape_delay_ms},
      {"-1", default_escape_delay_ms},
      {"", default_escape_delay_ms},
      {"0", default_escape_delay_ms},
      {"000", default_escape_delay_ms},
      // other than 25, so that a reader that took them would be seen
      {"40ms", default_escape_delay_ms},
      {" 40", default_escape_delay_ms},
      {"40 ", default_escape_delay_ms},
      {"+40", default_escape_delay_ms},
      {"4e1", default_escape_delay_ms},
      {"0x28", default_escape_delay_ms},
      {"99999999999999999999999999", default_escape_delay_ms},
      {"18446744073709551656", default_escape_delay_ms},  // 2^64 + 40
  };
  for (const auto& [text, delay] : cases)
    EXPECT_EQ(escape_delay_from(text), delay)
        << "ESCDELAY " << (text ? "[" : "unset") << (text ? text : "") << (text ? "]" : "");
}

TEST(decode_character, gives_pc_key_codes) {
  const std::pair<char32_t, std::uint8_t> cases[] = {
      {U'y', 121}, {U'\r', 13},       {U'\x7F', 8},      {U'\b', 8},     {U'\t', 9},
      {U'\0', 0},  {U'\u00E9', 0x82}, {U'\u2592', 0xB1}, {U'\u20AC', 0}, {U'\U0001F600', 0},
  };
  for (const auto& [typed, code] : cases)
    EXPECT_EQ(decode_character(typed), code) << "U+" << std::hex << int(typed);
}

}  // namespace
}  // namespace consult
