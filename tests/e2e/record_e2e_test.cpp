// --record on a real terminal, with pupil_consult as built: the lines it appends, their replay
// by the review tool, and every way the run can end around them.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/consult_record.hpp"
#include "consult/engine/content_fingerprint.hpp"
#include "consult/program_binaries.hpp"
#include "consult/programs.hpp"
#include "consult/release_info.hpp"
#include "consult/replay/answer_paths.hpp"
#include "tmux_pane.hpp"

namespace {

using test_support::recorded_run;
using test_support::shell_quote;
using test_support::tmux_pane;
using namespace std::chrono_literals;

const consult_programs::program& pupil = consult_programs::all[consult_programs::index_of("pupil")];
const std::string pupil_path{consult_programs::binaries[consult_programs::index_of("pupil")]};

constexpr std::string_view key_hint = "PRESS THE SPACE BAR TO CONTINUE";
constexpr std::string_view first_question = " Is the pupil anomaly unilateral (y/n) ?";
constexpr std::string_view another_consult = "Another consult (y/n) ?";

// pupil_consult with these arguments, under the script that records its modes and status.
std::string run_with(std::string_view arguments) {
  return recorded_run(shell_quote(pupil_path) + " " + std::string(arguments));
}

std::vector<std::string> split(std::string_view text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(at, start)) != std::string_view::npos; start = end + 1)
    parts.emplace_back(text.substr(start, end - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

// The record's lines, each split into its fields; the file must end with a whole line.
std::vector<std::vector<std::string>> record_lines(const std::string& record) {
  std::vector<std::vector<std::string>> lines;
  EXPECT_TRUE(record.empty() || record.back() == '\n') << "a partial line: " << record;
  for (const std::string& line : split(record, '\n'))
    if (!line.empty())
      lines.push_back(split(line, '\t'));
  return lines;
}

// What the review tool's --explain says for the keys as the record wrote them.
std::string explained(const std::string& keys) {
  const std::string command = shell_quote(EYECARE_CONSULT_PATHS) + " --explain " +
                              shell_quote(keys) + " " + std::string(pupil.name) + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return "could not run " + command;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Waits until the record in the pane's directory holds `count` lines.
testing::AssertionResult wait_for_lines(tmux_pane& pane, std::size_t count) {
  std::string record;
  if (pane.poll_until(
          [&] {
            record = pane.read_file("record").value_or("");
            return record_lines(record).size() >= count;
          },
          test_support::default_wait))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the record holds: " << record;
}

// Starts a consultation after the introduction.
void begin(tmux_pane& pane) {
  ASSERT_TRUE(pane.wait_for_text(key_hint));
  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text(first_question));
}

// One consultation answered with `finished` to its end, recorded; then another begun, stopped at
// its third question after two y answers.
void one_done_one_begun(tmux_pane& pane, std::string_view finished) {
  ASSERT_NO_FATAL_FAILURE(begin(pane));
  pane.send_text(finished);
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  ASSERT_TRUE(wait_for_lines(pane, 1));
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text(first_question));
  pane.send_text("yy");
  ASSERT_TRUE(pane.wait_for_text(" Does the patient have ANY degree of ptosis (y/n) ?"));
}

// The keys of a whole consultation that opens with `start` and is answered n from there on.
std::string completed(std::string start) {
  while (!consult::replay(*pupil.profile, start).complete && start.size() < 64)
    start += 'n';
  return start;
}

// Each recorded consultation, replayed by the review tool from its keys as the record wrote
// them, reaches the conclusion the record names: a conclusion, the apology, and keys that are no
// answer (Tab, a quote and a backslash, which the record writes as codes and doubled).
TEST(record_e2e, each_consultation_is_one_line_that_replays_to_its_conclusion) {
  const std::vector<std::string> consultations{"yyyyn", "nn", completed("\t'\\")};
  tmux_pane pane(run_with("--record record"));
  ASSERT_NO_FATAL_FAILURE(begin(pane));
  for (std::size_t i = 0; i < consultations.size(); ++i) {
    if (i > 0) {
      pane.send_keys({"y"});
      ASSERT_TRUE(pane.wait_for_text(first_question));
    }
    pane.send_bytes(consultations[i]);
    ASSERT_TRUE(pane.wait_for_text(another_consult));
    ASSERT_TRUE(wait_for_lines(pane, i + 1)) << "written when the consultation ends";
  }
  pane.send_keys({"n"});
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "0\n");

  const auto lines = record_lines(pane.read_file("record").value_or(""));
  ASSERT_EQ(lines.size(), consultations.size());
  const std::regex utc_time("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string>& f = lines[i];
    ASSERT_EQ(f.size(), 10u) << "line " << i;
    EXPECT_TRUE(std::regex_match(f[0], utc_time)) << f[0];
    EXPECT_EQ(f[1], "pupil_consult");
    EXPECT_EQ(f[2], consult::release::version);
    EXPECT_EQ(f[3], consult::content_fingerprint(*pupil.profile));
    EXPECT_EQ(f[4], "not approved for clinical use");
    EXPECT_EQ(f[5], "finished");
    EXPECT_EQ(f[6], consult::record_keys(consultations[i]));
    const consult::consultation_record replayed = consult::replay(*pupil.profile, consultations[i]);
    EXPECT_EQ(f[7], replayed.rule ? "conclusion" : "apology") << "line " << i;
    EXPECT_EQ(f[8], replayed.conclusion) << "line " << i;
    const std::string told = explained(f[6]);
    const std::string conclusion =
        f[7] == "conclusion" ? "\nConclusion: " + f[8] + " (rule " : "\nConclusion: none; ";
    EXPECT_NE(told.find(conclusion), std::string::npos) << "line " << i << ":\n" << told;
    // The advice's first line, as the tool shows it too.
    EXPECT_NE(told.find(f[9]), std::string::npos) << f[9] << "\n" << told;
  }
  EXPECT_EQ(lines[0][9], "With poor dilation this is likely to be HORNERS I or II Order.");
  EXPECT_EQ(lines[1][9], "Sorry, Doctor, with the information given, I do not seem to");
  EXPECT_EQ(lines[2][6].substr(0, 10), "\\x09\\x27\\\\");
}

