// The questions that pupil_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "pupil_profile.hpp"

namespace {

using asked = std::vector<std::string_view>;

// The answer given to the first question about `finding`, or 0 when it was never asked.
char answer_to(const consult::consultation_record& r, std::string_view finding) {
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    if (r.questions[i] == finding)
      return r.keys[i];
  return 0;
}

// Where in the question order `finding` was first asked, or the number of questions.
std::size_t asked_at(const consult::consultation_record& r, std::string_view finding) {
  return static_cast<std::size_t>(std::find(r.questions.begin(), r.questions.end(), finding) -
                                  r.questions.begin());
}

// The side and size of the rule a consultation ended in, its first two conditions.
void expect_ended_in(const consult::consultation_record& r, std::string_view side,
                     std::string_view size) {
  ASSERT_TRUE(r.rule) << "no conclusion";
  const auto conditions = pupil_rules[*r.rule].conditions();
  ASSERT_GE(conditions.size(), 2u);
  EXPECT_EQ(conditions[0].finding_key, side) << r.conclusion;
  EXPECT_EQ(conditions[1].finding_key, size) << r.conclusion;
}

// Each side and pupil size ends in a catch-all rule, so a y to both keeps the consultation
// within the rules of that side and size.
void expect_group(const consult::consultation_record& r) {
  SCOPED_TRACE(r.keys);
  ASSERT_FALSE(r.questions.empty());
  EXPECT_EQ(r.questions[0], "unilateral");
  const char one_side = answer_to(r, "unilateral");
  if (one_side == 'y' && answer_to(r, "miosis") == 'y') {
    expect_ended_in(r, "unilateral", "miosis");
    EXPECT_EQ(answer_to(r, "mydriasis"), 0);
  } else if (one_side == 'y' && answer_to(r, "mydriasis") == 'y') {
    expect_ended_in(r, "unilateral", "mydriasis");
  }
  const char both = answer_to(r, "bilateral");
  if (both == 'y' && answer_to(r, "miosisb") == 'y') {
    expect_ended_in(r, "bilateral", "miosisb");
    EXPECT_EQ(answer_to(r, "mydriasisb"), 0);
  } else if (both == 'y' && answer_to(r, "mydriasisb") == 'y') {
    expect_ended_in(r, "bilateral", "mydriasisb");
  }
  const bool no_rule_left =
      both == 'n' || (answer_to(r, "miosisb") == 'n' && answer_to(r, "mydriasisb") == 'n');
  EXPECT_EQ(r.conclusion.empty(), no_rule_left);
  if (r.conclusion == "III_N_D") {
    EXPECT_NE(answer_to(r, "pupil_fixed"), 'y');
  }
  // The 2% pilocarpine results are asked only once the test is known to have been done.
  for (std::string_view result : {"pilo2yes", "pilo2"})
    if (answer_to(r, result) != 0) {
      EXPECT_EQ(answer_to(r, "pilo2test"), 'y');
      EXPECT_LT(asked_at(r, "pilo2test"), asked_at(r, result));
    }
}

TEST(pupil_rules, every_yes_no_sequence) {
  consult::walk_answer_paths(pupil_profile, [&](const auto& r) {
    ASSERT_TRUE(r.complete);
    const std::set<std::string_view> distinct(r.questions.begin(), r.questions.end());
    EXPECT_EQ(distinct.size(), r.questions.size()) << "a finding was asked twice: " << r.keys;
    expect_group(r);
  });
}

// Keys other than y and n record nothing, so the next rule that needs the finding asks again.
TEST(pupil_rules, keys_that_are_no_answer_are_asked_again) {
  const asked horners_prefix{"unilateral", "miosis", "ptosis", "paredrine_test"};
  const asked dilated_fixed_prefix{"unilateral",     "miosis",          "mydriasis",
                                   "pupil_sluggish", "pupil_fixed",     "trauma",
                                   "head_trauma",    "poor_consensual", "ptosis"};
  auto then = [](asked prefix, std::initializer_list<std::string_view> more) {
    prefix.insert(prefix.end(), more);
    return prefix;
  };
  struct case_ {
    std::string keys;
    asked questions;
    std::string_view conclusion;
  };
  const case_ cases[] = {
      // The first Horner rule fails at paredrine1; the next asks it again, and the first is not
      // tried again.
      {"yyyyYn", then(horners_prefix, {"paredrine1", "paredrine1"}), "HornersI_II"},
      {"yyyyY\r", then(horners_prefix, {"paredrine1", "paredrine1"}), "HornersI_II"},
      {"yyyyNy", then(horners_prefix, {"paredrine1", "paredrine1"}), "Horners"},
      // The first 2% pilocarpine rule fails at pilo2test; the next two ask it again.
      {"ynynynnnnxxx", then(dilated_fixed_prefix, {"pilo2test", "pilo2test", "pilo2test"}),
       "UniDrug?"},
      {"ynynynnnnxn", then(dilated_fixed_prefix, {"pilo2test", "pilo2test"}), "UniDrug?"},
      {"ynynynnnnxyn", then(dilated_fixed_prefix, {"pilo2test", "pilo2test", "pilo2"}),
       "SubclinicD"},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.keys);
    const consult::consultation_record r = consult::replay(pupil_profile, c.keys);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.questions, c.questions);
    EXPECT_EQ(r.conclusion, c.conclusion);
    EXPECT_EQ(r.keys, c.keys);
  }
}

}  // namespace
