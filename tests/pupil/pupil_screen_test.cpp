// What pupil_consult does around its screens: where the cursor waits, beeps, how it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "program_run.hpp"
#include "pupil_profile.hpp"
#include "screen_rows.hpp"

namespace {

using consult::screen_position;

using test_support::advisory_row;
using test_support::consult_columns;
using test_support::consult_row;
using test_support::question_of;
using test_support::read_of_question;
using test_support::trimmed;

// The whole program on `keys`, which must be enough to end it.
std::unique_ptr<test_support::program_run> run(std::string_view keys) {
  return test_support::run_program(pupil_profile, keys);
}

const std::string_view key_hint = pupil_screens::introduction[0].continue_prompt;
const std::string_view another_consult = pupil_screens::another_consult.text;

// The screens themselves are pinned by the golden files in screens/; these tests hold what a
// picture does not show: where the cursor waits, the beeps, and how the program ends.
TEST(pupil_screens, introduction_waits_right_after_exit_and_only_space_goes_on) {
  for (char key : {'\r', '\x1b', 'y', 'n', '\0'}) {
    SCOPED_TRACE(int{key});
    auto r = run(std::string(1, key));
    EXPECT_EQ(r->end, consult::program_end::from_introduction);
    ASSERT_EQ(r->dev.reads().size(), 1u);
    const auto& at_read = r->dev.reads()[0];
    EXPECT_EQ(consult_row(at_read.picture, 20), trimmed(key_hint));
    const int hint_end = 1 + static_cast<int>(key_hint.size());
    EXPECT_EQ(at_read.cursor, (screen_position{21, hint_end}));
    // Nothing is written after the key: the introduction stays as it was.
    EXPECT_EQ(r->dev.last().picture, at_read.picture);
    EXPECT_TRUE(r->dev.bells().empty());
  }
  // The space bar starts the first consultation, whose first question waits right after its
  // prompt, below the credits.
  auto r = run(" nnn");
  EXPECT_EQ(r->end, consult::program_end::after_consultations);
  const auto& at_first = r->dev.reads()[1];
  const std::string_view first = question_of(pupil_profile, "unilateral").prompt;
  EXPECT_EQ(consult_row(at_first.picture, 13), first);
  EXPECT_EQ(at_first.cursor, (screen_position{14, 1 + static_cast<int>(first.size())}));
}

// Interior rows of the consult window below the credits block and its empty line.
constexpr int first_question_row = 13;

TEST(pupil_screens, long_question_runs_on_into_a_second_row) {
  // unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n,
  // head_trauma n, then poor_consensual y, blind y: "Amaurotic".
  const std::string_view answers = "ynynynnyy";
  auto r = run(std::string(" ").append(answers).append("n"));
  const std::string_view prompt = question_of(pupil_profile, "poor_consensual").prompt;
  ASSERT_GT(prompt.size(), static_cast<std::size_t>(consult_columns));
  // Every question before it takes one row.
  const std::size_t read = read_of_question(pupil_profile, answers, "poor_consensual");
  const int row = first_question_row + static_cast<int>(read - pupil_profile.introduction.size());
  const auto& at_question = r->dev.reads()[read];
  EXPECT_EQ(consult_row(at_question.picture, row), prompt.substr(0, consult_columns));
  EXPECT_EQ(consult_row(at_question.picture, row + 1), prompt.substr(consult_columns));
  const int rest = static_cast<int>(prompt.size()) - consult_columns;
  EXPECT_EQ(at_question.cursor, (screen_position{1 + row + 1, 1 + rest}));
  // The key is echoed behind the prompt's second row; the next question waits on the row below.
  const auto& next = r->dev.reads()[read + 1];
  EXPECT_EQ(consult_row(next.picture, row + 1), std::string(prompt.substr(consult_columns)) + "y");
  ASSERT_TRUE(next.cursor);
  EXPECT_EQ(next.cursor->row, 1 + row + 2);
}

TEST(pupil_screens, question_that_fills_its_row_with_the_echoed_key) {
  // unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, then
  // pilo2test y, pilo2yes y: "NeuroDilated".
  const std::string_view answers = "nynynyyy";
  auto r = run(std::string(" ").append(answers).append("n"));
  const std::string_view prompt = question_of(pupil_profile, "pilo2test").prompt;
  ASSERT_EQ(prompt.size() + 1, static_cast<std::size_t>(consult_columns));
  // Every question before it takes one row.
  const std::size_t read = read_of_question(pupil_profile, answers, "pilo2test");
  const int row = first_question_row + static_cast<int>(read - pupil_profile.introduction.size());
  const auto& at_question = r->dev.reads()[read];
  EXPECT_EQ(at_question.cursor, (screen_position{1 + row, consult_columns}));  // the last column
  const auto& next = r->dev.reads()[read + 1];
  EXPECT_EQ(consult_row(next.picture, row), std::string(prompt) + "y");
  // The echo in the last column ends the row, and the line break after it leaves a blank row:
  // the next question waits one row lower.
  EXPECT_EQ(consult_row(next.picture, row + 1), "");
  ASSERT_TRUE(next.cursor);
  EXPECT_EQ(next.cursor->row, 1 + row + 2);
}

TEST(pupil_screens, advisory_beeps_once_written_and_the_prompt_waits_below_it) {
  struct case_ {
    std::string_view keys;  // from the introduction to the another-consult prompt
    std::string_view conclusion;
  };
  const case_ cases[] = {
      {" yyyyy", "HornersIII"},
      {" ynyyyy", "Adies"},
      {" ynnyy", "MG"},
      {" yyyn", "Horners"},  // its heading fills its row
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.conclusion));
    auto r = run(std::string(c.keys) + "n");
    const auto& at_prompt = r->dev.reads().back();
    const consult::screen_image& s = at_prompt.picture;
    const consult::advisory* a = consult::find_advisory(pupil_advisories, c.conclusion);
    ASSERT_NE(a, nullptr) << c.conclusion;
    EXPECT_EQ(advisory_row(s, 0), trimmed(a->pages()[0].lines[0]));

