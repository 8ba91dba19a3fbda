// The questions that redeye_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "redeye_profile.hpp"

namespace {

using asked = std::vector<std::string_view>;

// The outcome of one walked path: the answer given to each finding it asked about.
std::map<std::string_view, char> answers_of(const consult::consultation_record& r) {
  std::map<std::string_view, char> given;
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    given[r.questions[i]] = r.keys[i];
  return given;
}

TEST(redeye_rules, every_yes_no_sequence) {
  std::set<std::size_t> rules;
  consult::walk_answer_paths(redeye_profile, [&](const consult::consultation_record& r) {
    SCOPED_TRACE(r.keys);
    ASSERT_TRUE(r.complete);
    if (r.rule)
      rules.insert(*r.rule);
    // Answers are remembered: no finding is asked twice with y and n answers.
    const std::set<std::string_view> distinct(r.questions.begin(), r.questions.end());
    EXPECT_EQ(distinct.size(), r.questions.size());
    ASSERT_FALSE(r.questions.empty());
    EXPECT_EQ(r.questions[0], "pupil_mid");

    // Consequences of the order of the rules that the program's behaviour rests on.
    const auto given = answers_of(r);
    const auto answered = [&](std::string_view key, char answer) {
      const auto it = given.find(key);
      return it != given.end() && it->second == answer;
    };
    EXPECT_EQ(r.conclusion == "Nag", answered("pupil_mid", 'y') && answered("iop_elev", 'y'));
    if (given.contains("cts")) {
      EXPECT_TRUE(answered("disch_mucous", 'y') && answered("evert_pap", 'y') &&
                  answered("itch", 'y'));
      EXPECT_EQ(r.conclusion, answered("cts", 'y') ? "GPC" : "Vernal");
    }
    // A muco-purulent discharge decides among the rules that name it.
    if (answered("disch_mp", 'y')) {
      ASSERT_TRUE(r.rule);
      const auto conditions = redeye_rules[*r.rule].conditions();
      EXPECT_TRUE(
          std::any_of(conditions.begin(), conditions.end(),
                      [](const consult::condition& c) { return c.finding_key == "disch_mp"; }))
          << r.conclusion;
    }
    if (!r.rule) {
      EXPECT_FALSE(answered("pupil_normal", 'y') && answered("itch", 'y'));
    }
  });
  // Where rules share a conclusion, each of them still wins on some answers.
  EXPECT_EQ(rules.size(), std::size(redeye_rules));
}

TEST(redeye_rules, keys_that_are_no_answer_are_asked_again) {
  for (char key : {'x', 'Y', 'N', ' ', '\r', '\x1b', '\0'}) {
    SCOPED_TRACE(int{key});
    const std::string other(1, key);
    // The first question again at once (by the second rule), then "iop_elev": "Nag" by the
    // second rule, without trying the first again or asking "inj_circum".
    {
      const consult::consultation_record r = consult::replay(redeye_profile, other + "yy");
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.questions, (asked{"pupil_mid", "pupil_mid", "iop_elev"}));
      EXPECT_EQ(r.conclusion, "Nag");
    }
    // A second such key goes on to "pupil_miotic"; "pupil_mid" is not asked again.
    {
      const consult::consultation_record r = consult::replay(redeye_profile, other + other + "nn");
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.questions, (asked{"pupil_mid", "pupil_mid", "pupil_miotic", "pupil_normal"}));
      EXPECT_FALSE(r.rule);
    }
  }
}

}  // namespace
