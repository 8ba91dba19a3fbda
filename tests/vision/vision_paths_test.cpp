// The questions that vision_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "vision_profile.hpp"

namespace {

using asked = std::vector<std::string_view>;

// The answer given to the first question about `finding`, or 0 when it was never asked.
char answer_to(const consult::consultation_record& r, std::string_view finding) {
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    if (r.questions[i] == finding)
      return r.keys[i];
  return 0;
}

TEST(vision_rules, keys_other_than_y_and_n_store_nothing) {
  // A first key that is no answer fails the first rule at once; the second asks again, and its
  // six conditions hold, so "onh_hemorrhages" is never asked.
  const consult::consultation_record late = consult::replay(vision_profile, "xyyyyyy");
  EXPECT_TRUE(late.complete);
  EXPECT_EQ(late.conclusion, "Retrobulbar Optic Neuritis");
  EXPECT_EQ(late.questions,
            (asked{"lateral_unilateral", "lateral_unilateral", "pupil_afferent", "onset_sudden",
                   "pain_present", "visual_field_central_defect", "color_vis_rg_defect"}));
}

TEST(vision_rules, every_yes_no_sequence) {
  std::map<std::string_view, std::set<std::size_t>> rules_per_conclusion;
  const std::size_t paths =
      consult::walk_answer_paths(vision_profile, [&](const consult::consultation_record& r) {
        SCOPED_TRACE(r.keys);
        ASSERT_FALSE(r.questions.empty());

        // With y and n only, nothing is asked twice.
        const std::set<std::string_view> distinct(r.questions.begin(), r.questions.end());
        EXPECT_EQ(distinct.size(), r.questions.size());

        // The first question is always "lateral_unilateral"; after y the question for
        // "lateral_bilateral" never comes, after n it comes next.
        EXPECT_EQ(r.questions[0], "lateral_unilateral");
        if (r.keys[0] == 'y') {
          EXPECT_EQ(answer_to(r, "lateral_bilateral"), 0);
        } else {
          ASSERT_GE(r.questions.size(), 2u);
          EXPECT_EQ(r.questions[1], "lateral_bilateral");
        }

        const bool both_no =
            answer_to(r, "lateral_unilateral") == 'n' && answer_to(r, "lateral_bilateral") == 'n';
        EXPECT_EQ(!r.rule.has_value(), both_no);
        if (r.rule) {
          EXPECT_EQ(r.conclusion, vision_rules[*r.rule].conclusion_key);
          rules_per_conclusion[r.conclusion].insert(*r.rule);
        }
      });
  EXPECT_GT(paths, 0u);

  // Every advisory is reached, and by one rule only.
  for (const consult::advisory& a : vision_advisories) {
    const auto found = rules_per_conclusion.find(a.conclusion_key);
    ASSERT_NE(found, rules_per_conclusion.end()) << a.conclusion_key << " is never reached";
    EXPECT_EQ(found->second.size(), 1u) << a.conclusion_key;
  }
  EXPECT_EQ(rules_per_conclusion.size(), std::size(vision_advisories));
}

}  // namespace
