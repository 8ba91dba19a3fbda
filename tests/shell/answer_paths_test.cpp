// Replays and the walk over every y/n answer sequence, on the fixture tables.
#include "consult/replay/answer_paths.hpp"

#include <gtest/gtest.h>

#include <set>

#include "fixture_tables.hpp"

namespace {

using questions = std::vector<std::string_view>;

TEST(answer_paths, replay_records_questions_and_conclusion) {
  struct replay_case {
    std::string keys;
    questions asked;
    std::string_view conclusion;
    bool complete;
  };
  const replay_case cases[] = {
      {"yy", {"alpha", "beta"}, "First", true},
      {"ynn", {"alpha", "beta", "gamma"}, "Second", true},
      {"nyy", {"alpha", "beta", "gamma"}, "Paged", true},  // the page break is answered too
      {"nn", {"alpha", "beta"}, "", true},
      {"Yyn", {"alpha", "alpha", "gamma"}, "Second", true},
      {"y", {"alpha", "beta"}, "", false},  // the keys ran out at the second question
      {"yyextra", {"alpha", "beta"}, "First", true},
  };
  for (const replay_case& c : cases) {
    const consult::consultation_record r = consult::replay(fixture::profile, c.keys);
    EXPECT_EQ(r.questions, c.asked) << c.keys;
    EXPECT_EQ(r.conclusion, c.conclusion) << c.keys;
    EXPECT_EQ(r.complete, c.complete) << c.keys;
  }
  EXPECT_EQ(consult::replay(fixture::profile, "nyy").rule, 2u);
  EXPECT_EQ(consult::replay(fixture::profile, "nn").rule, std::nullopt);
}

TEST(answer_paths, walk_visits_each_distinct_sequence_once) {
  const auto paths = consult::all_answer_paths(fixture::profile);
  std::set<std::string> sequences;
  for (const auto& p : paths) {
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.keys.size(), p.questions.size());
    EXPECT_TRUE(sequences.insert(p.keys).second) << p.keys;
    EXPECT_EQ(p.keys.find_first_not_of("yn"), std::string::npos) << p.keys;
  }
  // alpha y: beta y -> First; beta n: gamma n -> Second, gamma y -> Alias (via alpha).
  // alpha n: beta y: gamma y -> Paged, gamma n -> apology; beta n -> apology.
  const std::set<std::string> expected{"yy", "ynn", "yny", "nyy", "nyn", "nn"};
  EXPECT_EQ(sequences, expected);
  EXPECT_EQ(consult::walk_answer_paths(fixture::profile, [](const auto&) {}), 6u);
}

}  // namespace
