// The programs from the unpacked Debian package on a real terminal: each shows its introduction
// and gives the terminal back as it was when interrupted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "consult/programs.hpp"
#include "tmux_pane.hpp"

namespace {

using test_support::tmux_pane;

class package_smoke : public testing::TestWithParam<consult_programs::program> {};

// The prompt must be up before the top row is read and Ctrl-C is sent; otherwise the key could
// arrive before the program has set up the terminal, and the comparison of modes would prove
// little.
TEST_P(package_smoke, shows_the_introduction_from_the_unpacked_package) {
  const consult::program_profile& profile = *GetParam().profile;
  // Checked before use, because building a path from a null pointer is undefined.
  const char* root = std::getenv("CONSULT_PACKAGE_ROOT");
  ASSERT_NE(root, nullptr) << "CONSULT_PACKAGE_ROOT names the unpacked package";
  const std::filesystem::path program =
      std::filesystem::path(root) / "usr/bin" / std::string(profile.program_name);
  // A missing program fails here with its path, not later as a wait that runs out.
  ASSERT_TRUE(std::filesystem::exists(program)) << program;

  tmux_pane pane(test_support::recorded_run(test_support::shell_quote(program.string())));
  const consult::introduction_page& first = profile.introduction.front();
  ASSERT_TRUE(pane.wait_for_text(first.continue_prompt));
  EXPECT_NE(pane.rows()[0].find(std::string(profile.window_titles[2])), std::string::npos)
      << pane.screen();

  pane.send_keys({"C-c"});
  // The modes are compared only once the run has ended.
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("after"), pane.read_file("before")) << "the terminal's modes";
}

INSTANTIATE_TEST_SUITE_P(package, package_smoke, testing::ValuesIn(consult_programs::all),
                         [](const testing::TestParamInfo<consult_programs::program>& param) {
                           // Serves as the test's name, so program names may hold only letters,
                           // digits and underscores.
                           return std::string(param.param.profile->program_name);
                         });

}  // namespace
