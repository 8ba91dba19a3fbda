// Bytes to characters: UTF-8, the locale's multibyte set as the C library reads it, and the
// one-byte sets by their table.
#include "character_decoding.hpp"

#include <wchar.h>

#include <algorithm>
#include <climits>
#include <clocale>

namespace consult {

namespace key_decoding {

namespace {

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

}  // namespace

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

}  // namespace key_decoding

using key_decoding::byte_at;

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

}  // namespace consult
