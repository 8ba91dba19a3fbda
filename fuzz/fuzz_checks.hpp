// Whole runs and console operation streams driven by arbitrary bytes, with the invariants
// that must hold whatever the user presses. Shared by the fuzz targets and the regression tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "consult/engine/program_profile.hpp"
#include "consult/replay/answer_case.hpp"

namespace consult_fuzz {

// Runs the whole program (introduction, consultations, page breaks, another-consult prompts)
// with `keys` as the keys, ending as on a hangup when they run out. Returns an empty string when
// every check held, else what broke: the cursor outside the active window's interior at a
// read, answers left in the finding memory after a consultation, or more reads than keys.
std::string check_program_run(const consult::program_profile& profile,
                              std::span<const std::uint8_t> keys);

// Plays `ops` as a stream of console operations (open, select, clear, close, write, line break,
// read) and checks after each one that the cursor lies inside the active window's interior, and
// after each write that nothing changed outside that interior.
std::string check_console_ops(std::span<const std::uint8_t> ops);

// A seed for the fuzzing of a whole program.
struct seed {
  std::string name;  // "0_HornersIII", "every_conclusion_in_one_run": a file name
  std::string keys;
};

// The seeds that the program's cases give: for each case, the keys of a whole run through the
// introduction, the case's answers and every page of its advice to the another-consult prompt,
// answered n; and one run through every case in turn, each another-consult prompt answered y.
// Fails (std::invalid_argument) on a case whose answers the program's questions cannot read.
std::vector<seed> case_seeds(const consult::program_profile& profile,
                             std::span<const consult::answer_case> cases);

}  // namespace consult_fuzz
