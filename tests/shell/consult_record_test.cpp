// The consultation record's line: the escaping of its fields, the keys as --explain reads them
// back, and what the tracer hands on for consultations that end and that are cut short.
#include "consult/engine/consult_record.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "fixture_tables.hpp"

namespace {

using namespace std::string_literals;

struct escape_case {
  const char* name;
  std::string text;
  std::string field;  // escape_record_field
  std::string keys;   // record_keys
  friend void PrintTo(const escape_case& c, std::ostream* os) { *os << c.name; }
};

class record_escaping : public testing::TestWithParam<escape_case> {};

TEST_P(record_escaping, writes_no_tab_or_line_break_and_reads_the_keys_back) {
  const escape_case& c = GetParam();
  const std::string field = consult::escape_record_field(c.text);
  EXPECT_EQ(field, c.field);
  const std::string keys = consult::record_keys(c.text);
  EXPECT_EQ(keys, c.keys);
  for (const std::string& written : {field, keys})
    for (char forbidden : {'\t', '\n', '\r'})
      EXPECT_EQ(written.find(forbidden), std::string::npos) << written;
  std::string problem;
  EXPECT_EQ(consult::read_record_keys(keys, problem), c.text) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    consult_record, record_escaping,
    testing::Values(
        escape_case{"empty", "", "", ""}, escape_case{"answers", "yyn", "yyn", "yyn"},
        escape_case{"tab_and_line_breaks", "a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd",
                    "a\\x09b\\x0ac\\x0dd"},
        escape_case{"backslash", "a\\x09", "a\\\\x09", "a\\\\x09"},
        escape_case{"nul_escape_and_del", "\0\x1b\x7f"s, "\\x00\\x1b\\x7f", "\\x00\\x1b\\x7f"},
        // Text keeps its blanks, quotes and UTF-8; keys are codes, written for a shell's quotes.
        escape_case{"blank_and_quote", "it's y", "it's y", "it\\x27s\\x20y"},
        escape_case{"high_codes", "\x82\xff", "\x82\xff", "\\x82\\xff"}),
    [](const testing::TestParamInfo<escape_case>& param) { return param.param.name; });

struct keys_case {
  const char* name;
  std::string written;
  std::string keys;     // read back, when it reads
  std::string problem;  // else the start of why not
  friend void PrintTo(const keys_case& c, std::ostream* os) { *os << c.name; }
};

class reading_record_keys : public testing::TestWithParam<keys_case> {};

TEST_P(reading_record_keys, reads_or_says_why_not) {
  const keys_case& c = GetParam();
  std::string problem;
  const std::optional<std::string> keys = consult::read_record_keys(c.written, problem);
  if (c.problem.empty()) {
    EXPECT_EQ(keys, c.keys) << problem;
  } else {
    EXPECT_FALSE(keys.has_value());
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    consult_record, reading_record_keys,
    testing::Values(keys_case{"upper_case_hex", "\\x1B\\xFfy", "\x1b\xffy", ""},
                    keys_case{"hex_at_the_end", "n\\x0d", "n\r", ""},
                    keys_case{"lone_backslash", "y\\", "", "a backslash at key 2 begins"},
                    keys_case{"other_letter", "\\n", "", "a backslash at key 1 begins"},
                    keys_case{"one_hex_digit", "yy\\x1", "", "a backslash at key 3 begins"},
                    keys_case{"not_hex", "\\xg0", "", "a backslash at key 1 begins"}),
    [](const testing::TestParamInfo<keys_case>& param) { return param.param.name; });

const consult::record_source source{"2027-01-04T15:37:26Z", "1.2.3", "0123456789abcdef",
                                    "not approved for clinical use"};

// Gathers the lines that the tracer's consultations make.
class line_sink final : public consult::trace_sink {
 public:
  void consultation_over(const consult::consult_trace& trace) override {
    lines.push_back(consult::record_line(source, fixture::profile, trace));
  }
  std::vector<std::string> lines;
};

// Runs the fixture program on `keys` with the tracer watching; when the keys give out, the
// consultation in progress is cut short as the terminal run does it.
std::vector<std::string> traced_run(std::string_view keys) {
  line_sink sink;
  consult::consult_tracer tracer(sink);
  consult::scripted_device dev(keys);
  consult::console display(dev);
  try {
    consult::run_program(fixture::profile, display, &tracer);
  } catch (const consult::input_ended&) {
    tracer.cut_short("SIGINT");
  }
  return sink.lines;
}

const std::string head =
    "2027-01-04T15:37:26Z\tfixture_consult\t1.2.3\t0123456789abcdef\tnot approved for clinical "
    "use\t";

struct trace_case {
  const char* name;
  std::string keys;  // the whole run's, the introduction's space first
  std::vector<std::string> lines;
  friend void PrintTo(const trace_case& c, std::ostream* os) { *os << c.name; }
};

class consult_tracing : public testing::TestWithParam<trace_case> {};

TEST_P(consult_tracing, hands_on_each_consultation_as_one_line) {
  EXPECT_EQ(traced_run(GetParam().keys), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    consult_record, consult_tracing,
    testing::Values(
        // A conclusion, another consult that ends in the apology, then no more.
        trace_case{"conclusion_then_apology",
                   " yyynnn",
                   {head + "finished\tyy\tconclusion\tFirst\tFIRST heading\n",
                    head + "finished\tnn\tapology\t\tSorry, no conclusion.\n"}},
        // A key that is no answer is kept with its code; the page break's key is not a key
        // of a question.
        trace_case{"no_answer_and_a_page_break",
                   " \tnyy\x1bn",
                   {head + "finished\t\\x09nyy\tconclusion\tPaged\tPAGED heading\n"}},
        // Cut short at a question: the keys so far, no outcome.
        trace_case{"cut_at_a_question",
                   " yyyy",
                   {head + "finished\tyy\tconclusion\tFirst\tFIRST heading\n",
                    head + "cut short: SIGINT\ty\tnone\t\t\n"}},
        // Cut short at the page break: the conclusion is known, its advice not seen to the end.
        trace_case{"cut_at_a_page_break",
                   " nyy",
                   {head + "cut short: SIGINT\tnyy\tconclusion\tPaged\tPAGED heading\n"}},
        // Nothing is in progress at the introduction or at the another-consult prompt.
        trace_case{"cut_at_the_introduction", "", {}},
        trace_case{"cut_at_the_another_consult_prompt",
                   " nn",
                   {head + "finished\tnn\tapology\t\tSorry, no conclusion.\n"}}),
    [](const testing::TestParamInfo<trace_case>& param) { return param.param.name; });

// Every field is escaped, so that text from outside (a version, a reason) cannot add a field or
// a line.
TEST(consult_record, a_field_with_a_tab_or_line_break_stays_one_field) {
  consult::record_source odd = source;
  odd.version = "1.2\t3";
  odd.approval = "approved\nby x";
  consult::consult_trace trace;
  trace.cut_short_by = "a\\b";
  const std::string line = consult::record_line(odd, fixture::profile, trace);
  EXPECT_EQ(line,
            "2027-01-04T15:37:26Z\tfixture_consult\t1.2\\x093\t0123456789abcdef\tapproved\\x0aby "
            "x\tcut short: a\\\\b\t\tnone\t\t\n");
}

}  // namespace
