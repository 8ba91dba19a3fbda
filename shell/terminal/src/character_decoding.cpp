// The characters of a locale's multibyte set, as the C library reads them: which bytes each
// place in a character may hold, learnt once, and the character at the start of some bytes.
#include "character_decoding.hpp"

#include <wchar.h>

#include <algorithm>
#include <climits>
#include <clocale>

namespace consult {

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

bool reads_bytes_beyond_ascii() {
  // From the top down: the lead bytes of the multibyte sets reach high (UTF-8's up to 0xF4), so
  // the answer comes after a few bytes rather than after the 66 that UTF-8 refuses from 0x80 on.
  for (unsigned b = 0xFF; b >= 0x80; --b) {
    std::mbstate_t state{};
    wchar_t c = 0;
    const char byte = static_cast<char>(b);
    if (mbrtowc(&c, &byte, 1, &state) != static_cast<std::size_t>(-1))
      return true;
  }
  return false;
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