struct cut_case {
  const char* name;
  const char* key;  // typed, or else
  int signal;       // sent, or else the pane is closed
  std::set<std::string> ended;
  friend void PrintTo(const cut_case& c, std::ostream* os) { *os << c.name; }
};

class record_cut_short : public testing::TestWithParam<cut_case> {};

// A consultation ended before its conclusion is recorded with what ended it and the keys it
// had, after the finished one before it; the tool tells that its answers end too soon.
TEST_P(record_cut_short, records_the_consultation_in_progress) {
  const cut_case& c = GetParam();
  tmux_pane pane(run_with("--record record"));
  ASSERT_NO_FATAL_FAILURE(one_done_one_begun(pane, "nn"));
  if (c.key != nullptr) {
    pane.send_keys({c.key});
  } else if (c.signal != 0) {
    const std::optional<pid_t> pid = pane.child_of_pane();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(kill(*pid, c.signal), 0);
  } else {
    pane.hang_up();
  }
  ASSERT_TRUE(wait_for_lines(pane, 2));
  const auto lines = record_lines(pane.read_file("record").value_or(""));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][5], "finished");
  ASSERT_EQ(lines[1].size(), 10u);
  EXPECT_TRUE(c.ended.count(lines[1][5])) << lines[1][5];
  EXPECT_EQ(lines[1][6], "yy");
  EXPECT_EQ(lines[1][7], "none");
  EXPECT_EQ(lines[1][8], "");
  EXPECT_NE(explained(lines[1][6]).find("3 questions were put, the last one unanswered"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    record_e2e, record_cut_short,
    testing::Values(cut_case{"ctrl_c", "C-c", 0, {"cut short: SIGINT"}},
                    cut_case{"term", nullptr, SIGTERM, {"cut short: SIGTERM"}},
                    // Whichever the program sees first: the hangup, or the terminal gone.
                    cut_case{
                        "hangup", nullptr, 0, {"cut short: SIGHUP", "cut short: terminal gone"}}),
    [](const testing::TestParamInfo<cut_case>& param) { return param.param.name; });

// SIGKILL gives the program no moment to write: the consultation in progress is lost, the
// one finished before it stays whole, and nothing of a line is left.
TEST(record_e2e, a_kill_loses_only_the_consultation_in_progress) {
  tmux_pane pane(run_with("--record record"));
  ASSERT_NO_FATAL_FAILURE(one_done_one_begun(pane, "yyyyy"));
  const std::optional<pid_t> pid = pane.child_of_pane();
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(kill(*pid, SIGKILL), 0);
  ASSERT_TRUE(pane.wait_until_dead(*pid));
  const std::string record = pane.read_file("record").value_or("");
  const auto lines = record_lines(record);
  ASSERT_EQ(lines.size(), 1u) << record;
  EXPECT_EQ(lines[0].size(), 10u);
  EXPECT_EQ(lines[0][8], "HornersIII");
}

// Two programs appending to one record: each line whole, one from each.
TEST(record_e2e, two_programs_share_one_record) {
  tmux_pane first(run_with("--record record"));
  const std::string shared = (first.directory() / "record").string();
  tmux_pane second(run_with("--record " + shell_quote(shared)));
  ASSERT_NO_FATAL_FAILURE(begin(first));
  ASSERT_NO_FATAL_FAILURE(begin(second));
  first.send_text("yyyyy");
  second.send_text("nn");
  ASSERT_TRUE(first.wait_for_text(another_consult));
  ASSERT_TRUE(second.wait_for_text(another_consult));
  first.send_text("n");
  second.send_text("n");
  ASSERT_TRUE(first.wait_for_run_end());
  ASSERT_TRUE(second.wait_for_run_end());
  const auto lines = record_lines(first.read_file("record").value_or(""));
  ASSERT_EQ(lines.size(), 2u);
  std::set<std::string> conclusions;
  for (const auto& f : lines) {
    EXPECT_EQ(f.size(), 10u);
    conclusions.insert(f[7] + " " + f[8]);
  }
  EXPECT_EQ(conclusions, (std::set<std::string>{"apology ", "conclusion HornersIII"}));
}

// A record that cannot be written is told once the terminal is given back, and the run ends
// with status 1; the consultations go on meanwhile.
TEST(record_e2e, a_full_disk_is_told_after_the_terminal_is_given_back) {
  tmux_pane pane(run_with("--record /dev/full"));
  ASSERT_NO_FATAL_FAILURE(begin(pane));
  pane.send_text("nn");
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text(first_question));
  pane.send_text("nn");
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  pane.send_text("n");
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "1\n");
  EXPECT_EQ(pane.read_file("after"), pane.read_file("before")) << "the terminal's modes";
  const std::string out = test_support::output_of_run(pane);
  const std::string told =
      "pupil_consult: could not write the record file '/dev/full': No space left on device (2 "
      "consultations not recorded)\r\n";
  const std::size_t at = out.find(told);
  ASSERT_NE(at, std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
  EXPECT_EQ(at + told.size(), out.size()) << "the last thing written";
  EXPECT_LT(out.rfind("\x1b[?1049l"), at) << "told before the alternate screen was left";
}

