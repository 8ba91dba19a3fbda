// The invariant checks behind the key decoding fuzz target.
#include "key_decoding_checks.hpp"

#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "consult/terminal/key_codec.hpp"

namespace consult_fuzz {

namespace {

using consult::decode_input;
using consult::decoded_input;
using consult::decoding_state;
using consult::input_setup;
using consult::longest_sequence;

// How far a step may look ahead; beyond this, splitting is not checked.
constexpr std::size_t longest_checked_split = 24;

// The legacy multibyte locales, where LOCPATH (or the system) has them; the C locale stands in
// for one that is missing, so that the input is still checked.
const char* const legacy_locales[] = {"zh_TW.BIG5",   "zh_CN.GBK",    "zh_CN.GB18030", "ja_JP.SJIS",
                                      "ja_JP.EUC-JP", "ko_KR.EUC-KR", "zh_TW.EUC-TW"};
constexpr std::size_t first_legacy_selector = 3;

// A legacy locale as the decoder reads it, and as the C library itself has it, for the checks.
struct legacy_locale {
  std::shared_ptr<const consult::locale_characters> characters;
  locale_t c_library = locale_t{};
};

const legacy_locale& legacy(std::size_t which) {
  static const auto opened = [] {
    std::array<legacy_locale, std::size(legacy_locales)> all;
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i].characters = consult::locale_characters::open(legacy_locales[i]);
      const std::string before = std::setlocale(LC_CTYPE, nullptr);
      if (all[i].characters && std::setlocale(LC_CTYPE, legacy_locales[i]) != nullptr)
        all[i].c_library = duplocale(LC_GLOBAL_LOCALE);
      std::setlocale(LC_CTYPE, before.c_str());
    }
    return all;
  }();
  return opened[which];
}

// Whether some character of `locale` begins with `prefix`, as the C library reads it.
bool begins_a_character(locale_t locale, std::string& prefix) {
  const locale_t before = uselocale(locale);
  std::mbstate_t state{};
  std::size_t n = 0;
  for (const char c : prefix) {
    wchar_t w = 0;
    n = mbrtowc(&w, &c, 1, &state);
    if (n != static_cast<std::size_t>(-2))
      break;
  }
  const std::size_t longest = MB_CUR_MAX;
  uselocale(before);
  if (n != static_cast<std::size_t>(-2))
    return n != static_cast<std::size_t>(-1);
  if (prefix.size() >= longest)
    return false;
  for (unsigned b = 0; b <= 0xFF; ++b) {
    prefix.push_back(static_cast<char>(b));
    const bool begins = begins_a_character(locale, prefix);
    prefix.pop_back();
    if (begins)
      return true;
  }
  return false;
}

// The legacy locale that a selector picks, or none: modulo 8, 3 to 6 are the first four, and 7
// with 1, 2 or 3 in the two bits above is one of the other three (7 alone stays UTF-8).
std::optional<std::size_t> legacy_selected(std::uint8_t selector) {
  const unsigned low = selector % 8u;
  if (low >= first_legacy_selector && low < 7)
    return low - first_legacy_selector;
  if (const unsigned high = (selector / 8u) % 4u; low == 7 && high != 0)
    return 7 - first_legacy_selector + high - 1;
  return std::nullopt;
}

// Selector modulo 8: 0 UTF-8, 1 Latin-1, 2 the C locale, 3 to 7 the legacy multibyte locales
// (see `legacy_selected`), else UTF-8.
input_setup setup_for(std::uint8_t selector) {
  input_setup setup;
  setup.keys = {{"\x1bOA", 0},  {"\x1bOB", 0},  {"\x1bOP", 0}, {"\x1b[6~", 0},
                {"\x1b[[A", 0}, {"\x1b[[B", 0}, {"\x1bOM", 13}};
  if (const std::optional<std::size_t> legacy_locale = legacy_selected(selector)) {
    setup.utf8 = false;
    setup.multibyte = legacy(*legacy_locale).characters;
    return setup;
  }
  const unsigned which = selector % 8u;
  switch (which) {
    case 1:  // Latin-1: every byte a character
      setup.utf8 = false;
      for (std::size_t i = 0; i < setup.upper_half.size(); ++i)
        setup.upper_half[i] = static_cast<char32_t>(0x80 + i);
      break;
    case 2:  // the C locale
      setup.utf8 = false;
      break;
    default:
      break;
  }
  return setup;
}

