// The environments that the programs refuse to run in, telling why and leaving the terminal
// untouched, and the C locale, where they draw in line-drawing glyphs and plain ASCII.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "program_at_wait.hpp"
#include "tmux_pane.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::command;
using consult_faults::expect_terminal_as_before;
using consult_faults::frame_side;
using consult_faults::on_screen;
using consult_faults::picture;
using consult_faults::program_wait;
using consult_faults::settle;
using consult_faults::wait_kind;
using consult_faults::waits_of;
using test_support::recorded_run;
using test_support::shell_quote;
using test_support::tmux_options;
using test_support::tmux_pane;

// One way of starting a program where it can't run: `redirection` is pasted into the shell command
// after the program's path, `term` becomes the pane's terminal type, and `cause` is searched for
// in standard error.
struct refusal {
  // Becomes the end of a test name, where GoogleTest accepts letters, digits and underscores but
  // no spaces or dashes.
  const char* name;
  const char* redirection;
  const char* term;
  const char* cause;  // a word of the message that names the cause
};

// Each row spoils one thing: the first three change the terminal type and redirect nothing, while
// the last two keep a usable type so that the redirection alone can be the cause. The escaped
// quotes belong to the searched text, so the message has to quote the terminal name it rejects.
constexpr std::array<refusal, 5> refusals{{
    {"term_unset", "", "", "TERM"},
    {"term_dumb", "", "dumb", "\"dumb\""},
    {"term_unknown", "", "no-such-terminal", "\"no-such-terminal\""},
    {"input_from_dev_null", "</dev/null", "tmux-256color", "standard input"},
    {"output_to_a_file", ">out", "tmux-256color", "standard output"},
}};

struct refusal_case {
  // Points into what built_programs() gives, which must therefore outlive the tests.
  const built_program* program;
  refusal what;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const refusal_case& c, std::ostream* out) {
  *out << c.program->name << ", " << c.what.name;
}

// Pairs every program with every refusal: two programs would make 2 x 5 = 10 cases.
std::vector<refusal_case> refusal_cases() {
  std::vector<refusal_case> cases;
  for (const built_program& p : built_programs())
    for (const refusal& r : refusals)
      cases.push_back({&p, r});
  return cases;
}

class refused_environment : public testing::TestWithParam<refusal_case> {};

TEST_P(refused_environment, one_line_on_standard_error_status_1_terminal_untouched) {
  const refusal_case& c = GetParam();
  tmux_options options;
  options.term = c.what.term;
  tmux_pane s(recorded_run(shell_quote(c.program->path) + " " + c.what.redirection + " 2>errors"),
              options);
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "1\n");
  const std::string errors = s.read_file("errors").value_or("");
  EXPECT_TRUE(errors.starts_with(std::string(c.program->profile->program_name) + ": ")) << errors;
  // Exactly one newline, together with the check that the text ends in one, means a single
  // complete line.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_TRUE(errors.ends_with("\n")) << errors;
  EXPECT_NE(errors.find(c.what.cause), std::string::npos) << errors;
  // The marker is all that the pane may have received, so even a mode switch undone at once would
  // fail here.
  EXPECT_EQ(s.output(), test_support::run_ended_marker) << "something was sent to the terminal";
  // Wrapped in a string_view to compare the characters; two plain `const char*` would compare
  // addresses.
  if (std::string_view(c.what.redirection) == ">out") {
    EXPECT_EQ(s.read_file("out"), "") << "something was written to standard output";
  }
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
}

INSTANTIATE_TEST_SUITE_P(faults, refused_environment, testing::ValuesIn(refusal_cases()),
                         [](const testing::TestParamInfo<refusal_case>& p) {
                           return p.param.program->name + "_" + p.param.what.name;
                         });

