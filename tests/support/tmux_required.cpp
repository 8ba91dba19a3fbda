// Linked into the test programs whose every test runs a program in a tmux pane: without tmux on
// PATH they report each test skipped, with the reason, instead of failing on the first pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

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

class tmux_required : public testing::Environment {
 public:
  void SetUp() override {
    if (!tmux_on_path())
      GTEST_SKIP() << "tmux is not on PATH: this test runs a program on a real terminal, a tmux "
                      "pane (Debian: tmux)";
  }
};

// Registered before main runs, as GoogleTest's own main would have it done.
[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new tmux_required);

}  // namespace
