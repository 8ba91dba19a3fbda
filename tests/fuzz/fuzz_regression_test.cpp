// Replays every saved fuzz input, seeds and past findings alike, through the fuzz checks, and
// for each program the seeds that its cases give, which need no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/program_cases.hpp"
#include "consult/programs.hpp"
#include "consult/replay/scripted_device.hpp"
#include "fuzz_checks.hpp"
#include "key_decoding_checks.hpp"

namespace {

namespace fs = std::filesystem;

using check = std::function<std::string(std::span<const std::uint8_t>)>;

// Runs `run` on every file saved for the fuzz target `target`; returns how many there were.
std::size_t replay_saved(const std::string& target, const check& run) {
  std::size_t count = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(CONSULT_FUZZ_DIR) / kind / target;
    // Either directory may be missing, and iterating over a missing one would throw. If both are
    // missing the count stays 0, which the callers treat as a failure.
    if (!fs::is_directory(dir))
      continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file())
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      // The extra parentheses around the first iterator keep this from being parsed as a function
      // declaration.
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
      // A check returns an empty string when it has nothing to report. EXPECT rather than ASSERT
      // lets the remaining files run after a failure, and the path tells which input caused it.
      EXPECT_EQ(run(bytes), "") << entry.path();
      ++count;
    }
  }
  return count;
}

TEST(fuzz_regressions, console) {
  // Without the lower bound, a wrong directory or a renamed target would pass with nothing
  // replayed.
  EXPECT_GT(replay_saved("console", consult_fuzz::check_console_ops), 0u);
}

TEST(fuzz_regressions, key_decoding) {
  EXPECT_GT(replay_saved("key_decoding", consult_fuzz::check_key_decoding), 0u);
}

// Each program's saved inputs, under the program's short name.
class program_regressions : public testing::TestWithParam<consult_programs::program> {};

TEST_P(program_regressions, replay) {
  const consult::program_profile& profile = *GetParam().profile;
  const check run = [&](std::span<const std::uint8_t> keys) {
    return consult_fuzz::check_program_run(profile, keys);
  };
  // A program may have no saved inputs of its own.
  replay_saved(std::string(GetParam().name), run);
  const auto seeds = consult_fuzz::case_seeds(
      profile, consult_programs::cases[consult_programs::index_of(GetParam().name)]);
  EXPECT_GT(seeds.size(), 1u);
  for (const consult_fuzz::seed& s : seeds)
    EXPECT_EQ(run({reinterpret_cast<const std::uint8_t*>(s.keys.data()), s.keys.size()}), "")
        << s.name;
}

// The seeds run each case to its advice and the another-consult prompt: every key is read, and
// the run ends there, not on a hangup in the middle of a consultation.
TEST_P(program_regressions, case_seeds_end_at_the_another_consult_prompt) {
  const consult::program_profile& profile = *GetParam().profile;
  for (const consult_fuzz::seed& s : consult_fuzz::case_seeds(
           profile, consult_programs::cases[consult_programs::index_of(GetParam().name)])) {
    consult::scripted_device dev(s.keys);
    consult::console screen(dev);
    EXPECT_EQ(consult::run_program(profile, screen), consult::program_end::after_consultations)
        << s.name;
    EXPECT_EQ(dev.keys_left(), 0u) << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(fuzz_regressions, program_regressions,
                         testing::ValuesIn(consult_programs::all),
                         [](const testing::TestParamInfo<consult_programs::program>& p) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores.
                           return std::string(p.param.name);
                         });

}  // namespace
