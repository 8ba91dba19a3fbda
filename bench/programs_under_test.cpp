// The list of the programs built with the benchmark, from what the build says exists.
#include "programs_under_test.hpp"

#include <array>

#if CONSULT_BENCH_HAS_PUPIL
#include "pupil_profile.hpp"
#endif
#if CONSULT_BENCH_HAS_VISION
#include "vision_profile.hpp"
#endif
#if CONSULT_BENCH_HAS_REDEYE
#include "redeye_profile.hpp"
#endif

namespace bench {

namespace {

constexpr std::array programs {
#if CONSULT_BENCH_HAS_PUPIL
  program_under_test{"pupil_consult", &pupil_profile, CONSULT_BENCH_PUPIL_BINARY},
#endif
#if CONSULT_BENCH_HAS_VISION
      program_under_test{"vision_consult", &vision_profile, CONSULT_BENCH_VISION_BINARY},
#endif
#if CONSULT_BENCH_HAS_REDEYE
      program_under_test{"redeye_consult", &redeye_profile, CONSULT_BENCH_REDEYE_BINARY},
#endif
};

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
