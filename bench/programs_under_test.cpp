// The programs the benchmark runs: every program on the list of programs, as built.
#include "programs_under_test.hpp"

#include <array>

#include "consult/program_binaries.hpp"
#include "consult/programs.hpp"

namespace bench {

namespace {

// Pairs each program with its binary by index, so the list of programs and the list of binaries
// must keep the same order. Evaluated at compile time.
constexpr std::array<program_under_test, consult_programs::all.size()> listed() {
  std::array<program_under_test, consult_programs::all.size()> list{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const consult_programs::program& p = consult_programs::all[i];
    list[i] = {p.profile->program_name, p.profile, consult_programs::binaries[i]};
  }
  return list;
}

// Lives for the whole run, so the span handed out below stays valid and callers need not copy it.
constexpr std::array programs = listed();

}  // namespace

std::span<const program_under_test> programs_under_test() {
  return programs;
}

std::string_view launcher_binary() {
  return CONSULT_BENCH_LAUNCHER;
}

std::string_view baseline_binary() {
  return CONSULT_BENCH_BASELINE;
}

std::string_view replay_binary() {
  return CONSULT_BENCH_REPLAY;
}

}  // namespace bench
