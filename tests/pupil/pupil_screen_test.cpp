// What pupil_consult shows: introduction, credits, question rows, advisories and prompts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "program_run.hpp"
#include "pupil_profile.hpp"
#include "screen_rows.hpp"

namespace {

using consult::screen_position;

using test_support::advisory_row;
using test_support::consult_row;
using test_support::row_at;
using test_support::trimmed;

// The whole program on `keys`, which must be enough to end it.
std::unique_ptr<test_support::program_run> run(std::string_view keys) {
  return test_support::run_program(pupil_profile, keys);
}

constexpr std::string_view key_hint = "  PRESS THE SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT";
constexpr std::string_view another_consult =
    "This may not be the final diagnosis. Another consult (y/n) ?";

TEST(pupil_screens, introduction_waits_right_after_exit_and_only_space_goes_on) {
  for (char key : {'\r', '\x1b', 'y', 'n', '\0'}) {
    SCOPED_TRACE(int{key});
    auto r = run(std::string(1, key));
    EXPECT_EQ(r->end, consult::program_end::from_introduction);
    ASSERT_EQ(r->dev.reads().size(), 1u);
    const auto& at_read = r->dev.reads()[0];
    // Titles are centred in the top frame line: column + 1 + (width - 2 - length) / 2.
    EXPECT_EQ(row_at(at_read.picture, 0, 25, 29), "EVALUATION OF PUPIL ANOMALIES");
    EXPECT_EQ(consult_row(at_read.picture, 0),
              "     Evaluation of a pupil problem starts with determining which is the");
    for (int row = 0; row < 20; ++row)
      EXPECT_EQ(consult_row(at_read.picture, row),
                trimmed(pupil_screens::introduction_text[static_cast<std::size_t>(row)]));
    EXPECT_EQ(consult_row(at_read.picture, 20), key_hint);
    const int hint_end = 1 + static_cast<int>(key_hint.size());
    EXPECT_EQ(at_read.cursor, (screen_position{21, hint_end}));
    // Nothing is written after the key: the introduction stays as it was.
    EXPECT_EQ(r->dev.last().picture, at_read.picture);
    EXPECT_TRUE(r->dev.bells().empty());
  }
  // The space bar starts the first consultation in a blank consult window.
  auto r = run(" nnn");
  EXPECT_EQ(r->end, consult::program_end::after_consultations);
  EXPECT_EQ(consult_row(r->dev.reads()[1].picture, 20), "");
}

TEST(pupil_screens, credits_block_with_its_shade_box_opens_the_consultation) {
  auto r = run(" nnn");
  const consult::screen& s = r->dev.reads()[1].picture;  // at the first question
  EXPECT_EQ(row_at(s, 0, 32, 15), "PUPIL ANOMALIES");
  EXPECT_EQ(consult_row(s, 0), "");
  EXPECT_EQ(consult_row(s, 1).substr(0, 7), "      p");
  EXPECT_EQ(consult_row(s, 2).find_first_not_of(' '), 6u);
  EXPECT_EQ(consult_row(s, 3), "");
  EXPECT_EQ(consult_row(s, 4).find_first_not_of(' '), 11u);
  EXPECT_NE(consult_row(s, 4).find("MIT License"), std::string::npos);
  EXPECT_EQ(consult_row(s, 5), "");
  EXPECT_EQ(consult_row(s, 6), "");
  const std::string_view fields[] = {
      "This program is provided as a guide only ",
      "and not as a final definitive diagnosis, ",
      "since I am a computer and not a doctor I ",
      "can only help and provide suggestions.   ",
  };
  for (int i = 0; i < 4; ++i) {
    std::string box = "      \xB2\xB2\xB2\xB1\xB1\xB1  ";
    box += fields[i];
    box += "\xB1\xB1\xB1\xB2\xB2\xB2";
    EXPECT_EQ(box.size(), 61u);
    EXPECT_EQ(consult_row(s, 7 + i), box);
  }
  // The glyphs as the terminal shows them, after the frame's vertical line.
  EXPECT_EQ(
      consult::row_text(s, 8).find("      ▓▓▓▒▒▒  This program is provided as a guide only ▒▒▒▓▓▓"),
      std::string("│").size());
  EXPECT_EQ(consult_row(s, 11), "");
  EXPECT_EQ(consult_row(s, 12), "");
  EXPECT_EQ(consult_row(s, 13), " Is the pupil anomaly unilateral (y/n) ?");
  EXPECT_EQ(r->dev.reads()[1].cursor, (screen_position{14, 41}));
}

// Interior rows of the consult window below the credits block and its empty line.
constexpr int first_question_row = 13;

TEST(pupil_screens, long_question_runs_on_into_a_second_row) {
  // unilateral y, miosis n, mydriasis y, pupil_sluggish n, pupil_fixed y, trauma n,
  // head_trauma n, then poor_consensual y, blind y: "Amaurotic".
  auto r = run(" ynynynnyyn");
  const std::string_view prompt =
      " Does the normal eye have a poor consensual response  from the affected eye (y/n) ?";
  const int row = first_question_row + 7;
  const auto& at_question = r->dev.reads()[8];
  EXPECT_EQ(consult_row(at_question.picture, row), prompt.substr(0, 78));
  EXPECT_EQ(consult_row(at_question.picture, row + 1), prompt.substr(78));
  EXPECT_EQ(at_question.cursor, (screen_position{1 + row + 1, 1 + 5}));
  const auto& next = r->dev.reads()[9];
  EXPECT_EQ(consult_row(next.picture, row + 1), std::string(prompt.substr(78)) + "y");
  EXPECT_EQ(consult_row(next.picture, row + 2),
            " Is the vision significantly reduced to C.F. or worse (y/n) ?");
}

TEST(pupil_screens, question_that_fills_its_row_with_the_echoed_key) {
  // unilateral n, bilateral y, miosisb n, mydriasisb y, pupil_sluggish n, pupil_fixed y, then
  // pilo2test y, pilo2yes y: "NeuroDilated".
  auto r = run(" nynynyyyn");
  const std::string_view prompt =
      " Did you administer pilocarpine 2% to determine constriction response (y/n) ?";
  const int row = first_question_row + 6;
  const auto& at_question = r->dev.reads()[7];
  EXPECT_EQ(consult_row(at_question.picture, row), prompt);
  EXPECT_EQ(at_question.cursor, (screen_position{1 + row, 1 + 77}));  // the last column
  const auto& next = r->dev.reads()[8];
  const std::string full = std::string(prompt) + "y";
  EXPECT_EQ(full.size(), 78u);
  EXPECT_EQ(consult_row(next.picture, row), full);
  // The echo in the last column ends the row, and the line break after it leaves a blank row.
  EXPECT_EQ(consult_row(next.picture, row + 1), "");
  EXPECT_EQ(consult_row(next.picture, row + 2),
            " Did the pupil CONSTRICT to 2% pilocarpine (y/n) ?");
}

TEST(pupil_screens, advisory_fills_the_advisory_window_from_its_first_row) {
  struct case_ {
    std::string_view keys;  // from the introduction to the another-consult prompt
    std::string_view conclusion;
    std::string_view heading;
    int empty_rows_above_prompt;
  };
  const case_ cases[] = {
      {" yyyyy", "HornersIII", "     This may be a HORNER'S SYNDROME, III order.", 1},
      {" ynyyyy", "Adies", "    This may be an ADIES TONIC PUPIL.", 1},
      {" ynnyy", "MG", "     You have described an afferent, MARCUS-GUNN, pupil.", 2},
      // The heading fills its row, so the empty line after it stands one row lower.
      {" yyyn", "Horners",
       "    Ptosis and miosis may spell HORNER'S SYNDROME or it may be PHYSIOLOGICAL.", 2},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.conclusion));
    auto r = run(std::string(c.keys) + "n");
    const auto& at_prompt = r->dev.reads().back();
    const consult::screen& s = at_prompt.picture;
    // The advisory window lies over the consult window, whose title line still shows.
    EXPECT_EQ(row_at(s, 0, 32, 15), "PUPIL ANOMALIES");
    EXPECT_EQ(row_at(s, 1, 27, 26), "IMPRESSION AND INFORMATION");
    EXPECT_EQ(advisory_row(s, 0), c.heading);

