// Replays every saved fuzz input, seeds and past findings alike, through the fuzz checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "fuzz_checks.hpp"
#include "key_decoding_checks.hpp"
#if CONSULT_HAVE_PUPIL
#include "pupil_profile.hpp"
#endif
#if CONSULT_HAVE_VISION
#include "vision_profile.hpp"
#endif
#if CONSULT_HAVE_REDEYE
#include "redeye_profile.hpp"
#endif

namespace {

namespace fs = std::filesystem;

using check = std::function<std::string(std::span<const std::uint8_t>)>;

// Runs `run` on every file saved for the fuzz target `target`; returns how many there were.
std::size_t replay_saved(const std::string& target, const check& run) {
  std::size_t count = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(CONSULT_FUZZ_DIR) / kind / target;
    if (!fs::is_directory(dir))
      continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file())
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
      EXPECT_EQ(run(bytes), "") << entry.path();
      ++count;
    }
  }
  return count;
}

TEST(fuzz_regressions, console) {
  EXPECT_GT(replay_saved("console", consult_fuzz::check_console_ops), 0u);
}

TEST(fuzz_regressions, key_decoding) {
  EXPECT_GT(replay_saved("key_decoding", consult_fuzz::check_key_decoding), 0u);
}

#define CONSULT_PROGRAM_REGRESSIONS(name)                                                  \
  TEST(fuzz_regressions, name) {                                                           \
    EXPECT_GT(replay_saved(#name,                                                          \
                           [](std::span<const std::uint8_t> keys) {                        \
                             return consult_fuzz::check_program_run(name##_profile, keys); \
                           }),                                                             \
              0u);                                                                         \
  }

#if CONSULT_HAVE_PUPIL
CONSULT_PROGRAM_REGRESSIONS(pupil)
#endif
#if CONSULT_HAVE_VISION
CONSULT_PROGRAM_REGRESSIONS(vision)
#endif
#if CONSULT_HAVE_REDEYE
CONSULT_PROGRAM_REGRESSIONS(redeye)
#endif

}  // namespace
