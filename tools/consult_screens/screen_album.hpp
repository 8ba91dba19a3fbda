// The screens a program shows along a chosen set of answer sequences, as text: what the golden
// files under tests/<program>/screens/ hold.
#pragma once

#include <string>
#include <vector>

#include "consult/engine/program_profile.hpp"

namespace consult_screens {

// One file's worth: a name (the file's, without ".txt") and its text.
struct album {
  std::string name;
  std::string text;
};

// The albums of a program: "introduction" (each introduction page as it waits for its key),
// one per conclusion that some answer sequence reaches ("conclusion_<key>", along the shortest
// such sequence) and "fallback" (the shortest sequence that ends in the fallback apology).
// Each holds every screen the whole program presents at a key read along its sequence, from
// the first question to the another-consult prompt, page breaks included; each screen is its
// 25 rows of 80 characters in UTF-8 under a caption line.
std::vector<album> albums_of(const consult::program_profile& profile);

}  // namespace consult_screens
