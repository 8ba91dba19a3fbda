// A program as built on a real terminal (a pane of a private tmux server), whatever the
// program: built once for each program on the list, which the build names (CONSULT_PROGRAM).
// Everything typed and looked for comes from the program's profile and its cases.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "consult/program_binaries.hpp"
#include "consult/replay/answer_case.hpp"
#include "consult/replay/answer_paths.hpp"
#include "program_under_test.hpp"
#include "tmux_pane.hpp"

namespace {

using each_program::as_shown;
using each_program::cases;
using each_program::first_text_line;
using each_program::last_line_of;
using each_program::profile;
using test_support::tmux_pane;

// The program under the script that records the terminal modes around it and its status.
std::string program() {
  return test_support::recorded_run(
      test_support::shell_quote(consult_programs::binaries[each_program::index]));
}

std::string first_question() {
  const consult::consultation_record r = consult::replay(profile, "");
  const consult::question_row* q = consult::find_question(profile.questions, r.questions.at(0));
  return q ? as_shown(q->prompt) : std::string();
}

// The y/n keys of a case's answers.
std::string keys_of(const consult::answer_case& c) {
  const consult::parsed_answers a = consult::parse_answers(c.answers, profile.questions);
  EXPECT_EQ(a.error, "") << c.answers;
  return a.keys;
}

// The first case of the table that ends in a conclusion, and the first that ends in the
// apology (nullptr where the table has none).
const consult::answer_case* first_case(bool with_conclusion) {
  for (const consult::answer_case& c : cases)
    if ((c.conclusion != consult::fallback_apology_case) == with_conclusion)
      return &c;
  return nullptr;
}

bool on_screen(tmux_pane& pane, std::string_view text) {
  return pane.screen().find(text) != std::string::npos;
}

// Through every introduction page with the space bar, which goes on from any of them, to the
// first question; returns the beeps the introduction gave.
std::size_t through_the_introduction(tmux_pane& pane) {
  std::size_t beeps = 0;
  for (const consult::introduction_page& page : profile.introduction) {
    EXPECT_TRUE(pane.wait_for_text(last_line_of(page.continue_prompt)));
    EXPECT_TRUE(on_screen(pane, first_text_line(page.lines))) << pane.screen();
    beeps += page.beep_before_prompt ? 1 : 0;
    pane.send_keys({"Space"});
  }
  EXPECT_TRUE(pane.wait_for_text(first_question()));
  return beeps;
}

TEST(EACH_PROGRAM_SUITE(terminal),
     an_advisory_another_consultation_and_the_apology_then_the_terminal_back) {
  tmux_pane pane(program());
  std::size_t beeps = through_the_introduction(pane);

  // A conclusion: its advisory page by page, one beep for each page.
  const consult::answer_case* advised = first_case(true);
  ASSERT_NE(advised, nullptr) << "the cases hold no conclusion";
  SCOPED_TRACE(std::string(advised->conclusion));
  const consult::advisory* a = consult::find_advisory(profile.advisories, advised->conclusion);
  ASSERT_NE(a, nullptr);
  pane.send_text(keys_of(*advised));
  const auto pages = a->pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string_view prompt =
        i + 1 < pages.size() ? pages[i].break_prompt : profile.another_consult.text;
    ASSERT_TRUE(pane.wait_for_text(last_line_of(prompt)));
    EXPECT_TRUE(on_screen(pane, first_text_line(pages[i].lines))) << pane.screen();
    if (i == 0) {
      EXPECT_TRUE(on_screen(pane, as_shown(advised->first_line))) << pane.screen();
    }
    ++beeps;
    EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == beeps; }, test_support::default_wait))
        << pane.bells() << " beeps, not " << beeps;
    if (i + 1 < pages.size())
      pane.send_keys({"Space"});
  }

  // y begins again, every answer forgotten; the apology comes without a beep.
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text(first_question()));
  EXPECT_FALSE(on_screen(pane, first_text_line(pages.back().lines))) << pane.screen();
  if (const consult::answer_case* apology = first_case(false)) {
    pane.send_text(keys_of(*apology));
    ASSERT_TRUE(pane.wait_for_text(first_text_line(profile.fallback_apology)));
    ASSERT_TRUE(pane.wait_for_text(last_line_of(profile.another_consult.text)));
    EXPECT_EQ(pane.bells(), beeps);
  }

  // Any key but y ends the program, status 0, the terminal's modes as they were.
  pane.send_text("q");
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

TEST(EACH_PROGRAM_SUITE(terminal), a_key_other_than_space_where_only_space_goes_on_ends_at_once) {
  std::size_t page = 0;
  while (page < profile.introduction.size() &&
         profile.introduction[page].policy != consult::key_policy::space_continues)
    ++page;
  if (page == profile.introduction.size())
    GTEST_SKIP() << "every introduction page goes on with any key";

  tmux_pane pane(program());
  for (std::size_t i = 0; i < page; ++i) {
    ASSERT_TRUE(pane.wait_for_text(last_line_of(profile.introduction[i].continue_prompt)));
    pane.send_keys({"Space"});
  }
  ASSERT_TRUE(pane.wait_for_text(last_line_of(profile.introduction[page].continue_prompt)));
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  // The short way out: the page stays on the terminal and no consultation began.
  EXPECT_TRUE(on_screen(pane, first_text_line(profile.introduction[page].lines))) << pane.screen();
  EXPECT_FALSE(on_screen(pane, first_question())) << pane.screen();
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

}  // namespace
