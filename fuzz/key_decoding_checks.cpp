// The invariant checks behind the key decoding fuzz target.
#include "key_decoding_checks.hpp"

#include <cstring>

#include "terminal_keys.hpp"

namespace consult_fuzz {

namespace {

std::string fault_of(const consult::key_codes& k) {
  if (k.count > 2)
    return "more than two codes for one key";
  if (k.count == 2 && k.codes[0] != 0)
    return "a two-code key that does not start with 0";
  return {};
}

}  // namespace

std::string check_key_decoding(std::span<const std::uint8_t> bytes) {
  std::u32string characters;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    const char32_t c = static_cast<char32_t>(value % 0x110000);
    characters.push_back(c);
    for (const consult::key_codes& k :
         {consult::decode_character(c),
          consult::decode_special_key(static_cast<int>(value & 0xFFFF))})
      if (std::string fault = fault_of(k); !fault.empty())
        return fault;
  }
  // Every prefix, as the device asks after each character that follows an Escape.
  for (std::size_t n = 0; n <= characters.size(); ++n)
    (void)consult::escape_sequence_complete(std::u32string_view(characters).substr(0, n));
  return {};
}

}  // namespace consult_fuzz