struct refusal_case {
  const char* name;
  const char* file;
  const char* problem;
  friend void PrintTo(const refusal_case& c, std::ostream* os) { *os << c.name; }
};

class record_refused : public testing::TestWithParam<refusal_case> {};

// A record that cannot be opened ends the program before it looks at the terminal: one line,
// status 1, nothing sent to the terminal.
TEST_P(record_refused, ends_the_program_before_the_terminal_is_taken) {
  tmux_pane pane(run_with(std::string("--record ") + GetParam().file));
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "1\n");
  EXPECT_EQ(pane.read_file("after"), pane.read_file("before")) << "the terminal's modes";
  EXPECT_EQ(test_support::output_of_run(pane),
            std::string("pupil_consult: cannot open the record file '") + GetParam().file +
                "': " + GetParam().problem + "\r\n");
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    record_e2e, record_refused,
    testing::Values(refusal_case{"directory", ".", "Is a directory"},
                    refusal_case{"missing_directory", "none/record", "No such file or directory"},
                    refusal_case{"the_terminal", "/dev/tty", "is a terminal"}),
    [](const testing::TestParamInfo<refusal_case>& param) { return param.param.name; });

// Every file under `dir`, by its path there.
std::set<std::string> files_under(const std::filesystem::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    files.insert(std::filesystem::relative(entry.path(), dir).string());
  return files;
}

// Without --record the program writes no file: not where it runs, not in its home, not in the
// temporary directory it is given.
TEST(record_e2e, without_record_nothing_is_written) {
  // The files are taken stock of before the program starts: it would open a record at once.
  const std::string script = "mkdir -p home tmp\necho > ready\nread line\n"
                             "HOME=$PWD/home TMPDIR=$PWD/tmp " +
                             shell_quote(pupil_path) + "\necho $? > status\n" + "printf '%s' " +
                             shell_quote(test_support::run_ended_marker) + "\nexec sleep 86400\n";
  tmux_pane pane(script);
  ASSERT_TRUE(pane.wait_for_file("ready"));
  // The harness's own copy of the pane's output is there first: on a loaded machine it can be
  // made only after the script has begun.
  ASSERT_TRUE(pane.poll_until([&] { return std::filesystem::exists(pane.directory() / "output"); },
                              test_support::default_wait));
  const std::set<std::string> before = files_under(pane.directory());
  pane.send_keys({"Enter"});
  ASSERT_NO_FATAL_FAILURE(begin(pane));
  pane.send_text("yyyyy");
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  pane.send_text("n");
  ASSERT_TRUE(pane.wait_for_run_end());
  EXPECT_EQ(pane.read_file("status"), "0\n");
  std::set<std::string> after = files_under(pane.directory());
  after.erase("status");
  EXPECT_EQ(after, before);
}

}  // namespace
