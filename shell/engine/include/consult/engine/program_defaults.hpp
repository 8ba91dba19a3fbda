// What every program says alike, defined once for their profiles to name; a program that is to
// say otherwise names its own text instead. Only what all the programs show byte for byte the
// same belongs here: the introductions, credits, fallback apologies and another-consult prompts
// differ from program to program, even where they read alike, and each program keeps its own.
#pragma once

#include <string_view>

namespace consult::program_defaults {

// The title of window 2, where the impression and its advice are shown.
inline constexpr std::string_view advisory_window_title = "IMPRESSION AND INFORMATION";

}  // namespace consult::program_defaults
