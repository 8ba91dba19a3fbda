// The invariants of the terminal's key decoding over arbitrary input, shared by the fuzz target
// and the regression tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace consult_fuzz {

// Reads `bytes` as characters (4 bytes each, taken modulo the Unicode range) and as curses key
// codes, decodes each and asks, for every prefix, whether an escape sequence is complete.
// Returns an empty string when every key decoded to at most two codes, with a two-code key
// starting with 0; else what broke.
std::string check_key_decoding(std::span<const std::uint8_t> bytes);

}  // namespace consult_fuzz
