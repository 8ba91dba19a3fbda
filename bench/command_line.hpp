// The benchmark's command line, and what it chooses to run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "programs_under_test.hpp"

namespace bench {

struct options {
  std::size_t starts = 50;
  std::size_t max_consultations = 0;
  std::vector<std::string> only;
  std::vector<std::pair<std::string, std::string>> binaries;  // program name, path
  bool engine = true;
  bool fail_on_missed = true;
  // When set, the replay files and keys of each program's run are written to this directory
  // and nothing is measured (for bench/count-instructions).
  std::string write_replays;
};

// Reads the command line into `o`, passing Google Benchmark's flags to it; returns the exit
// status when the run is not to go on (--help, or a wrong argument).
std::optional<int> read_command_line(int argc, char** argv, options& o);

// What runs: the programs asked for, each with its binary, and the two baselines.
struct lineup {
  std::vector<program_under_test> programs;
  std::string echo_floor{baseline_binary()};
  std::string replay{replay_binary()};
};

// The programs and binaries `o` asks for; tells on standard error and returns nothing when it
// names a program that is not built, or leaves none.
std::optional<lineup> choose_lineup(const options& o);

}  // namespace bench