    consult::text_block text;
    for (const consult::advisory& a : pupil_advisories)
      if (a.conclusion_key == c.conclusion)
        text = a.pages()[0].lines;
    ASSERT_FALSE(text.empty());
    // The prompt stands on the row above the cursor, which waits at the start of its row.
    ASSERT_TRUE(at_prompt.cursor);
    const int prompt_row = at_prompt.cursor->row - 2 - 1;
    EXPECT_EQ(at_prompt.cursor->column, 2);
    EXPECT_EQ(advisory_row(s, prompt_row), another_consult);
    for (int i = 1; i <= c.empty_rows_above_prompt; ++i)
      EXPECT_EQ(advisory_row(s, prompt_row - i), "");
    std::string_view last_text;
    for (std::string_view line : text)
      if (!line.empty())
        last_text = line;
    EXPECT_EQ(advisory_row(s, prompt_row - c.empty_rows_above_prompt - 1), trimmed(last_text));

    // One beep, once the whole advisory was written.
    ASSERT_EQ(r->dev.bells().size(), 1u);
    EXPECT_EQ(advisory_row(r->dev.bells()[0].picture, prompt_row - c.empty_rows_above_prompt - 1),
              trimmed(last_text));
    EXPECT_EQ(r->end, consult::program_end::after_consultations);
  }
}

TEST(pupil_screens, apology_and_prompt_below_the_questions_without_a_beep) {
  auto r = run(" nnn");
  const auto& at_prompt = r->dev.reads().back();
  const consult::screen& s = at_prompt.picture;
  // Credits, two questions, apology and prompt overflow the 23 rows: the cursor is on the
  // bottom row and everything above has scrolled up.
  EXPECT_EQ(at_prompt.cursor, (screen_position{23, 1}));
  EXPECT_EQ(consult_row(s, 21), another_consult);
  EXPECT_EQ(consult_row(s, 20), "");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(consult_row(s, 10 + i),
              trimmed(pupil_screens::fallback_apology[static_cast<std::size_t>(i)]));
  EXPECT_EQ(consult_row(s, 11), " Sorry, Doctor, with the information given, I do not seem to");
  EXPECT_EQ(consult_row(s, 9), " Are BOTH pupils affected (y/n) ?n");
  EXPECT_EQ(consult_row(s, 8), " Is the pupil anomaly unilateral (y/n) ?n");
  EXPECT_TRUE(r->dev.bells().empty());
  for (const auto& read : r->dev.reads())
    EXPECT_EQ(consult::row_text(read.picture, 1).find("IMPRESSION"), std::string::npos);
}

}  // namespace
