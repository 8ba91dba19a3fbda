// What redeye_consult does around its screens: where the cursor waits, beeps, what a key does.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/scripted_device.hpp"
#include "program_run.hpp"
#include "redeye_profile.hpp"
#include "screen_rows.hpp"

namespace {

using consult::screen_position;

using test_support::advisory_columns;
using test_support::advisory_row;
using test_support::consult_columns;
using test_support::consult_row;
using test_support::question_of;
using test_support::row_at;
using test_support::trimmed;

// The rows a block fills in an interior `width` wide: a line that ends in the last column is
// followed at once by a line break, so its own line break leaves an empty row.
std::vector<std::string> expected_rows(consult::text_block block, std::size_t width) {
  std::vector<std::string> rows;
  for (std::string_view line : block) {
    std::size_t at = 0;
    do {
      rows.push_back(trimmed(line.substr(at, width)));
      at += width;
    } while (at < line.size());
    if (!line.empty() && line.size() % width == 0)
      rows.emplace_back();
  }
  return rows;
}

// Whether the advisory window shows `block` from its first row, rows [0, size of the block).
testing::AssertionResult shows_from_top(const consult::screen_image& s, consult::text_block block) {
  const std::vector<std::string> rows = expected_rows(block, advisory_columns);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (advisory_row(s, static_cast<int>(i)) != rows[i])
      return testing::AssertionFailure()
             << "advisory row " << i << " is \"" << advisory_row(s, static_cast<int>(i))
             << "\", not \"" << rows[i] << "\"";
  return testing::AssertionSuccess();
}

// The whole program on `keys`, which must be enough to end it.
std::unique_ptr<test_support::program_run> run(std::string_view keys) {
  return test_support::run_program(redeye_profile, keys);
}

consult::text_block page_of(std::string_view key, std::size_t page) {
  if (const consult::advisory* a = consult::find_advisory(redeye_advisories, key))
    return a->pages()[page].lines;
  ADD_FAILURE() << "no advisory " << key;
  return {};
}

const std::string_view another_consult = redeye_screens::another_consult.text;
// Where the cursor waits after the another-consult prompt: behind its trailing blank.
const int after_prompt_in_consult = 1 + static_cast<int>(another_consult.size());
const int after_prompt_in_advisory = 2 + static_cast<int>(another_consult.size());

// Keys that open every consultation past the iritis rules: pupil_mid n, pupil_miotic n,
// pupil_normal y, inj_circum n, cells n.
constexpr std::string_view n5 = "nnynn";

TEST(redeye_screens, any_key_turns_the_first_page_and_only_space_leaves_the_second) {
  const auto& page_1 = redeye_screens::introduction_page_1;
  const auto& page_2 = redeye_screens::introduction_page_2;
  for (char first : {' ', 'x', 'y', '\r', '\x1b', '\0'}) {
    for (char second : {'\r', '\x1b', 'y', 'n', '\0'}) {
      SCOPED_TRACE(testing::Message() << int{first} << " then " << int{second});
      auto r = run(std::string{first, second});
      EXPECT_EQ(r->end, consult::program_end::from_introduction);
      ASSERT_EQ(r->dev.reads().size(), 2u);

      // Page 1: its text, a beep before the prompt is written, the prompt and a line break.
      ASSERT_EQ(r->dev.bells().size(), 1u);
      const consult::screen_image& at_bell = r->dev.bells()[0].picture;
      EXPECT_EQ(consult_row(at_bell, 0), trimmed(page_1[0]));
      EXPECT_EQ(consult_row(at_bell, 21), "");
      const auto& at_first = r->dev.reads()[0];
      EXPECT_EQ(consult_row(at_first.picture, 21),
                trimmed(redeye_screens::introduction[0].continue_prompt));
      EXPECT_EQ(at_first.cursor, (screen_position{23, 1}));

      // Page 2 from the top of the cleared window, without a beep.
      const auto& at_second = r->dev.reads()[1];
      EXPECT_EQ(consult_row(at_second.picture, 0), trimmed(page_2[0]));
      EXPECT_EQ(consult_row(at_second.picture, 14),
                trimmed(redeye_screens::introduction[1].continue_prompt));
      EXPECT_EQ(at_second.cursor, (screen_position{16, 1}));

      // The short way out: nothing more is written, the introduction stays.
      EXPECT_EQ(r->final_screen, at_second.picture);
    }
    // The space bar at page 2 starts the first consultation.
    auto r = run(std::string{first, ' '} + "nnnn");
    EXPECT_EQ(r->end, consult::program_end::after_consultations);
    EXPECT_EQ(r->dev.reads().size(), 6u);
  }
}

TEST(redeye_screens, first_question_waits_in_the_answer_column_below_the_credits) {
  auto r = run("  nnnn");
  const auto& at_question = r->dev.reads()[2];
  EXPECT_EQ(consult_row(at_question.picture, 13),
            trimmed(question_of(redeye_profile, "pupil_mid").prompt));
  EXPECT_EQ(at_question.cursor, (screen_position{14, 66}));
}

// The 21-question consultation that ends in the fallback apology; it asks all three two-line
// questions and scrolls the consult window.
constexpr std::string_view longest_apology = "yynnynnnyynyyny"
                                             "nnnynn";

TEST(redeye_screens, every_echoed_key_stands_in_character_66) {
  const consult::consultation_record replayed = consult::replay(redeye_profile, longest_apology);
  ASSERT_TRUE(replayed.complete);
  ASSERT_EQ(replayed.questions.size(), 21u);
  ASSERT_FALSE(replayed.rule);

  auto r = run("  " + std::string(longest_apology) + "n");
  const auto& reads = r->dev.reads();
  ASSERT_EQ(reads.size(), 2 + 21 + 1u);
  std::size_t two_line = 0;
  for (std::size_t k = 0; k < 21; ++k) {
    const consult::question_row& q = question_of(redeye_profile, replayed.questions[k]);
    SCOPED_TRACE(std::string(q.finding_key));
    const std::size_t feed = q.prompt.find('\n');
    const std::string_view last =
        feed == std::string_view::npos ? q.prompt : q.prompt.substr(feed + 1);
    const auto& at = reads[2 + k];
    ASSERT_TRUE(at.cursor);
    EXPECT_EQ(at.cursor->column, 66);
    const int row = at.cursor->row;
    EXPECT_EQ(row_at(at.picture, row, 1, consult_columns), trimmed(last));
    if (feed != std::string_view::npos) {
      ++two_line;
      EXPECT_EQ(row_at(at.picture, row - 1, 1, consult_columns), trimmed(q.prompt.substr(0, feed)));
    }
    if (k == 0)
      continue;
    // The previous question's line, with its key, stands right above this question.
    const int lines = feed == std::string_view::npos ? 1 : 2;
    const int previous = row - lines;
    const std::string_view before_prompt =
        question_of(redeye_profile, replayed.questions[k - 1]).prompt;
    const std::string_view before_last = before_prompt.substr(before_prompt.rfind('\n') + 1);
    EXPECT_EQ(row_at(at.picture, previous, 1, consult_columns),
              std::string(before_last) + longest_apology[k - 1]);
    EXPECT_EQ(at.picture.at(previous, 66).code, static_cast<std::uint8_t>(longest_apology[k - 1]));
  }
  EXPECT_EQ(two_line, 3u);

  // The last answer, then the fallback apology below it in the consult window, no beep, and the
  // another-consult prompt after a line break, the cursor behind its trailing blank.
  const auto& at_prompt = reads.back();
  ASSERT_TRUE(at_prompt.cursor);
  EXPECT_EQ(at_prompt.cursor->column, after_prompt_in_consult);
  const int prompt_row = at_prompt.cursor->row;
  EXPECT_EQ(prompt_row, 23);  // the consult window's last interior row, after scrolling
  EXPECT_EQ(row_at(at_prompt.picture, prompt_row, 1, consult_columns), trimmed(another_consult));
  EXPECT_EQ(row_at(at_prompt.picture, prompt_row - 1, 1, consult_columns), "");
  const auto& apology = redeye_screens::fallback_apology;
  const int apology_top = prompt_row - 1 - static_cast<int>(std::size(apology));
  for (std::size_t i = 0; i < std::size(apology); ++i)
    EXPECT_EQ(row_at(at_prompt.picture, apology_top + static_cast<int>(i), 1, consult_columns),
              trimmed(apology[i]));
  const std::string_view last_prompt = question_of(redeye_profile, replayed.questions[20]).prompt;
  EXPECT_EQ(row_at(at_prompt.picture, apology_top - 1, 1, consult_columns),
            std::string(last_prompt) + longest_apology[20]);
  EXPECT_EQ(r->dev.bells().size(), 1u);  // the introduction's only

  // "n" closes the three windows: the screen is blank as before the program.
  EXPECT_EQ(r->end, consult::program_end::after_consultations);
  EXPECT_EQ(r->final_screen, consult::screen_image{});
}

TEST(redeye_screens, paged_advisory_with_its_page_break) {
  struct case_ {
    std::string_view conclusion;
    std::string keys;  // the answers
    char page_key;     // any key turns the page
  };
  const case_ cases[] = {
      {"Iritis", "nyyy", ' '},
      {"Pneu_weeks", std::string(n5) + "nyyy", 'y'},
      {"Bact", std::string(n5) + "nynnn", 'n'},
      {"Herpes_s", std::string(n5) + "nnnnyyy", '\x1b'},
      {"Adenoviral", std::string(n5) + "nnnnyynyy", '\0'},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.conclusion));
    ASSERT_EQ(consult::replay(redeye_profile, c.keys).conclusion, c.conclusion);
    auto r = run("  " + c.keys + c.page_key + "n");
    const auto& reads = r->dev.reads();
    const std::size_t questions = c.keys.size();
    ASSERT_EQ(reads.size(), 2 + questions + 2);
    const consult::advisory* advisory = consult::find_advisory(redeye_advisories, c.conclusion);
    ASSERT_NE(advisory, nullptr);
    const consult::text_block page_1 = advisory->pages()[0].lines;
    const consult::text_block page_2 = advisory->pages()[1].lines;

