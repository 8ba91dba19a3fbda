// The main of the test programs whose every test runs a program in a tmux pane. Without tmux on
// PATH it runs no test: it says why and exits with `tmux_missing_status`, which CTest takes for
// skipped (SKIP_RETURN_CODE), rather than failing each test at its first pane. Listing the tests
// (gtest_discover_tests does, at build time) needs no tmux and works as ever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

constexpr int tmux_missing_status = 77;  // as tests/CMakeLists.txt gives SKIP_RETURN_CODE

// Whether PATH names a directory that holds an executable tmux, as posix_spawnp would find it.
bool tmux_on_path() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    const std::filesystem::path tmux =
        std::filesystem::path(dir.empty() ? std::string_view(".") : dir) / "tmux";
    if (access(tmux.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos)
      return false;
    dirs.remove_prefix(colon + 1);
  }
}

bool listing_tests() {
#ifdef GTEST_FLAG_GET
  return GTEST_FLAG_GET(list_tests);
#else
  return testing::GTEST_FLAG(list_tests);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!listing_tests() && !tmux_on_path()) {
    std::puts("[  SKIPPED ] tmux is not on PATH: these tests run a program on a real terminal, a "
              "tmux pane (Debian: tmux)");
    return tmux_missing_status;
  }
  return RUN_ALL_TESTS();
}
