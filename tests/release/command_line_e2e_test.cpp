// The programs' command line on a real terminal: a wrong argument gets its two lines and
// leaves the terminal untouched; --help writes plain text, without taking the screen over.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "consult/program_binaries.hpp"
#include "consult/programs.hpp"
#include "tmux_pane.hpp"

namespace {

using test_support::tmux_pane;

struct program_binary {
  std::string name;  // as the user types it: "pupil_consult"
  std::string path;
  friend void PrintTo(const program_binary& p, std::ostream* os) { *os << p.name; }
};

// Every program on the list of programs, as built.
std::vector<program_binary> program_binaries() {
  std::vector<program_binary> list;
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i)
    list.push_back({std::string(consult_programs::all[i].profile->program_name),
                    std::string(consult_programs::binaries[i])});
  return list;
}

class command_line_e2e : public testing::TestWithParam<program_binary> {};

TEST_P(command_line_e2e, a_wrong_argument_leaves_the_terminal_untouched) {
  tmux_pane pane(
      test_support::recorded_run(test_support::shell_quote(GetParam().path) + " --frob"));
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "2\n");
  EXPECT_EQ(pane.read_file("after"), pane.read_file("before")) << "the terminal's modes";
  // One line and nothing else: no escape sequence, no alternate screen.
  const std::string name(GetParam().name);
  EXPECT_EQ(test_support::output_of_run(pane), name + ": unrecognized option '--frob'\r\nTry '" +
                                                   name + " --help' for more information.\r\n");
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
}

TEST_P(command_line_e2e, help_is_plain_text_on_a_terminal_too) {
  tmux_pane pane(
      test_support::recorded_run(test_support::shell_quote(GetParam().path) + " --help"));
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "0\n");
  EXPECT_EQ(pane.read_file("after"), pane.read_file("before"));
  const std::string out = test_support::output_of_run(pane);
  EXPECT_EQ(out.rfind("Usage: " + std::string(GetParam().name), 0), 0u) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(programs, command_line_e2e, testing::ValuesIn(program_binaries()),
                         [](const testing::TestParamInfo<program_binary>& param) {
                           return param.param.name;
                         });

}  // namespace