    // Two beeps besides the introduction's: at the page break, before its prompt is written,
    // and after page 2.
    ASSERT_EQ(r->dev.bells().size(), 3u);
    const int break_row = static_cast<int>(expected_rows(page_1, advisory_columns).size());
    const consult::screen_image& at_break_bell = r->dev.bells()[1].picture;
    EXPECT_TRUE(shows_from_top(at_break_bell, page_1));
    EXPECT_EQ(advisory_row(at_break_bell, break_row), "");

    // The key is read at the start of the row below the break prompt.
    const auto& at_break = reads[2 + questions];
    EXPECT_EQ(advisory_row(at_break.picture, break_row),
              trimmed(advisory->pages()[0].break_prompt));
    EXPECT_EQ(at_break.cursor, (screen_position{2 + break_row + 1, 2}));

    // Page 2 from the top of the cleared window; the last beep once it is written.
    const consult::screen_image& at_end_bell = r->dev.bells()[2].picture;
    EXPECT_TRUE(shows_from_top(at_end_bell, page_2));
    const int page_2_rows = static_cast<int>(expected_rows(page_2, advisory_columns).size());
    for (int row = page_2_rows; row < 22; ++row)
      EXPECT_EQ(advisory_row(at_end_bell, row), "") << row;

    const auto& at_prompt = reads.back();
    EXPECT_EQ(advisory_row(at_prompt.picture, page_2_rows + 1), trimmed(another_consult));
    EXPECT_EQ(at_prompt.cursor, (screen_position{2 + page_2_rows + 1, after_prompt_in_advisory}));
  }
}

