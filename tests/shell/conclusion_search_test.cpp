// The rule search and advisory display over the fixture tables.
#include "consult/engine/conclusion_search.hpp"

#include <gtest/gtest.h>

#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "consult/replay/test_access.hpp"
#include "fixture_tables.hpp"
#include "screen_rows.hpp"

namespace {

struct search : ::testing::Test {
  consult::scripted_device dev;
  consult::console screen{dev};
  consult::finding_memory memory;
  consult::run_state s{screen, memory};

  void SetUp() override {
    consult::open_windows(fixture::profile, screen);
    consult::begin_consultation(screen);
  }
  std::string row(int r) { return consult::row_text(screen.view(), r); }
  static std::string advisory_row(const consult::screen_image& picture, int r) {
    return test_support::advisory_row(picture, r);
  }
  std::optional<std::size_t> run(std::string_view keys) {
    dev.push_keys(keys);
    return consult::run_consultation(s, fixture::profile);
  }
};

TEST_F(search, first_holding_rule_wins_and_its_advisory_replaces_the_questions) {
  EXPECT_EQ(run("yy"), 0u);
  EXPECT_EQ(consult::test_access::active_window(screen), consult::advisory_window);
  EXPECT_EQ(advisory_row(screen.view(), 0), "   FIRST heading");
  EXPECT_EQ(advisory_row(screen.view(), 2), " first body");
  // The consult window was cleared before the advisory came up: its left frame column and title
  // line show, and nothing of the questions does.
  screen.select_window(consult::consult_window);
  EXPECT_EQ(row(1), "│" + std::string(test_support::consult_columns, ' ') + "│");
  EXPECT_EQ(dev.bell_count(), 1u);
  EXPECT_TRUE(memory.empty());
}

TEST_F(search, a_failing_first_condition_asks_none_of_the_later_ones) {
  // alpha n: rules 1 and 2 fail from memory; rule 3 asks beta, then gamma; rule 4's "alias"
  // records under alpha, already known as n, so it is not asked.
  EXPECT_EQ(run("nnn"), std::nullopt);
  EXPECT_EQ(dev.reads().size(), 2u);
  EXPECT_EQ(dev.bell_count(), 0u);  // no beep after the fallback apology
  EXPECT_EQ(consult::test_access::active_window(screen), consult::consult_window);
  EXPECT_TRUE(memory.empty());
}

TEST_F(search, credits_then_an_empty_line_then_questions_then_the_apology_below_them) {
  run("nn");
  EXPECT_EQ(test_support::interior_row(screen.view(), 1), "  fixture credits");
  EXPECT_EQ(test_support::interior_row(screen.view(), 4), " Is alpha seen (y/n) ?n");
  EXPECT_EQ(test_support::interior_row(screen.view(), 5), " Is beta seen (y/n) ?n");
  EXPECT_EQ(test_support::interior_row(screen.view(), 7), " Sorry, no conclusion.");
  EXPECT_EQ(screen.cursor(), (consult::screen_position{10, 1}));
}

TEST_F(search, absent_condition_still_asks_and_passes_on_n_or_no_answer) {
  struct absent_case {
    std::string keys;
    std::optional<std::size_t> rule;
    std::size_t questions;
  };
  const absent_case cases[] = {
      {"ynn", 1, 3},  // alpha y, beta n, gamma n: rule 2 holds
      {"ynX", 1, 3},  // gamma with no answer: the absent condition passes too
      // gamma y: rule 2 fails, rule 3 fails on beta (known n) and rule 4's "alias" finds
      // alpha's y through its recorded key without a question.
      {"yny", 3, 3},
  };
  for (const absent_case& c : cases) {
    consult::scripted_device d(c.keys);
    consult::console con(d);
    consult::open_windows(fixture::profile, con);
    con.select_window(consult::consult_window);
    consult::finding_memory m;
    consult::run_state ss{con, m};
    const auto held = consult::run_consultation(ss, fixture::profile);
    EXPECT_EQ(held, c.rule) << c.keys;
    EXPECT_EQ(d.reads().size(), c.questions) << c.keys;
  }
}

TEST_F(search, an_unanswered_finding_is_asked_again_by_the_next_rule_that_needs_it) {
  // alpha: no answer at rule 1, asked again at rule 2 (y), then gamma n: rule 2 holds.
  EXPECT_EQ(run("Yyn"), 1u);
  EXPECT_EQ(dev.reads().size(), 3u);
}

TEST_F(search, a_paged_advisory_beeps_at_the_break_and_at_the_end) {
  EXPECT_EQ(run("nyy "), 2u);
  ASSERT_EQ(dev.bells().size(), 2u);
  // The first bell rings with page one standing, before its prompt is written.
  EXPECT_EQ(advisory_row(dev.bells()[0].picture, 0), "   PAGED heading");
  EXPECT_EQ(advisory_row(dev.bells()[0].picture, 2), "");
  // At the page-break key: page one with the prompt below it, cursor on the next line.
  const auto& at_break = dev.reads().back();
  EXPECT_EQ(advisory_row(at_break.picture, 1), " page one");
  EXPECT_EQ(advisory_row(at_break.picture, 2), " Press a key for page two");
  EXPECT_EQ(at_break.cursor, (consult::screen_position{5, 2}));
  // After it: page two alone, from the top of the cleared window, then the end beep.
  EXPECT_EQ(advisory_row(dev.bells()[1].picture, 0), " page two");
  EXPECT_EQ(advisory_row(dev.bells()[1].picture, 1), "");
  EXPECT_EQ(advisory_row(screen.view(), 2), "");
}

TEST_F(search, an_unknown_conclusion_key_changes_no_window) {
  const consult::screen_image before = screen.view();
  EXPECT_FALSE(consult::show_advisory(s, fixture::advisories, "Nothing"));
  EXPECT_EQ(screen.view(), before);
  EXPECT_EQ(consult::test_access::active_window(screen), consult::consult_window);
}

TEST_F(search, a_rule_without_an_advisory_does_not_end_the_search) {
  constexpr consult::rule rules[] = {{"Missing", {consult::present("alpha")}},
                                     {"Second", {consult::present("alpha")}}};
  consult::program_profile p = fixture::profile;
  p.rules = rules;
  dev.push_keys("y");
  EXPECT_EQ(consult::run_consultation(s, p), 1u);
  EXPECT_EQ(advisory_row(screen.view(), 0), "   SECOND heading");
}

}  // namespace
