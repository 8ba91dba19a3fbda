// The key decoding tables: ncurses key codes to PC scan codes, characters to key codes.
#include "terminal_keys.hpp"

#include <curses.h>

#include <algorithm>

#include "consult/console/cp437.hpp"

namespace consult {

namespace {

struct scan_code_entry {
  int curses_key;
  std::uint8_t scan_code;
};

// Keypad aliases (KEY_A1 ...) and the vt220 Find/Select keys that some terminals send for
// Home and End count as the keys they stand for.
constexpr std::array<scan_code_entry, 28> scan_codes{{
    {KEY_F(1), 59},   {KEY_F(2), 60},   {KEY_F(3), 61},   {KEY_F(4), 62}, {KEY_F(5), 63},
    {KEY_F(6), 64},   {KEY_F(7), 65},   {KEY_F(8), 66},   {KEY_F(9), 67}, {KEY_F(10), 68},
    {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_HOME, 71},   {KEY_UP, 72},   {KEY_PPAGE, 73},
    {KEY_LEFT, 75},   {KEY_RIGHT, 77},  {KEY_END, 79},    {KEY_DOWN, 80}, {KEY_NPAGE, 81},
    {KEY_IC, 82},     {KEY_DC, 83},     {KEY_A1, 71},     {KEY_A3, 73},   {KEY_C1, 79},
    {KEY_C3, 81},     {KEY_FIND, 71},   {KEY_SELECT, 79},
}};

constexpr bool scan_codes_sound() {
  for (std::size_t i = 0; i < scan_codes.size(); ++i) {
    if (scan_codes[i].scan_code == 0 || scan_codes[i].curses_key == KEY_RESIZE)
      return false;
    for (std::size_t j = i + 1; j < scan_codes.size(); ++j)
      if (scan_codes[i].curses_key == scan_codes[j].curses_key)
        return false;
  }
  return true;
}
static_assert(scan_codes_sound(), "a key is listed twice, without a scan code, or is no key");

constexpr std::uint8_t key_enter = 13;
constexpr std::uint8_t key_backspace = 8;
constexpr char32_t ascii_delete = 127;
constexpr std::uint8_t ctrl_at_scan_code = 3;

}  // namespace

key_codes decode_character(char32_t c) {
  if (c == U'\0')
    return key_codes::extended(ctrl_at_scan_code);
  if (c == ascii_delete)
    return key_codes::single(key_backspace);
  if (const std::optional<std::uint8_t> code = cp437_code_of(c))
    return key_codes::single(*code);
  return key_codes::extended(0);
}

key_codes decode_special_key(int curses_key) {
  if (curses_key == KEY_RESIZE)
    return key_codes::none();
  if (curses_key == KEY_ENTER)
    return key_codes::single(key_enter);
  if (curses_key == KEY_BACKSPACE)
    return key_codes::single(key_backspace);
  const auto found =
      std::find_if(scan_codes.begin(), scan_codes.end(),
                   [&](const scan_code_entry& e) { return e.curses_key == curses_key; });
  return key_codes::extended(found == scan_codes.end() ? std::uint8_t{0} : found->scan_code);
}

bool escape_sequence_complete(std::u32string_view after_escape) {
  if (after_escape.empty())
    return false;
  const char32_t introducer = after_escape.front();
  const std::u32string_view rest = after_escape.substr(1);
  auto is_parameter = [](char32_t c) { return c >= 0x20 && c <= 0x3F; };
  switch (introducer) {
    case U'\x1B':  // Escape twice: Alt with a key that itself sends a sequence
      return rest.empty() ? false : escape_sequence_complete(rest);
    case U'[':  // control sequence: parameter and intermediate bytes, then one final byte
    case U'O':  // single shift 3, possibly with modifier parameters before its final byte
      return std::any_of(rest.begin(), rest.end(), [&](char32_t c) { return !is_parameter(c); });
    default:
      // Alt with a key: Escape and one character. That includes ESC ] and ESC P, which would
      // open a string that runs up to a BEL or ESC backslash: a terminal sends such strings
      // only in reply to queries, which the programs never make, so from the keyboard they are
      // Alt with ] or P, and reading on to a string's end would swallow the keys behind them.
      return true;
  }
}

}  // namespace consult
