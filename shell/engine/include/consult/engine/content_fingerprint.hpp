// A short fingerprint of a program's clinical content, so that a signed-off review and an
// installed program can be matched to the same tables.
#pragma once

#include <array>
#include <string>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/window_layout.hpp"

namespace consult {

// Sixteen lower-case hex digits: the start of the SHA-256 of every text, key and setting the
// profile holds (window titles and order, introduction pages with their beeps, line breaks and key
// policies, prompts, credits, apology, questions with their recorded keys, rules with their
// conditions, advisories page by page with their break prompts, and the reviewers' records the
// printed edition shows beside them: conclusion titles, findings in words, clinical-note links)
// and of the places of the windows, which decide where lines wrap and how much an advisory page
// holds. Any change to what a consultation asks, records, decides or shows, or to what the
// owner reads and signs about it, changes it; the same tables always give the same value. `places`
// is there for the tests; the programs use the one window layout.
std::string content_fingerprint(const program_profile& profile,
                                const std::array<window_place, 3>& places = window_places);

// The whole SHA-256 of `bytes`, as 64 lower-case hex digits (exposed for its test vectors).
std::string sha256_hex(std::string_view bytes);

}  // namespace consult