TEST(redeye_screens, lines_that_reach_the_last_column_take_two_rows) {
  struct case_ {
    std::string_view conclusion;
    std::string keys;
    std::size_t page;
    int row;           // the advisory row where the wide line starts
    std::size_t line;  // its index in the page's block
  };
  const case_ cases[] = {
      {"Chlamydia", std::string(n5) + "nynnyy", 0, 8, 8},
      {"Allergic", std::string(n5) + "nnny", 0, 11, 11},
      {"Adenoviral", std::string(n5) + "nnnnyynyy", 1, 0, 0},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.conclusion));
    auto r = run("  " + c.keys + (c.page == 1 ? " " : "") + "n");
    const consult::screen_image& s = r->dev.reads().back().picture;
    const std::string_view wide = page_of(c.conclusion, c.page)[c.line];
    const std::string_view next = page_of(c.conclusion, c.page)[c.line + 1];
    EXPECT_EQ(advisory_row(s, c.row), trimmed(wide.substr(0, advisory_columns)));
    if (wide.size() == advisory_columns + 1) {
      // The 78th character stands alone at the left edge of the next row.
      EXPECT_EQ(advisory_row(s, c.row + 1), std::string(1, wide[advisory_columns]));
      EXPECT_NE(wide[advisory_columns], ' ');
    } else {
      EXPECT_EQ(wide.size(), static_cast<std::size_t>(advisory_columns));
      EXPECT_EQ(advisory_row(s, c.row + 1), "");
    }
    EXPECT_EQ(advisory_row(s, c.row + 2), trimmed(next));
    // Rows before the wide line are the page's lines one for one.
    for (int row = 0; row < c.row; ++row)
      EXPECT_EQ(advisory_row(s, row), trimmed(page_of(c.conclusion, c.page)[row]));
  }
}

