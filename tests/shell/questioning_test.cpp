// Finding tests: asking once, remembering y and n, the recorded key, keys that are no answer.
#include "consult/engine/questioning.hpp"

#include <gtest/gtest.h>

#include "consult/replay/scripted_device.hpp"
#include "fixture_tables.hpp"
#include "screen_rows.hpp"

namespace {

using consult::answer;

// Drives the question logic against a scripted keyboard and reads the result back from the screen
// model and the memory. Keys are pushed first, then `check` looks a finding up in the fixture's
// table, and the tests compare its result with the number of key reads, the echoed rows and the
// two answer sets. The members are built in the order written: the console needs the device, and
// the session needs both console and memory, so that order must stay. Each test starts with empty
// memory and a freshly opened window.
struct questioning : ::testing::Test {
  consult::scripted_device dev;
  consult::console screen{dev};
  consult::finding_memory memory;
  consult::session s{screen, memory};

  void SetUp() override { screen.open_window({1, 7, 7, "", 0, 0, 25, 80}); }
  bool check(std::string_view key) { return consult::check_finding(s, key, fixture::questions); }
  std::string row(int r) { return test_support::interior_row(screen.view(), r); }
};

TEST_F(questioning, record_answer_takes_only_lower_case_y_and_n) {
  struct key_case {
    std::uint8_t key;
    answer expected;
    bool positive, negative;
  };
  const key_case cases[] = {
      {'y', answer::yes, true, false},   {'n', answer::no, false, true},
      {'Y', answer::none, false, false}, {'N', answer::none, false, false},
      {' ', answer::none, false, false}, {13, answer::none, false, false},
      {27, answer::none, false, false},  {0, answer::none, false, false},
      {'1', answer::none, false, false},
  };
  for (const key_case& k : cases) {
    // A new memory for each case, because an answer already recorded for "alpha" would block the
    // next one.
    consult::finding_memory m;
    // `int{...}` makes a failure print the key's number; a `std::uint8_t` would be streamed as a
    // character, unreadable for 13, 27 or 0.
    EXPECT_EQ(consult::record_answer(m, "alpha", k.key), k.expected) << int{k.key};
    EXPECT_EQ(m.xpositive.contains("alpha"), k.positive) << int{k.key};
    EXPECT_EQ(m.xnegative.contains("alpha"), k.negative) << int{k.key};
  }
}

TEST_F(questioning, a_key_is_recorded_once_and_in_one_set_only) {
  consult::record_answer(memory, "alpha", 'y');
  consult::record_answer(memory, "alpha", 'n');
  consult::record_answer(memory, "alpha", 'y');
  EXPECT_EQ(memory.xpositive.size(), 1u);
  EXPECT_TRUE(memory.xnegative.empty());
  consult::record_answer(memory, "beta", 'n');
  // The 'n' for "beta" went to the other set, so "alpha" is still in front.
  EXPECT_EQ(memory.xpositive.keys().front(), "alpha");
  consult::record_answer(memory, "gamma", 'y');
  EXPECT_EQ(memory.xpositive.keys().front(), "gamma");  // new keys go to the front
  consult::forget_findings(memory);
  EXPECT_TRUE(memory.empty());
}

TEST_F(questioning, asks_once_then_answers_from_memory) {
  dev.push_keys("yn");
  EXPECT_TRUE(check("alpha"));
  EXPECT_TRUE(check("alpha"));
  EXPECT_FALSE(check("beta"));
  EXPECT_FALSE(check("beta"));
  EXPECT_EQ(dev.reads().size(), 2u);
  EXPECT_EQ(row(0), " Is alpha seen (y/n) ?y");
  EXPECT_EQ(row(1), " Is beta seen (y/n) ?n");
  // Each finished question moves to a new line: two questions from screen row 1 leave the cursor
  // on row 3, at the first interior column.
  EXPECT_EQ(screen.cursor(), (consult::screen_position{3, 1}));
}

TEST_F(questioning, a_key_that_is_no_answer_is_echoed_and_forgotten) {
  dev.push_keys("Y\r");
  // Pushed on its own because a string literal read as a C string ends at its first 0.
  dev.push_key(0);
  dev.push_keys("y");
  EXPECT_FALSE(check("alpha"));
  EXPECT_FALSE(check("alpha"));  // Enter: nothing visible is echoed
  EXPECT_FALSE(check("alpha"));  // a function key's 0 shows as a blank
  EXPECT_TRUE(check("alpha"));
  EXPECT_EQ(dev.reads().size(), 4u);
  EXPECT_EQ(row(0), " Is alpha seen (y/n) ?Y");
  EXPECT_EQ(row(1), " Is alpha seen (y/n) ?");
  // The row helper drops only trailing blanks, so a raw 0 byte left on the screen would make this
  // comparison fail.
  EXPECT_EQ(row(2), " Is alpha seen (y/n) ?");
  EXPECT_EQ(row(3), " Is alpha seen (y/n) ?y");
}

TEST_F(questioning, the_prompt_waits_for_its_key_right_after_its_last_character) {
  dev.push_keys("n");
  check("gamma");
  ASSERT_EQ(dev.reads().size(), 1u);
  // The prompt has 22 characters and starts at column 1, so the cursor waits at column 23.
  EXPECT_EQ(dev.reads()[0].cursor, (consult::screen_position{1, 23}));
}

TEST_F(questioning, an_answer_is_remembered_under_the_recorded_key) {
  dev.push_keys("y");
  EXPECT_TRUE(check("alias"));  // asks its own question, remembered as "alpha"
  EXPECT_TRUE(memory.xpositive.contains("alpha"));
  EXPECT_FALSE(memory.xpositive.contains("alias"));
  EXPECT_TRUE(check("alpha"));  // found directly, without a question
  EXPECT_TRUE(check("alias"));  // found through the row, without a question
  EXPECT_EQ(dev.reads().size(), 1u);
}

TEST_F(questioning, an_answer_to_the_recorded_key_serves_the_row_that_records_there) {
  dev.push_keys("n");
  EXPECT_FALSE(check("alpha"));
  EXPECT_FALSE(check("alias"));
  EXPECT_EQ(dev.reads().size(), 1u);
}

TEST_F(questioning, a_finding_without_a_row_does_not_hold_and_asks_nothing) {
  EXPECT_FALSE(check("no_such_finding"));
  EXPECT_TRUE(dev.reads().empty());
  EXPECT_TRUE(memory.empty());
}

TEST_F(questioning, a_prompt_with_a_line_feed_takes_two_lines) {
  constexpr consult::question_row two_lines("two", " first line\n second line ?");
  dev.push_keys("y");
  // Asks the row directly, so it needs no place in the fixture's table.
  EXPECT_TRUE(consult::ask_finding(s, two_lines));
  EXPECT_EQ(row(0), " first line");
  EXPECT_EQ(row(1), " second line ?y");
}

}  // namespace
