// The program driver: introduction key policies, the another-consult prompt, windows at the end.
#include "consult/engine/program_driver.hpp"

#include <gtest/gtest.h>

#include "consult/engine/conclusion_search.hpp"
#include "consult/replay/scripted_device.hpp"
#include "fixture_tables.hpp"
#include "screen_rows.hpp"

namespace {

using consult::program_end;
using consult::screen_position;
using test_support::advisory_row;
using test_support::interior_row;

struct run_result {
  consult::scripted_device dev;
  program_end end{};
  consult::screen final_screen;
  int final_window = -1;
};

// Runs the whole program on `keys`; the keys must be enough to end it.
std::unique_ptr<run_result> run(const consult::program_profile& p, std::string_view keys) {
  auto r = std::make_unique<run_result>();
  r->dev.push_keys(keys);
  consult::console screen(r->dev);
  r->end = consult::run_program(p, screen);
  r->final_screen = screen.view();
  r->final_window = screen.active_window();
  EXPECT_EQ(r->dev.keys_left(), 0u) << "keys left over";
  return r;
}

TEST(driver_introduction, only_the_space_bar_continues_under_space_continues) {
  for (std::uint8_t key : {std::uint8_t{13}, std::uint8_t{27}, std::uint8_t{'y'}, std::uint8_t{0},
                           std::uint8_t{'Y'}}) {
    auto r = run(fixture::profile, std::string(1, static_cast<char>(key)));
    EXPECT_EQ(r->end, program_end::from_introduction) << int{key};
    // The short way out: the introduction stays, the cursor where the key was read.
    EXPECT_EQ(interior_row(r->final_screen, 0), "  Introduction one");
    EXPECT_EQ(interior_row(r->final_screen, 1), " SPACE TO GO ON");
    EXPECT_EQ(r->final_window, consult::introduction_window);
    ASSERT_EQ(r->dev.reads().size(), 1u);
    EXPECT_EQ(r->dev.reads()[0].cursor, (screen_position{2, 16}));  // right after the prompt
  }
}

TEST(driver_introduction, two_pages_with_a_beep_and_both_key_policies) {
  consult::program_profile p = fixture::profile;
  p.introduction = fixture::two_pages;
  {
    // Any key turns page one; then a key other than space ends the program.
    auto r = run(p, "xq");
    EXPECT_EQ(r->end, program_end::from_introduction);
    ASSERT_EQ(r->dev.reads().size(), 2u);
    ASSERT_EQ(r->dev.bells().size(), 1u);
    // The beep comes after page one's text, before its prompt.
    EXPECT_EQ(interior_row(r->dev.bells()[0].picture, 0), "  Introduction one");
    EXPECT_EQ(interior_row(r->dev.bells()[0].picture, 1), "");
    EXPECT_EQ(interior_row(r->dev.reads()[0].picture, 1), " ANY KEY");
    EXPECT_EQ(r->dev.reads()[0].cursor, (screen_position{3, 1}));  // a line break follows
    // Page two stands alone in the cleared window.
    EXPECT_EQ(interior_row(r->dev.reads()[1].picture, 0), "  Introduction two");
    EXPECT_EQ(interior_row(r->dev.reads()[1].picture, 2), "");
  }
  {
    auto r = run(p, "  nnn");  // space on both pages, then a consultation ending in the apology
    EXPECT_EQ(r->end, program_end::after_consultations);
  }
}

TEST(driver_loop, the_first_consultation_starts_in_a_blank_consult_window) {
  auto r = run(fixture::profile, " nnn");
  const auto& first_question = r->dev.reads()[1];
  EXPECT_EQ(interior_row(first_question.picture, 1), "  fixture credits");
  EXPECT_EQ(interior_row(first_question.picture, 4), " Is alpha seen (y/n) ?");
  EXPECT_EQ(first_question.cursor, (screen_position{5, 23}));
  for (int row : {0, 2, 3, 5, 6})
    EXPECT_EQ(interior_row(first_question.picture, row), "");
}

TEST(driver_loop, the_prompt_stands_below_the_advisory_or_below_the_apology) {
  {
    auto r = run(fixture::profile, " yyn");  // alpha y, beta y: "First"; then n ends
    const auto& at_prompt = r->dev.reads().back();
    EXPECT_EQ(advisory_row(at_prompt.picture, 2), " first body");
    EXPECT_EQ(advisory_row(at_prompt.picture, 3), "");
    EXPECT_EQ(advisory_row(at_prompt.picture, 4), "Another consult (y/n) ?");
    EXPECT_EQ(at_prompt.cursor, (screen_position{7, 2}));
  }
  {
    auto r = run(fixture::profile, " nnn");
    const auto& at_prompt = r->dev.reads().back();
    EXPECT_EQ(interior_row(at_prompt.picture, 7), " Sorry, no conclusion.");
    EXPECT_EQ(interior_row(at_prompt.picture, 8), "");
    EXPECT_EQ(interior_row(at_prompt.picture, 9), "");
    EXPECT_EQ(interior_row(at_prompt.picture, 10), "Another consult (y/n) ?");
    EXPECT_EQ(at_prompt.cursor, (screen_position{12, 1}));
  }
}

TEST(driver_loop, each_prompt_layout_places_its_line_breaks) {
  struct layout_case {
    consult::another_consult_prompt prompt;
    screen_position cursor_at_key;  // in the consult window after the apology
    screen_position cursor_after;
  };
  const layout_case cases[] = {
      {{"", "Again?", consult::prompt_break::before_key}, {12, 1}, {12, 1}},
      {{" ", "Again?", consult::prompt_break::after_key}, {11, 7}, {12, 1}},
      {{"", " Again?    (y/n) ", consult::prompt_break::none}, {11, 18}, {11, 18}},
  };
  for (const layout_case& c : cases) {
    consult::program_profile p = fixture::profile;
    p.another_consult = c.prompt;
    consult::scripted_device dev(" nnn");
    consult::console screen(dev);
    screen.open_window({9, 7, 7, "", 0, 0, 25, 80});  // stands for what was there before
    consult::open_windows(p, screen);
    ASSERT_TRUE(consult::show_introduction(screen, p));
    consult::finding_memory memory;
    consult::session s{screen, memory};
    consult::consult_loop(s, p);
    EXPECT_EQ(dev.reads().back().cursor, c.cursor_at_key) << c.prompt.text;
    EXPECT_EQ(screen.cursor(), c.cursor_after) << c.prompt.text;
    EXPECT_EQ(interior_row(screen.view(), 10),
              std::string(c.prompt.text.substr(0, c.prompt.text.find_last_not_of(' ') + 1)));
  }
}

TEST(driver_loop, y_starts_a_new_consultation_that_asks_everything_again) {
  auto r = run(fixture::profile, " yyyyyn");
  // Two consultations, each asking alpha and beta: the second remembered nothing.
  ASSERT_EQ(r->dev.reads().size(), 7u);
  const auto& second_first_question = r->dev.reads()[4];
  EXPECT_EQ(interior_row(second_first_question.picture, 1), "  fixture credits");
  EXPECT_EQ(interior_row(second_first_question.picture, 4), " Is alpha seen (y/n) ?");
  // Window 2 was cleared before the next advisory came: it shows only the new advisory.
  EXPECT_EQ(r->dev.bell_count(), 2u);
}

TEST(driver_loop, any_key_but_lower_case_y_ends_and_all_windows_close) {
  for (const char* ending : {"n", "Y", "\r", " "}) {
    for (const char* consultation : {"yy", "nn"}) {
      consult::program_profile p = fixture::profile;
      for (const std::array<int, 3>& order :
           {std::array<int, 3>{1, 2, 3}, std::array<int, 3>{3, 1, 2}}) {
        p.creation_order = order;
        auto r = run(p, std::string(" ") + consultation + ending);
        EXPECT_EQ(r->end, program_end::after_consultations);
        EXPECT_EQ(r->final_screen, consult::screen{}) << consultation << int{ending[0]};
        EXPECT_EQ(r->final_window, 0);
      }
    }
  }
}

TEST(driver_windows, the_introduction_shows_in_window_3_whatever_the_creation_order) {
  consult::program_profile p = fixture::profile;
  p.creation_order = {3, 1, 2};
  auto r = run(p, "q");
  EXPECT_EQ(r->final_window, consult::introduction_window);
  EXPECT_EQ(interior_row(r->final_screen, 0), "  Introduction one");
  // Window 3 covers the whole screen, so its title is the one on the top line.
  EXPECT_EQ(interior_row(r->final_screen, 0, 0, 0, 80).find("INTRO"), 37u);
}

}  // namespace