TEST(redeye_screens, toxic_leaves_the_prompt_on_the_last_row) {
  // N5, purulent n, disch_mp n, disch_mucous n, itch n, disch_water y, lymph n, hypoesth n,
  // spk y: "Toxic".
  auto r = run("  " + std::string(n5) + "nnnnynny" + "n");
  const auto& at_prompt = r->dev.reads().back();
  const consult::text_block toxic = page_of("Toxic", 0);
  ASSERT_EQ(std::size(toxic), 20u);
  EXPECT_TRUE(shows_from_top(at_prompt.picture, toxic));
  EXPECT_EQ(advisory_row(at_prompt.picture, 20), "");
  EXPECT_EQ(advisory_row(at_prompt.picture, 21), trimmed(another_consult));
  // Row 23 is the advisory window's last interior row; row 24 is its bottom frame line.
  EXPECT_EQ(at_prompt.cursor, (screen_position{23, after_prompt_in_advisory}));
  EXPECT_EQ(r->dev.bells().size(), 2u);
}

TEST(redeye_screens, another_consult_starts_afresh_or_closes_the_windows) {
  // "Nag", then y: the next consultation starts with the credits in a blank consult window and
  // asks the first question anew; then the fallback apology and N, which ends the program.
  auto r = run("  yyy"
               "y"
               "nnn"
               "N");
  const auto& reads = r->dev.reads();
  ASSERT_EQ(reads.size(), 2 + 3 + 1 + 3 + 1u);
  const auto& after_nag = reads[5];
  EXPECT_TRUE(shows_from_top(after_nag.picture, page_of("Nag", 0)));
  EXPECT_EQ(after_nag.cursor,
            (screen_position{2 + static_cast<int>(std::size(page_of("Nag", 0))) + 1,
                             after_prompt_in_advisory}));

  const auto& again = reads[6];
  for (std::size_t i = 0; i < std::size(redeye_screens::credits); ++i)
    EXPECT_EQ(consult_row(again.picture, static_cast<int>(i)), trimmed(redeye_screens::credits[i]));
  EXPECT_EQ(consult_row(again.picture, 13),
            trimmed(question_of(redeye_profile, "pupil_mid").prompt));
  for (int row = 14; row < 23; ++row)
    EXPECT_EQ(consult_row(again.picture, row), "");
  EXPECT_EQ(again.cursor, (screen_position{14, 66}));

  EXPECT_EQ(r->end, consult::program_end::after_consultations);
  EXPECT_EQ(r->final_screen, consult::screen_image{});
  EXPECT_EQ(r->dev.bells().size(), 2u);  // the introduction's and the advisory's
}

}  // namespace
