// A short fingerprint of a program's clinical content, so that a signed-off review and an
// installed program can be matched to the same tables.
#pragma once

#include <string>

#include "consult/engine/program_profile.hpp"

namespace consult {

// Sixteen lower-case hex digits: the start of the SHA-256 of every text, key and setting the
// profile holds (window titles and order, introduction pages, prompts, credits, apology,
// questions, rules with their conditions, advisories page by page). Any change to what a
// consultation asks, decides or shows changes it; the same tables always give the same value.
std::string content_fingerprint(const program_profile& profile);

// The whole SHA-256 of `bytes`, as 64 lower-case hex digits (exposed for its test vectors).
std::string sha256_hex(std::string_view bytes);

}  // namespace consult
