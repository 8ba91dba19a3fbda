// The programs' command line: what the arguments ask for, and the help as the profile has it.
#include "consult/terminal/command_line.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "consult/engine/content_fingerprint.hpp"
#include "consult/release_info.hpp"
#include "consult/terminal/option_reader.hpp"
#include "fixture_tables.hpp"

namespace {

using consult::command_line_request;

// One command line and what read_command_line must make of it. The arguments leave out the
// program's name, so {} is a start with none. GoogleTest finds PrintTo through the argument's type
// and names a failing row by its name.
struct arguments_case {
  const char* name;
  std::vector<const char*> arguments;
  command_line_request request;
  // Compared in each row, so it is "" and not null where no error is expected.
  const char* problem;           // for a usage error
  // Null expects no path at all, which differs from "": --record= gives a path that is present and
  // empty.
  const char* record = nullptr;  // the file that --record names, for a run with it
  friend void PrintTo(const arguments_case& c, std::ostream* os) { *os << c.name; }
};

class read_command_line_case : public testing::TestWithParam<arguments_case> {};

// Checks all three results in each row, so a help or usage-error row also proves that a file named
// before it is dropped: --record f -h asks for help and leaves no path.
TEST_P(read_command_line_case, asks_for) {
  const consult::command_line_reading read = consult::read_command_line(GetParam().arguments);
  EXPECT_EQ(read.request, GetParam().request);
  EXPECT_EQ(read.problem, GetParam().problem);
  // The empty optional and the null pointer both become "(none)", so that the two can be compared
  // as text; no row may use that as its file name.
  EXPECT_EQ(read.record_path.value_or("(none)"), GetParam().record ? GetParam().record : "(none)");
}

constexpr auto runs = command_line_request::run;
constexpr auto helps = command_line_request::help;
constexpr auto versions = command_line_request::version;
constexpr auto wrong = command_line_request::usage_error;

// The short option, long ones and their abbreviations, which of several wins, and each way of
// being wrong. The built programs' table (check_command_line.sh) adds what they write.
INSTANTIATE_TEST_SUITE_P(
    command_line, read_command_line_case,
    testing::Values(
        arguments_case{"none", {}, runs, ""}, arguments_case{"help", {"--help"}, helps, ""},
        arguments_case{"short_help", {"-h"}, helps, ""},
        arguments_case{"version", {"--version"}, versions, ""},
        arguments_case{"abbreviated", {"--hel"}, helps, ""},
        arguments_case{"shortest_abbreviation", {"--v"}, versions, ""},
        arguments_case{"first_wins", {"--version", "--help"}, versions, ""},
        arguments_case{"grouped_short", {"-hx"}, helps, ""},
        arguments_case{"options_before_operands", {"x", "--help"}, helps, ""},
        arguments_case{"nothing_after_help_counts", {"--help", "--frob"}, helps, ""},
        arguments_case{"longer", {"--helpx"}, wrong, "unrecognized option '--helpx'"},
        arguments_case{"no_name", {"--=x"}, wrong, "unrecognized option '--=x'"},
        arguments_case{
            "with_value", {"--he=1"}, wrong, "option '--help' doesn't allow an argument"},
        arguments_case{"short_unknown", {"-xh"}, wrong, "invalid option -- 'x'"},
        arguments_case{
            "error_before_help", {"--frob", "--help"}, wrong, "unrecognized option '--frob'"},
        arguments_case{"operand", {"pupil"}, wrong, "extra operand 'pupil'"},
        arguments_case{"empty", {""}, wrong, "extra operand ''"},
        arguments_case{"dash", {"-"}, wrong, "extra operand '-'"},
        arguments_case{"quote_in_operand", {"it's"}, wrong, "extra operand \"it's\""},
        arguments_case{"end_of_options", {"--"}, runs, ""},
        arguments_case{"option_after_end", {"--", "--help"}, wrong, "extra operand '--help'"},
        // --record names its file apart, joined or abbreviated; once at most, and help and
        // version still win over it.
        arguments_case{"record", {"--record", "f"}, runs, "", "f"},
        arguments_case{"record_joined", {"--record=-"}, runs, "", "-"},
        arguments_case{"record_abbreviated", {"--rec", "--help"}, runs, "", "--help"},
        arguments_case{"record_empty", {"--record="}, runs, "", ""},
        arguments_case{"record_then_help", {"--record", "f", "-h"}, helps, ""},
        arguments_case{
            "record_missing_file", {"--record"}, wrong, "option '--record' requires an argument"},
        arguments_case{"record_twice",
                       {"--record", "a", "--record=b"},
                       wrong,
                       "option '--record' given more than once"},
        arguments_case{"record_and_operand", {"--record", "f", "g"}, wrong, "extra operand 'g'"}),
    [](const testing::TestParamInfo<arguments_case>& param) { return param.param.name; });

// The reader itself, with options like the review tool's: values given both ways, abbreviations
// that take values, ambiguity, and what getopt_long finds wrong, worded as GNU programs word it.
struct reader_case {
  const char* name;
  std::vector<const char*> arguments;
  // Each option found ends in a space and each operand starts with one: --part 2 x reads as "300=2
  // | x", and no operands leaves the "|" last. Options found before an error stay: --paths --part
  // gives "301= |" beside its problem.
  const char* read;  // the options found, as "key=value" words, then "|" and the operands
  const char* problem;
  friend void PrintTo(const reader_case& c, std::ostream* os) { *os << c.name; }
};

// Each row is the long name, whether it takes a value, and the key reported for it. 'h' is 104 in
// ASCII, the number that the expected texts show for -h and --help; the long-only options start at
// 300, above any ASCII letter. part and paths share their first two letters on purpose: --pa is
// ambiguous, while --pat can only be paths.
constexpr std::array<consult::known_option, 4> reader_options{{
    {"help", false, 'h'},
    {"part", true, 300},
    {"paths", false, 301},
    {"compare", true, 302},
}};

class read_options_case : public testing::TestWithParam<reader_case> {};

// Flattens each reading into one string, so that a single comparison covers the keys, the values,
// the operands and their order.
TEST_P(read_options_case, reads) {
  // Read twice: getopt_long keeps its place between calls, which must not leak into the next.
  for (int round = 0; round < 2; ++round) {
    // The "h" declares the one short option, without a value, so -hz yields h first and then fails
    // on z.
    const consult::option_reading read =
        consult::read_options(GetParam().arguments, "h", reader_options);
    // Declared inside the loop so that the second round starts empty and is held to the same text
    // as the first.
    std::string found;
    // An option without a value adds nothing after its "=", as in "301= ".
    for (const consult::option_found& option : read.options)
      found.append(std::to_string(option.key)).append("=").append(option.value).append(" ");
    found.append("|");
    for (std::string_view operand : read.operands)
      found.append(" ").append(operand);
    EXPECT_EQ(found, GetParam().read) << "round " << round;
    EXPECT_EQ(read.problem, GetParam().problem) << "round " << round;
  }
}

// The last argument turns a row's name into part of the test's name, so names must be unique
// within the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    command_line, read_options_case,
    testing::Values(
        reader_case{"value_apart", {"--part", "2", "x"}, "300=2 | x", ""},
        reader_case{"value_joined", {"--part=2"}, "300=2 |", ""},
        reader_case{"empty_value_joined", {"--compare="}, "302= |", ""},
        reader_case{"abbreviated_with_value", {"--com", "f", "--pat"}, "302=f 301= |", ""},
        reader_case{"operands_anywhere", {"a", "-h", "b", "--paths"}, "104= 301= | a b", ""},
        reader_case{"value_looks_like_option", {"--part", "--paths"}, "300=--paths |", ""},
        reader_case{"end_of_options", {"--", "-h", "--paths"}, "| -h --paths", ""},
        reader_case{"ambiguous",
                    {"--pa"},
                    "|",
                    "option '--pa' is ambiguous; possibilities: '--part' '--paths'"},
        reader_case{"ambiguous_with_value",
                    {"--pa=1"},
                    "|",
                    "option '--pa=1' is ambiguous; possibilities: '--part' '--paths'"},
        reader_case{"missing_value",
                    {"--paths", "--part"},
                    "301= |",
                    "option '--part' requires an argument"},
        reader_case{"abbreviation_missing_value",
                    {"--com"},
                    "|",
                    "option '--compare' requires an argument"},
        reader_case{
            "value_not_allowed", {"--pat=1"}, "|", "option '--paths' doesn't allow an argument"},
        reader_case{"short_value_not_allowed_long",
                    {"--help=x"},
                    "|",
                    "option '--help' doesn't allow an argument"},
        reader_case{"unknown_short_in_group", {"-hz"}, "104= |", "invalid option -- 'z'"},
        reader_case{
            "unknown_long_with_value", {"--frob=1", "-h"}, "|", "unrecognized option '--frob=1'"}),
    [](const testing::TestParamInfo<reader_case>& param) { return param.param.name; });