// ---- what the terminal reports, recognised here on its own terms ----

// A C1 control at `at` in the locale's form (UTF-8: C2 and the control, or the raw byte, which
// begins no UTF-8 character; Latin-1: the raw byte; the C locale: both), its length, or 0. In a
// legacy multibyte locale none is claimed here: whether a raw byte leads a character there is
// the C library's to say.
std::size_t c1_length(std::string_view bytes, std::size_t at, unsigned char control,
                      const input_setup& setup) {
  if (setup.multibyte)
    return 0;
  const auto b = static_cast<unsigned char>(bytes[at]);
  const bool c_locale = !setup.utf8 && setup.upper_half[0] == 0;
  if (b == control)
    return 1;
  if ((setup.utf8 || c_locale) && b == 0xC2 && at + 1 < bytes.size() &&
      static_cast<unsigned char>(bytes[at + 1]) == control)
    return 2;
  return 0;
}

// The length of an opener of `kind` at the start (ESC and its letter, or the C1 control), or 0.
std::size_t opener_length(std::string_view bytes, char letter, const input_setup& setup) {
  if (bytes.size() >= 2 && bytes[0] == '\x1b' && bytes[1] == letter)
    return 2;
  return c1_length(bytes, 0, static_cast<unsigned char>(letter + 0x40), setup);
}

// A whole control string (OSC, DCS, APC, PM, SOS) at the start of `bytes`, up to and with its
// terminator, with no Escape inside: its length, or 0.
std::size_t whole_string_length(std::string_view bytes, const input_setup& setup) {
  std::size_t at = 0;
  for (char letter : {']', 'P', '_', '^', 'X'})
    if ((at = opener_length(bytes, letter, setup)) != 0)
      break;
  if (at == 0)
    return 0;
  const bool reads_utf8 = setup.utf8 || (!setup.multibyte && setup.upper_half[0] == 0);
  for (; at < bytes.size(); ++at) {
    if (bytes[at] == '\a')
      return at + 1;
    if (bytes[at] == '\x1b')
      return at + 1 < bytes.size() && bytes[at + 1] == '\\' ? at + 2 : 0;
    // In a legacy multibyte locale a raw 9C that leads no character there is ST: where such a
    // string holds a C1 byte, no claim is made about it.
    if (setup.multibyte && static_cast<unsigned char>(bytes[at]) >= 0x80 &&
        static_cast<unsigned char>(bytes[at]) <= 0x9F)
      return 0;
    // A raw 9C right behind another byte beyond ASCII may be inside a UTF-8 character, where
    // it ends nothing: no claim is made about such a string.
    const bool behind_high = static_cast<unsigned char>(bytes[at - 1]) >= 0x80;
    if (const std::size_t st = c1_length(bytes, at, 0x9C, setup); st != 0)
      return st == 1 && reads_utf8 && behind_high ? 0 : at + st;
  }
  return 0;
}

// A whole control sequence at the start of `bytes` that only a terminal sends: a private
// marker (SGR mouse reports, device attributes, private mode reports), device status (n),
// window reports (t), mode reports ($ y), the displayed extent (" y), graphic rendition (m) and
// the terminal's parameters (x); or VT52's identify reply. Its length, or 0.
std::size_t whole_reply_length(std::string_view bytes, const input_setup& setup) {
  if (bytes.starts_with("\x1b/Z"))  // VT52's identify reply
    return 3;
  std::size_t at = opener_length(bytes, '[', setup);
  if (at == 0)
    return 0;
  const std::size_t first = at;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F)
    ++at;
  const std::size_t intermediates = at;
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F)
    ++at;
  if (at >= bytes.size() || bytes[at] < 0x40 || bytes[at] > 0x7E)
    return 0;
  const char final = bytes[at];
  const std::string_view between = bytes.substr(intermediates, at - intermediates);
  const bool is_private = first < intermediates && bytes[first] >= '<' && bytes[first] <= '?';
  const bool is_reply = is_private || final == 'n' || final == 't' ||
                        (final == 'y' && (between == "$" || between == "\"")) ||
                        ((final == 'm' || final == 'x') && between.empty());
  return is_reply ? at + 1 : 0;
}

