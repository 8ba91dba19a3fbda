// Replays and the walk over every y/n answer sequence, on the fixture tables.
#include "consult/replay/answer_paths.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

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

// The watcher a replay is given sees every event, the consultation's end included, in the order
// the search made them; a replay whose keys run out never ends its consultation.
TEST(answer_paths, replay_hands_every_event_to_its_watcher) {
  struct event_log final : consult::search_observer {
    void question_put(const consult::question_row& row) override {
      events += "put " + std::string(row.finding_key) + ";";
    }
    void question_answered(const consult::question_row&, std::uint8_t key) override {
      events += "key " + std::string(1, static_cast<char>(key)) + ";";
    }
    void rule_failed(std::size_t index, std::size_t condition) override {
      events += "failed " + std::to_string(index) + "/" + std::to_string(condition) + ";";
    }
    void rule_held(std::size_t index) override { events += "held " + std::to_string(index) + ";"; }
    void consultation_ended(const consult::finding_memory& memory) override {
      events += memory.empty() ? "ended;" : "ended with answers left;";
    }
    std::string events;
  };
  event_log complete;
  consult::replay(fixture::profile, "ynn", &complete);
  EXPECT_EQ(complete.events,
            "put alpha;key y;put beta;key n;failed 0/1;put gamma;key n;held 1;ended;");
  event_log cut_short;
  consult::replay(fixture::profile, "y", &cut_short);
  EXPECT_EQ(cut_short.events, "put alpha;key y;put beta;");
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

namespace {

// The example of a conclusion: the shortest sequence, then the fewest y answers, then the first
// in n-before-y order; never the walk's y-first order for its own sake.
TEST(answer_paths, the_example_sequence_is_shortest_then_fewest_y_then_n_first) {
  const auto record = [](std::string keys) {
    consult::consultation_record r;
    r.keys = std::move(keys);
    return r;
  };
  struct preference {
    const char* better;
    const char* worse;
  };
  const preference cases[] = {
      {"yy", "nnn"},   // shorter wins over fewer y
      {"nyn", "yyn"},  // as short, fewer y
      {"nny", "yyn"},  // as short, fewer y
      {"nyn", "ynn"},  // as short, as many y: n first
      {"nny", "nyn"},  // the later y
  };
  for (const preference& c : cases) {
    EXPECT_TRUE(consult::better_example(record(c.better), record(c.worse))) << c.better;
    EXPECT_FALSE(consult::better_example(record(c.worse), record(c.better))) << c.worse;
  }
  EXPECT_FALSE(consult::better_example(record("ny"), record("ny")));
  // In the fixture, the apology is reached by "nn" (2 questions) and "nyn" (3): the shorter.
  EXPECT_EQ(consult::shortest_answer_paths(fixture::profile).at("").keys, "nn");
}

}  // namespace