// Changes a copy, so the shared fixture::profile stays as it is for the other tests.
consult::program_profile with_introduction(std::span<const consult::introduction_page> pages) {
  consult::program_profile profile = fixture::profile;
  profile.introduction = pages;
  return profile;
}

// The introduction's keys follow each page's key policy: the space bar where it is the only key
// that goes on (and any other ends the program), any key where every key goes on.
TEST(command_line, help_tells_the_introduction_keys_of_the_profile) {
  // The purpose is left empty because only the key lines matter here.
  const std::string one = consult::help_text(with_introduction(fixture::one_page), "");
  // The text starts in column 15, after 14 characters of key and padding. With its 65 characters
  // the line is 79 wide and just fits on one line.
  EXPECT_NE(one.find("  space       begin, at the introduction (any other key there ends the "
                     "program)\n"),
            std::string::npos)
      << one;
  // With a single page there is nothing to tell apart, so the help gives no page number.
  EXPECT_EQ(one.find("page 1"), std::string::npos) << one;

  // A line too long for 80 columns goes on under its own column.
  const std::string two = consult::help_text(with_introduction(fixture::two_pages), "");
  // On one line the second entry would be 82 characters wide, so it breaks before "program)" at
  // 73, and the rest is indented by 14 spaces.
  EXPECT_NE(two.find("  any key     turn introduction page 1\n"
                     "  space       begin, at introduction page 2 (any other key there ends the\n"
                     "              program)\n"),
            std::string::npos)
      << two;
}

