// The programs' command line: what the arguments ask for, and the help as the profile has it.
#include "consult/terminal/command_line.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fixture_tables.hpp"

namespace {

using consult::command_line_request;

struct arguments_case {
  const char* name;
  std::vector<const char*> arguments;
  command_line_request request;
  friend void PrintTo(const arguments_case& c, std::ostream* os) { *os << c.name; }
};

class read_command_line_case : public testing::TestWithParam<arguments_case> {};

TEST_P(read_command_line_case, asks_for) {
  EXPECT_EQ(consult::read_command_line(GetParam().arguments), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    command_line, read_command_line_case,
    testing::Values(
        arguments_case{"none", {}, command_line_request::run},
        arguments_case{"help", {"--help"}, command_line_request::help},
        arguments_case{"version", {"--version"}, command_line_request::version},
        arguments_case{"short_help", {"-h"}, command_line_request::usage_error},
        arguments_case{"prefix", {"--hel"}, command_line_request::usage_error},
        arguments_case{"longer", {"--helpx"}, command_line_request::usage_error},
        arguments_case{"empty", {""}, command_line_request::usage_error},
        arguments_case{"operand", {"pupil"}, command_line_request::usage_error},
        arguments_case{"end_of_options", {"--"}, command_line_request::usage_error},
        arguments_case{"two_options", {"--help", "--version"}, command_line_request::usage_error},
        arguments_case{
            "option_and_operand", {"--version", "x"}, command_line_request::usage_error}),
    [](const testing::TestParamInfo<arguments_case>& param) { return param.param.name; });

consult::program_profile with_introduction(std::span<const consult::introduction_page> pages) {
  consult::program_profile profile = fixture::profile;
  profile.introduction = pages;
  return profile;
}

// The introduction's keys follow each page's key policy: the space bar where it is the only key
// that goes on (and any other ends the program), any key where every key goes on.
TEST(command_line, help_tells_the_introduction_keys_of_the_profile) {
  const std::string one = consult::help_text(with_introduction(fixture::one_page), "");
  EXPECT_NE(one.find("  space      begin, at the introduction (any other key there ends the "
                     "program)\n"),
            std::string::npos)
      << one;
  EXPECT_EQ(one.find("page 1"), std::string::npos) << one;

  const std::string two = consult::help_text(with_introduction(fixture::two_pages), "");
  EXPECT_NE(two.find("  any key    turn introduction page 1\n"
                     "  space      begin, at introduction page 2 (any other key there ends the "
                     "program)\n"),
            std::string::npos)
      << two;
}

TEST(command_line, help_opens_with_the_usage_and_the_purpose_and_fits_the_terminal) {
  const std::string help = consult::help_text(fixture::profile, "What it is for.\n");
  EXPECT_EQ(help.rfind("usage: fixture_consult [--help | --version]\n\nWhat it is for.\n", 0), 0u)
      << help;
  for (const char* option : {"\n  --help ", "\n  --version "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  EXPECT_EQ(start, help.size()) << "the help ends with a line break";
}

}  // namespace
