// What vision_consult does around its screens: where the cursor waits, what a key does, beeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/console/screen_text.hpp"
#include "consult/engine/finding_memory.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/engine/run_state.hpp"
#include "consult/replay/scripted_device.hpp"
#include "consult/replay/test_access.hpp"
#include "program_run.hpp"
#include "screen_rows.hpp"
#include "vision_profile.hpp"

namespace {

using consult::screen_position;
using snapshot = consult::scripted_device::snapshot;

using test_support::question_of;
using test_support::read_of_question;
using test_support::trimmed;

// Interiors of the consult (and introduction) window and of the advisory window.
constexpr int consult_top = test_support::consult_interior.top;
constexpr int consult_left = test_support::consult_interior.left;
constexpr int consult_width = test_support::consult_columns;
constexpr int advisory_top = test_support::advisory_interior.top;
constexpr int advisory_left = test_support::advisory_interior.left;
constexpr int advisory_width = test_support::advisory_columns;

// The raw code page 437 codes of `width` cells from (row, column), trailing blanks kept.
std::string cells(const consult::screen_image& s, int row, int column, int width) {
  std::string text;
  for (int c = column; c < column + width; ++c)
    text += static_cast<char>(s.at(row, c).code);
  return text;
}

// Interior row `row` of the consult (or introduction) window, trailing blanks dropped.
std::string consult_row(const snapshot& shot, int row) {
  return test_support::consult_row(shot.picture, row);
}

std::string advisory_row(const snapshot& shot, int row) {
  return test_support::advisory_row(shot.picture, row);
}

// The whole program on `keys`, which must be enough to end it.
std::unique_ptr<test_support::program_run> run(std::string_view keys) {
  return test_support::run_program(vision_profile, keys);
}

const std::string_view another_consult = vision_screens::another_consult.text;
const int prompt_width = static_cast<int>(another_consult.size());

// The screens themselves are pinned by the golden files in screens/; these tests hold what a
// picture does not show: where the cursor waits, what a key does, beeps and the active window.
TEST(vision_screens, introduction_then_the_first_question_with_the_cursor_after_it) {
  auto r = run(" nnn");
  ASSERT_EQ(r->dev.reads().size(), 4u);  // introduction, two questions, another consult
  EXPECT_EQ(r->end, consult::program_end::after_consultations);

  // The key is read at the start of the row below the continue prompt.
  const snapshot& intro = r->dev.reads()[0];
  EXPECT_EQ(consult_row(intro, 21), vision_screens::introduction[0].continue_prompt);
  EXPECT_EQ(intro.cursor, (screen_position{consult_top + 22, consult_left}));

  const snapshot& first = r->dev.reads()[1];
  const std::string_view question = question_of(vision_profile, "lateral_unilateral").prompt;
  EXPECT_EQ(consult_row(first, 13), question);
  EXPECT_EQ(first.cursor,
            (screen_position{consult_top + 13, consult_left + static_cast<int>(question.size())}));
}

TEST(vision_screens, sudden_onset_prompt_wraps_after_the_blank_behind_weeks) {
  const std::string_view answers = "ynyy";  // op_neuritis
  auto r = run(std::string(" ").append(answers).append("n"));
  const std::size_t read = read_of_question(vision_profile, answers, "onset_sudden");
  const std::string_view prompt = question_of(vision_profile, "onset_sudden").prompt;
  ASSERT_GT(prompt.size(), static_cast<std::size_t>(consult_width));
  const std::string_view rest = prompt.substr(consult_width);

  // Rows 13 and 14 hold the first two questions; the third fills row 15 to the last column.
  const snapshot& asking = r->dev.reads().at(read);
  EXPECT_EQ(cells(asking.picture, consult_top + 15, consult_left, consult_width),
            prompt.substr(0, consult_width));
  EXPECT_EQ(consult_row(asking, 16), rest);
  EXPECT_EQ(asking.cursor,
            (screen_position{consult_top + 16, consult_left + static_cast<int>(rest.size())}));

  // The echo stands right behind the prompt and the next question starts on the next row.
  const snapshot& next = r->dev.reads().at(read + 1);
  EXPECT_EQ(consult_row(next, 16), std::string(rest) + "y");
  ASSERT_TRUE(next.cursor);
  EXPECT_EQ(next.cursor->row, consult_top + 17);
}

TEST(vision_screens, color_prompt_keeps_its_blank_before_the_echo) {
  const std::string_view answers = "yyyyyyy";  // Optic Neuritis
  auto r = run(std::string(" ").append(answers).append("n"));
  const std::size_t read = read_of_question(vision_profile, answers, "color_vis_rg_defect");
  const std::string_view prompt = question_of(vision_profile, "color_vis_rg_defect").prompt;
  ASSERT_TRUE(prompt.ends_with("? "));
  // Questions on rows 13, 14, 15 and 16 (the wrapped one), 17, 18, then this one on row 19.
  const snapshot& asking = r->dev.reads().at(read);
  EXPECT_EQ(asking.cursor,
            (screen_position{consult_top + 19, consult_left + static_cast<int>(prompt.size())}));
  EXPECT_EQ(consult_row(r->dev.reads().at(read + 1), 19), std::string(prompt) + "y");
}

// Checks an advisory as it stands when the another-consult key is read: every line in its
// row (a 77-character line followed by an empty row), then the line holding one blank and the
// prompt, with the cursor right after the "?". Returns the row of the prompt.
int expect_advisory_and_prompt(const snapshot& shot, consult::text_block lines) {
  int row = 0;
  for (std::string_view line : lines) {
    EXPECT_EQ(advisory_row(shot, row), trimmed(line)) << "row " << row;
    ++row;
    if (line.size() == advisory_width) {
      EXPECT_EQ(advisory_row(shot, row), "") << "row " << row << " after a full line";
      ++row;
    }
  }
  EXPECT_EQ(advisory_row(shot, row), "") << "the lead-in row";
  ++row;
  EXPECT_EQ(advisory_row(shot, row), another_consult);
  EXPECT_EQ(shot.cursor, (screen_position{advisory_top + row, advisory_left + prompt_width}));
  return row;
}

TEST(vision_screens, full_width_lines_are_followed_by_an_empty_row) {
  struct full_line_case {
    std::string_view keys;
    consult::text_block lines;
    int full_line;   // from 0
    int prompt_row;  // interior row of the another-consult prompt
  };
  const full_line_case cases[] = {
      {" yyyyyyn", vision_advisory_texts::retrobulbar_optic_neuritis, 9, 17},
      {" ynnyyy", vision_advisory_texts::serous_leak_in_the_macula, 10, 20},
  };
  for (const full_line_case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    auto r = run(std::string(c.keys) + "n");
    const snapshot& shot = r->dev.reads().back();
    EXPECT_EQ(cells(shot.picture, advisory_top + c.full_line, advisory_left, advisory_width),
              c.lines[static_cast<std::size_t>(c.full_line)]);
    EXPECT_EQ(advisory_row(shot, c.full_line + 1), "");
    EXPECT_EQ(expect_advisory_and_prompt(shot, c.lines), c.prompt_row);
  }
}

TEST(vision_screens, twenty_line_advisories_and_the_prompt_fill_the_advisory_window) {
  struct long_case {
    std::string_view keys;
    consult::text_block lines;
  };
  const long_case cases[] = {
      {" ynyy", vision_advisory_texts::op_neuritis},
      {" yyyny", vision_advisory_texts::crao},
      {" ynnyynnnny", vision_advisory_texts::cataract},
  };
  for (const long_case& c : cases) {
    SCOPED_TRACE(c.lines[1]);
    auto r = run(std::string(c.keys) + "n");
    const snapshot& shot = r->dev.reads().back();
    // Nothing has scrolled: the first line is still at the top, the prompt on the bottom row.
    EXPECT_EQ(expect_advisory_and_prompt(shot, c.lines), 21);
    EXPECT_EQ(r->dev.bells().size(), 1u);
  }
}

// Runs the consultation loop alone, so that the screen can be seen after the last key.
struct loop_result {
  consult::scripted_device dev;
  consult::screen_image view;
  screen_position cursor;
  int window = 0;
};

std::unique_ptr<loop_result> run_loop(std::string_view keys) {
  auto r = std::make_unique<loop_result>();
  r->dev.push_keys(keys);
  consult::console screen(r->dev);
  consult::open_windows(vision_profile, screen);
  EXPECT_TRUE(consult::show_introduction(screen, vision_profile));
  consult::finding_memory memory;
  consult::run_state s{screen, memory};
  consult::consult_loop(s, vision_profile);
  r->view = screen.view();
  r->cursor = screen.cursor();
  r->window = consult::test_access::active_window(screen);
  return r;
}

TEST(vision_screens, another_consult_prompt_breaks_the_line_after_its_key) {
  {
    // After an advisory of 19 rows: the blank lead-in on row 19, the prompt on row 20, and
    // after the key the cursor at the start of row 21.
    auto r = run_loop(" ynnyyyn");
    EXPECT_EQ(r->window, consult::advisory_window);
    const snapshot& read = r->dev.reads().back();
    EXPECT_EQ(read.cursor, (screen_position{advisory_top + 20, advisory_left + prompt_width}));
    EXPECT_EQ(r->cursor, (screen_position{advisory_top + 21, advisory_left}));
    EXPECT_EQ(trimmed(cells(r->view, advisory_top + 20, advisory_left, advisory_width)),
              another_consult);
  }
  {
    // After a 20-line advisory the prompt is on the bottom row, so the line break after the
    // key scrolls the window by one line; before the key nothing had scrolled.
    auto r = run_loop(" ynyyn");
    EXPECT_EQ(advisory_row(r->dev.reads().back(), 0),
              trimmed(vision_advisory_texts::op_neuritis[0]));
    EXPECT_EQ(r->cursor, (screen_position{advisory_top + 21, advisory_left}));
    EXPECT_EQ(trimmed(cells(r->view, advisory_top + 20, advisory_left, advisory_width)),
              another_consult);
    EXPECT_EQ(trimmed(cells(r->view, advisory_top, advisory_left, advisory_width)), "");
  }
  {
    // After the apology the prompt stands in the consult window, which has scrolled: the
    // apology's last text line, its empty line, the blank lead-in, then the prompt.
    auto r = run_loop(" nnn");
    EXPECT_EQ(r->window, consult::consult_window);
    EXPECT_EQ(r->dev.bells().size(), 0u);
    const snapshot& read = r->dev.reads().back();
    EXPECT_EQ(consult_row(read, 19), vision_screens::fallback_apology[7]);
    EXPECT_EQ(consult_row(read, 20), "");
    EXPECT_EQ(consult_row(read, 21), "");
    EXPECT_EQ(consult_row(read, 22), another_consult);
    EXPECT_EQ(read.cursor, (screen_position{consult_top + 22, consult_left + prompt_width}));
    EXPECT_EQ(r->cursor, (screen_position{consult_top + 22, consult_left}));
  }
}

}  // namespace