TEST(command_line, help_opens_with_the_usage_and_the_purpose_and_fits_the_terminal) {
  const std::string help = consult::help_text(fixture::profile, "What it is for.\n");
  // rfind from position 0 can match only at the very start, so a result of 0u means that the help
  // begins with this text.
  EXPECT_EQ(help.rfind("Usage: fixture_consult [--record FILE] [-h | --help | --version]\n\nWhat "
                       "it is for.\n",
                       0),
            0u)
      << help;
  // "  --record FILE" is 15 characters, one more than the key column holds, so its description
  // starts on the next line, indented by 14.
  for (const char* option :
       {"\n  -h, --help ", "\n  --version ", "\n  Ctrl-\\ ", "\n  --record FILE\n              "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  std::size_t start = 0;
  // Measures each line without its line break, in bytes; start then moves to the character after
  // the break.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  // The loop skips text after the last line break, so this also makes sure that no line went
  // unmeasured.
  EXPECT_EQ(start, help.size()) << "the help ends with a line break";
}

// A write that fails leaves one line on the error stream that says why; one that succeeds
// leaves nothing there.
TEST(command_line, a_failed_write_is_told_in_one_line) {
  // On Linux each write to /dev/full fails for lack of space. A text this short may sit in the
  // stream's buffer, so the failure shows only if the function flushes before it returns.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_FALSE(consult::write_or_complain(fixture::profile, "text\n", full, err));
  // A stream open for both needs repositioning between writing and reading, and the message is
  // read from its start.
  std::rewind(err);
  std::array<char, 200> line{};
  // fgets keeps the line break, so the comparison below covers it too.
  ASSERT_NE(std::fgets(line.data(), static_cast<int>(line.size()), err), nullptr);
  EXPECT_STREQ(line.data(), "fixture_consult: cannot write the output: No space left on device\n");
  // Nothing may follow the first line.
  EXPECT_EQ(std::fgetc(err), EOF);
  std::fclose(full);
  std::fclose(err);
}

TEST(command_line, version_names_program_package_fingerprint_approval_and_copyright) {
  // Computed from the profile, so the test still holds when the fixture's content changes.
  const std::string fingerprint = consult::content_fingerprint(fixture::profile);
  const std::string other = "0000000000000000";
  struct approval_case {
    const char* name;
    // Rows in the order they were logged: fingerprint, date, decision, and who decided.
    std::vector<consult::approval_row> log;
    std::string line;  // the line after the fingerprint
  };
  // Only rows with the profile's own fingerprint count, and the last of them decides: a rejection
  // after an approval withdraws it. Date and role are shown only for an approval.
  const approval_case cases[] = {
      {"no row", {}, "not approved for clinical use"},
      {"first row only",
       {{fingerprint, "2027-01-01", "not clinically approved", "-"}},
       "not approved for clinical use"},
      {"approved",
       {{fingerprint, "2027-01-04", "approved", "Consultant optometrist"}},
       "approved for clinical use (2027-01-04, Consultant optometrist)"},
      {"approved with conditions",
       {{fingerprint, "2027-01-05", "approved with conditions", "Clinical lead"}},
       "approved for clinical use with conditions (2027-01-05, Clinical lead)"},
      {"other content approved",
       {{other, "2027-01-04", "approved", "Consultant optometrist"}},
       "not approved for clinical use"},
      {"approved, then rejected",
       {{fingerprint, "2027-01-04", "approved", "Consultant optometrist"},
        {fingerprint, "2027-01-06", "rejected", "Clinical lead"}},
       "not approved for clinical use"},
  };
  for (const approval_case& c : cases) {
    const std::string text = consult::version_text(fixture::profile, c.log);
    EXPECT_EQ(text.rfind("fixture_consult (" + std::string(consult::release::package) + ") " +
                             std::string(consult::release::version) + "\n",
                         0),
              0u)
        << c.name << "\n"
        << text;
    EXPECT_NE(
        text.find("\ncontent fingerprint " + fingerprint + "\n" + c.line + "\nCopyright (C) 2"),
        std::string::npos)
        << c.name << "\n"
        << text;
  }
}

}  // namespace