    // The prompt stands on the row above the cursor, which waits at the start of its row.
    ASSERT_TRUE(at_prompt.cursor);
    const int prompt_row = at_prompt.cursor->row - 2 - 1;
    EXPECT_EQ(at_prompt.cursor->column, 2);
    EXPECT_EQ(advisory_row(s, prompt_row), another_consult);

    // One beep, once the whole advisory was written and before the prompt: the picture at the
    // beep is the one at the prompt without it.
    ASSERT_EQ(r->dev.bells().size(), 1u);
    const consult::screen_image& at_bell = r->dev.bells()[0].picture;
    EXPECT_EQ(advisory_row(at_bell, prompt_row), "");
    for (int row = 0; row < prompt_row; ++row)
      EXPECT_EQ(advisory_row(at_bell, row), advisory_row(s, row)) << row;
    EXPECT_EQ(r->end, consult::program_end::after_consultations);
  }
}

TEST(pupil_screens, apology_and_prompt_below_the_questions_without_a_beep) {
  auto r = run(" nnn");
  const auto& at_prompt = r->dev.reads().back();
  const consult::screen_image& s = at_prompt.picture;
  // Credits, two questions, apology and prompt overflow the 23 rows: the cursor is on the
  // bottom row, the prompt right above it, and everything above has scrolled up.
  EXPECT_EQ(at_prompt.cursor, (screen_position{23, 1}));
  EXPECT_EQ(consult_row(s, 21), another_consult);
  EXPECT_TRUE(r->dev.bells().empty());
  // The advisory window never opens.
  for (const auto& read : r->dev.reads())
    EXPECT_EQ(consult::row_text(read.picture, 1).find(pupil_profile.window_titles[1]),
              std::string::npos);
}

}  // namespace