// The rows as drawn show every window frame in line-drawing glyphs: corners at the four ends
// of the screen, a side or a corner at both ends of every row in between.
testing::AssertionResult frames_drawn(const std::vector<std::string>& rows) {
  // Puts the whole screen into the failure, since the reason alone doesn't tell which row was
  // wrong.
  auto fail = [&](std::string_view why) {
    testing::AssertionResult r = testing::AssertionFailure();
    r << why << "; the rows as drawn:\n";
    for (const std::string& row : rows)
      r << row << "\n";
    return r;
  };
  // Comes first because front() and back() below are undefined on an empty vector.
  if (rows.size() != 25)
    return fail("not 25 rows");
  // Two adjoining horizontal pieces anywhere in the row are enough, which leaves room for other
  // text in the frame line.
  if (!rows.front().starts_with("\u250C") || !rows.front().ends_with("\u2510") ||
      !on_screen(rows.front(), "\u2500\u2500"))
    return fail("no top frame line");
  if (!rows.back().starts_with("\u2514") || !rows.back().ends_with("\u2518"))
    return fail("no bottom frame line");
  // Looks at rows 1 to 23 of the 25. The left end must be a side; the right end may also be an
  // upper right corner, as where another window's frame begins lower down.
  for (std::size_t r = 1; r + 1 < rows.size(); ++r)
    if (!rows[r].starts_with(frame_side) ||
        !(rows[r].ends_with(frame_side) || rows[r].ends_with("\u2510")))
      return fail("a row without its frame sides");
  return testing::AssertionSuccess();
}

class c_locale : public testing::TestWithParam<built_program> {};

TEST_P(c_locale, every_wait_framed_in_line_drawing_and_no_byte_above_127) {
  const built_program& p = GetParam();
  tmux_options options;
  options.locale = "C";
  tmux_pane s(recorded_run(command(p)), options);
  const std::vector<program_wait> waits = waits_of(*p.profile);
  std::string typed;
  // Brings the program from the wait it stands at to `w` and checks the frames there. `keys` holds
  // everything typed since the start, so only the part beyond `typed` is sent: with "ab" typed and
  // "abc" wanted, just "c" goes out. The waits must therefore be visited in an order where each
  // one's keys extend those before.
  auto visit = [&](const program_wait& w) -> testing::AssertionResult {
    if (w.keys.size() > typed.size())
      s.send_text(w.keys.substr(typed.size()));
    typed = w.keys;
    picture at;
    // Settles before reading the rows, as a half-drawn picture would lack parts of its frames.
    if (testing::AssertionResult settled = settle(s, w.shown, at); !settled)
      return settled << " (at " << w.name << ")";
    return frames_drawn(s.rows_as_drawn()) << " (at " << w.name << ")";
  };
  // The introduction pages and the first question, then the deepest wait of one consultation.
  const auto deepest = std::find_if(waits.begin(), waits.end(), [](const program_wait& w) {
    return w.kind == wait_kind::page_break || w.kind == wait_kind::another_consult;
  });
  ASSERT_NE(deepest, waits.end());
  ASSERT_TRUE(s.wait_for_text(waits.front().shown));
  // Stops short of `deepest`, which is visited on its own below.
  for (auto w = waits.begin(); w != deepest; ++w)
    ASSERT_TRUE(visit(*w));
  ASSERT_TRUE(visit(*deepest));
  if (deepest->kind == wait_kind::page_break) {
    // A wait made up on the spot: its keys are those typed so far plus one space, so visit sends
    // just the space that turns the page. Of the other fields visit reads only the name and the
    // text shown.
    ASSERT_TRUE(visit({"another_consult_after_the_page_break", wait_kind::another_consult,
                       typed + ' ', waits.back().shown, 'n', ""}));
  }
  // Declines another consultation, which must end the run with status 0.
  s.send_text("n");
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  expect_terminal_as_before(s);
  // Plain ASCII and the line-drawing shifts only, and nothing else that curses would not send.
  std::string bytes = s.output();
  // Cuts the marker and whatever follows it. The run must have ended by now, since erase throws
  // when the marker isn't found.
  bytes.erase(bytes.find(test_support::run_ended_marker));
  EXPECT_EQ(consult_faults::audit_output(bytes, consult_faults::vocabulary_of(options.term), false),
            std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(faults, c_locale, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

}  // namespace
