// The questions that vision_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(vision_rules, answers_give_these_questions_and_conclusions) {
  struct path_case {
    std::string_view keys;
    asked questions;
    std::string_view conclusion;  // empty: the fallback apology
  };
  const path_case cases[] = {
      {"nn", {"lateral_unilateral", "lateral_bilateral"}, ""},
      {"yyyyyyy",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present",
        "visual_field_central_defect", "color_vis_rg_defect", "onh_hemorrhages"},
       "Optic Neuritis"},
      {"yyyyyyn",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present",
        "visual_field_central_defect", "color_vis_rg_defect", "onh_hemorrhages"},
       "Retrobulbar Optic Neuritis"},
      {"ynnnnnnn",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "visual_field_central_defect",
        "visual_field_temporal_defect", "corneal_distortion", "macular_pigment",
        "len_opacity_in_visual_axis"},
       "On chias"},
      {"nynnnn",
       {"lateral_unilateral", "lateral_bilateral", "color_vis_rg_defect", "macular_pigment",
        "len_opacity_in_visual_axis", "corneal_distortion"},
       "ON ChiasB"},
      {"yynn",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "visual_field_central_defect"},
       "ON Chiasmal Other"},
      {"yynyy",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "visual_field_central_defect",
        "color_vis_rg_defect"},
       "Optic Nerve or Chiasmal Lesion"},
      {"ynyy",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present"},
       "op_neuritis"},
      {"yyyny",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present", "blind"},
       "CRAO"},
      // Pain present: position 3 takes the case before "blind" is asked.
      {"yyyyn",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present",
        "visual_field_central_defect"},
       "op_neuritis"},
      {"ynnyyy",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "visual_field_central_defect",
        "amsler_grid_distortion", "macula_wet"},
       "Serous Leak In The Macula"},
      {"ynynny",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "pain_present",
        "visual_field_central_defect", "amsler_grid_distortion"},
       "Serous Leak"},
      {"nyynyy",
       {"lateral_unilateral", "lateral_bilateral", "color_vis_rg_defect",
        "visual_field_central_defect", "macular_pigment", "photophobia_present"},
       "Cone Dystrophy"},
      {"nyynyn",
       {"lateral_unilateral", "lateral_bilateral", "color_vis_rg_defect",
        "visual_field_central_defect", "macular_pigment", "photophobia_present"},
       "Macular Changes,Possible Degeneration"},
      {"nyyyy",
       {"lateral_unilateral", "lateral_bilateral", "color_vis_rg_defect",
        "visual_field_central_defect", "onh_pale"},
       "Optic Nerve Involvement"},
      // The longest consultation with y and n only: ten questions.
      {"ynnyynnnny",
       {"lateral_unilateral", "pupil_afferent", "onset_sudden", "visual_field_central_defect",
        "amsler_grid_distortion", "macula_wet", "visual_field_temporal_defect",
        "corneal_distortion", "macular_pigment", "len_opacity_in_visual_axis"},
       "Cataract"},
  };
  for (const path_case& c : cases) {
    const consult::consultation_record r = consult::replay(vision_profile, c.keys);
    EXPECT_TRUE(r.complete) << c.keys;
    EXPECT_EQ(r.questions, c.questions) << c.keys;
    EXPECT_EQ(r.conclusion, c.conclusion) << c.keys;
    EXPECT_EQ(r.keys, c.keys) << c.keys << ": every key was used by a question";
  }
}

TEST(vision_rules, keys_other_than_y_and_n_store_nothing) {
  // Never answered: "lateral_unilateral" is asked by each of rules 1 to 13, then
  // "lateral_bilateral" by each of rules 14 to 19, and the apology follows.
  const std::string no_answers = std::string("YN \r\x1b") + '\0' + "xq0?;YN \r\x1bxq0";
  ASSERT_EQ(no_answers.size(), 19u);
  const consult::consultation_record never = consult::replay(vision_profile, no_answers);
  EXPECT_TRUE(never.complete);
  EXPECT_EQ(never.conclusion, "");
  asked expected(13, "lateral_unilateral");
  expected.insert(expected.end(), 6, "lateral_bilateral");
  EXPECT_EQ(never.questions, expected);
  EXPECT_EQ(never.keys, no_answers);

  // A first key that is no answer fails rule 1 at once; rule 2 asks again, and its six
  // conditions hold, so "onh_hemorrhages" is never asked.
  const consult::consultation_record late = consult::replay(vision_profile, "xyyyyyy");
  EXPECT_TRUE(late.complete);
  EXPECT_EQ(late.conclusion, "Retrobulbar Optic Neuritis");
  EXPECT_EQ(late.questions,
            (asked{"lateral_unilateral", "lateral_unilateral", "pupil_afferent", "onset_sudden",
                   "pain_present", "visual_field_central_defect", "color_vis_rg_defect"}));
}

TEST(vision_rules, every_yes_no_sequence) {
  std::map<std::string_view, std::set<std::size_t>> rules_per_conclusion;
  std::size_t apologies = 0;
  std::size_t most_questions = 0;
  const std::size_t paths =
      consult::walk_answer_paths(vision_profile, [&](const consult::consultation_record& r) {
        SCOPED_TRACE(r.keys);
        ASSERT_FALSE(r.questions.empty());
        most_questions = std::max(most_questions, r.questions.size());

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
        } else {
          ++apologies;
        }
      });
  EXPECT_GT(paths, 0u);
  EXPECT_EQ(apologies, 1u);
  EXPECT_EQ(most_questions, 10u);

  // Every advisory is reached, and by one rule only.
  for (const consult::advisory& a : vision_advisories) {
    const auto found = rules_per_conclusion.find(a.conclusion_key);
    ASSERT_NE(found, rules_per_conclusion.end()) << a.conclusion_key << " is never reached";
    EXPECT_EQ(found->second.size(), 1u) << a.conclusion_key;
  }
  EXPECT_EQ(rules_per_conclusion.size(), std::size(vision_advisories));
}

}  // namespace