std::string check_step(std::string_view rest, const decoded_input& d, bool more,
                       const input_setup& setup, bool carried) {
  if (d.what == decoded_input::kind::incomplete)
    return more ? std::string{} : "incomplete although no more can come";
  if (d.length == 0 || d.length > rest.size())
    return "a step takes no byte or more than there are";
  // y and n come from their own letter, or from a keyboard protocol's sequence for it.
  const char last = rest[d.length - 1];
  if (d.what == decoded_input::kind::key && (d.code == 'y' || d.code == 'n') &&
      (d.length != 1 || rest.front() != static_cast<char>(d.code)) &&
      !(d.encoded && (last == 'u' || last == '~')))
    return "an answer from other bytes than its own letter";
  if (carried)
    return {};  // the rest of a sequence past the longest: reports, however it is split
  if (rest.starts_with("\x1b[M") && d.what == decoded_input::kind::key)
    return "a mouse report taken as a key";
  for (std::string_view marker : {"\x1b[200~", "\x1b[201~", "\x1b[I", "\x1b[O"})
    if (rest.starts_with(marker) &&
        (d.what != decoded_input::kind::report || d.length != marker.size()))
      return "a paste marker or focus report not taken as itself";
  // No byte inside a whole reply or control string makes a key of its own.
  for (const std::size_t whole :
       {whole_string_length(rest, setup), whole_reply_length(rest, setup)})
    if (whole != 0 && whole <= longest_sequence &&
        (d.what != decoded_input::kind::report || d.length != whole))
      return "a reply or control string not taken as one report";
  return {};
}

}  // namespace

std::vector<std::string> missing_legacy_locales() {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < std::size(legacy_locales); ++i)
    if (!legacy(i).characters)
      missing.emplace_back(legacy_locales[i]);
  return missing;
}

std::string check_key_decoding(std::span<const std::uint8_t> bytes) {
  if (bytes.empty())
    return {};
  const input_setup setup = setup_for(bytes[0]);
  const std::string input(bytes.begin() + 1, bytes.end());
  std::string_view rest = input;
  decoding_state state;
  bool more = true;
  std::string_view last_key;  // the bytes of the key before, in a legacy multibyte locale
  while (!rest.empty()) {
    const bool carried = state.rest != decoding_state::inside::nothing;
    const decoding_state before = state;
    const decoded_input d = decode_input(rest, more, setup, state);
    if (std::string fault = check_step(rest, d, more, setup, carried); !fault.empty())
      return fault;
    // A key that is only the start of a character (the C library wants more bytes for it) has
    // been cut off there; where some character begins with it and the y or n behind it, that
    // letter would be the character's next byte.
    if (setup.multibyte && d.what == decoded_input::kind::key && (d.code == 'y' || d.code == 'n') &&
        d.length == 1 && !last_key.empty() &&
        setup.multibyte->read(last_key).what ==
            consult::locale_characters::read_result::kind::incomplete) {
      const locale_t c_library = legacy(*legacy_selected(bytes[0])).c_library;
      std::string together = std::string(last_key) + static_cast<char>(d.code);
      if (c_library == locale_t{} || begins_a_character(c_library, together))
        return "a byte inside a character of the locale taken as an answer";
    }
    if (d.what != decoded_input::kind::incomplete)
      last_key = d.what == decoded_input::kind::key ? rest.substr(0, d.length) : std::string_view{};
    if (d.what == decoded_input::kind::incomplete) {
      more = false;  // as after the wait for the rest has passed
      continue;
    }
    if (more && !carried) {
      // The same bytes arriving in two reads: a step decided on the first part is the step.
      for (std::size_t cut = 1; cut < std::min(rest.size(), longest_checked_split); ++cut) {
        decoding_state part_state = before;
        const decoded_input part = decode_input(rest.substr(0, cut), true, setup, part_state);
        if (part.what != decoded_input::kind::incomplete && part != d)
          return "input split over two reads decodes otherwise";
      }
    }
    rest.remove_prefix(d.length);
  }
  return {};
}

}  // namespace consult_fuzz
