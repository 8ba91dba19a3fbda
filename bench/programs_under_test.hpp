// The programs the benchmark runs: name, tables and binary of each.
#pragma once

#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace bench {

struct program_under_test {
  std::string_view name;
  const consult::program_profile* profile;
  std::string_view binary;
};

// In the order of the list of programs.
std::span<const program_under_test> programs_under_test();

// The helper binaries built beside the benchmark.
std::string_view launcher_binary();
std::string_view baseline_binary();  // the one-cell echo: the floor of using ncurses
std::string_view replay_binary();    // a program's own frames through bare ncurses

}  // namespace bench
