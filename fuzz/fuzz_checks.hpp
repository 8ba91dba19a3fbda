// Whole runs and console operation streams driven by arbitrary bytes, with the invariants
// that must hold whatever the user presses. Shared by the fuzz targets and the regression tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "consult/engine/program_profile.hpp"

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

}  // namespace consult_fuzz
