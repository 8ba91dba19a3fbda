// The questions that pupil_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "answer_sequence.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/scripted_device.hpp"
#include "pupil_profile.hpp"
#include "screen_rows.hpp"

namespace {

using asked = std::vector<std::string_view>;

// An answer sequence written as "unilateral yes, miosis no, ...".
test_support::answer_sequence parse_answers(std::string_view text) {
  return test_support::parse_answers(text, pupil_questions);
}

// The rows of a window's interior that hold anything, trailing blanks dropped, top to bottom.
std::vector<std::string> filled_rows(const consult::screen_image& s, consult::window_interior in) {
  std::vector<std::string> filled;
  for (int r = in.top; r < in.top + in.rows; ++r) {
    const std::string text = test_support::row_at(s, r, in.left, in.columns);
    if (!text.empty())
      filled.push_back(text);
  }
  return filled;
}

std::vector<std::string> filled_lines(consult::text_block block) {
  std::vector<std::string> filled;
  for (std::string_view line : block) {
    std::string text(line);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty())
      filled.push_back(text);
  }
  return filled;
}

struct shown {
  consult::scripted_device::snapshot at_prompt;  // the screen when the another-consult key is read
  std::size_t bells = 0;
};

// Runs the whole program: space at the introduction, `keys` at the questions, n at the
// another-consult prompt.
shown run_to_prompt(std::string_view keys) {
  consult::scripted_device dev(std::string(" ").append(keys).append("n"));
  consult::console screen(dev);
  EXPECT_EQ(consult::run_program(pupil_profile, screen), consult::program_end::after_consultations);
  EXPECT_EQ(dev.keys_left(), 0u);
  EXPECT_GE(dev.reads().size(), 2u);
  return {dev.reads().back(), dev.bell_count()};
}

// Checks that the screen at the another-consult prompt shows the advisory of `conclusion` (in
// the advisory window) or, for an empty key, the fallback apology (in the consult window).
void expect_shown(const shown& s, std::string_view conclusion) {
  std::vector<std::string> expected;
  std::vector<std::string> rows;
  if (conclusion.empty()) {
    expected = filled_lines(pupil_screens::fallback_apology);
    rows = filled_rows(s.at_prompt.picture, test_support::consult_interior);
    EXPECT_EQ(s.bells, 0u);
  } else {
    const consult::advisory* a = consult::find_advisory(pupil_advisories, conclusion);
    ASSERT_NE(a, nullptr) << conclusion;
    expected = filled_lines(a->pages()[0].lines);
    rows = filled_rows(s.at_prompt.picture, test_support::advisory_interior);
    EXPECT_EQ(s.bells, 1u);
  }
  expected.emplace_back(pupil_screens::another_consult.text);
  // The questions may still stand above the apology; the advisory window holds nothing else.
  if (conclusion.empty() && rows.size() > expected.size())
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(rows, expected);
}

struct sequence_case {
  std::string_view conclusion;  // empty: the fallback apology
  std::string_view answers;
};

void expect_sequences(const std::vector<sequence_case>& cases) {
  for (const sequence_case& c : cases) {
    SCOPED_TRACE(std::string(c.conclusion.empty() ? "fallback apology" : c.conclusion));
    const test_support::answer_sequence a = parse_answers(c.answers);
    const consult::consultation_record r = consult::replay(pupil_profile, a.keys);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.questions, a.questions);
    EXPECT_EQ(r.conclusion, c.conclusion);
    expect_shown(run_to_prompt(a.keys), c.conclusion);
  }
}

TEST(pupil_rules, shortest_answer_sequence_of_each_conclusion) {
  const std::string_view up_to_poor_consensual =
      "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
      "head_trauma no, poor_consensual no";
  const std::string uni_neuro =
      std::string(up_to_poor_consensual) + ", ptosis no, pilo2test yes, pilo2yes yes";
  const std::string uni_drug =
      std::string(up_to_poor_consensual) + ", ptosis no, pilo2test yes, pilo2yes no, pilo2 yes";
  const std::string uni_drug_unknown =
      std::string(up_to_poor_consensual) + ", ptosis no, pilo2test no";
  const std::string_view bilateral_dilated_fixed =
      "unilateral no, bilateral yes, miosisb no, mydriasisb yes, pupil_sluggish no, "
      "pupil_fixed yes";
  const std::string drug_l =
      std::string(bilateral_dilated_fixed) + ", pilo2test yes, pilo2yes no, pilo2 yes";
  expect_sequences({
      {"HornersIII", "unilateral yes, miosis yes, ptosis yes, paredrine_test yes, paredrine1 yes"},
      {"HornersI_II", "unilateral yes, miosis yes, ptosis yes, paredrine_test yes, paredrine1 no"},
      {"Horners", "unilateral yes, miosis yes, ptosis yes, paredrine_test no"},
      {"Iritis", "unilateral yes, miosis yes, ptosis no, pupil_fixed yes, redeye yes, pain yes"},
      {"Subclinic", "unilateral yes, miosis yes, ptosis no, pupil_fixed no"},
      {"Adies",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish yes, pilotest yes, pilo_12 yes"},
      {"Iridoplegia",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish yes, pilotest no, trauma yes"},
      {"Iridoplegia2",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma yes"},
      {"Hutch",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma yes"},
      {"Amaurotic",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma no, poor_consensual yes, blind yes"},
      {"III_N_A",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma no, poor_consensual no, ptosis yes, exo yes"},
      {"UniNeuro", uni_neuro},
      {"UniDrug", uni_drug},
      {"UniDrug?", uni_drug_unknown},
      {"III_N_D",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed no, ptosis yes, "
       "exo yes, normal_response yes"},
      {"SubclinicD",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed no, ptosis no"},
      {"MG", "unilateral yes, miosis no, mydriasis no, normal_size yes, afferent yes"},
      {"NAG",
       "unilateral yes, miosis no, mydriasis no, normal_size no, mid_dilated yes, pupil_fixed "
       "yes, iop_up yes"},
      {"AR", "unilateral no, bilateral yes, miosisb yes, l_n yes"},
      {"Drug", "unilateral no, bilateral yes, miosisb yes, l_n no, pupil_fixed yes"},
      {"Pontine",
       "unilateral no, bilateral yes, miosisb yes, l_n no, pupil_fixed no, pupil_sluggish yes"},
      {"SubclinicB",
       "unilateral no, bilateral yes, miosisb yes, l_n no, pupil_fixed no, pupil_sluggish no"},
      {"Midbrain", "unilateral no, bilateral yes, miosisb no, mydriasisb yes, pupil_sluggish yes"},
      {"NeuroDilated", std::string(bilateral_dilated_fixed) + ", pilo2test yes, pilo2yes yes"},
      {"DrugL", drug_l},
      {"MaybeNeuro", std::string(bilateral_dilated_fixed) + ", pilo2test no"},
      {"SubclinicBM",
       "unilateral no, bilateral yes, miosisb no, mydriasisb yes, pupil_sluggish no, "
       "pupil_fixed no"},
      {"", "unilateral no, bilateral no"},
  });
}

// Sequences where the order of the rules decides what is asked and which conclusion wins.
TEST(pupil_rules, rule_order_decides_questions_and_conclusion) {
  expect_sequences({
      // A yes to ptosis decides for Horner's before redness or pain is asked.
      {"Horners", "unilateral yes, miosis yes, ptosis yes, paredrine_test no"},
      // Eye trauma comes before head trauma.
      {"Iridoplegia2",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma yes"},
      // The weak pilocarpine test is asked before eye trauma in a sluggish pupil.
      {"Iridoplegia",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish yes, pilotest yes, pilo_12 no, "
       "trauma yes"},
      // The fixed-pupil palsy wins before the reacting one is considered.
      {"III_N_A",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma no, poor_consensual no, ptosis yes, exo yes"},
      // Both 2% pilocarpine answers no: the dilated group falls through to its catch-all.
      {"SubclinicD",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma no, poor_consensual no, ptosis no, pilo2test yes, pilo2yes no, pilo2 no"},
      // A mid-dilated fixed pupil with high pressure called mydriatic never reaches NAG.
      {"UniDrug?",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish no, pupil_fixed yes, trauma no, "
       "head_trauma no, poor_consensual no, ptosis no, pilo2test no"},
      // One-sided rules all fail: the search goes on to both pupils despite the yes.
      {"AR",
       "unilateral yes, miosis no, mydriasis no, normal_size no, mid_dilated no, bilateral yes, "
       "miosisb yes, l_n yes"},
      // Answers given on the one-sided side serve the bilateral rules.
      {"MaybeNeuro",
       "unilateral yes, miosis no, mydriasis no, normal_size no, mid_dilated yes, pupil_fixed "
       "yes, iop_up no, bilateral yes, miosisb no, mydriasisb yes, pupil_sluggish no, "
       "pilo2test no"},
      // The longest consultation.
      {"UniDrug",
       "unilateral yes, miosis no, mydriasis yes, pupil_sluggish yes, pilotest yes, pilo_12 no, "
       "trauma no, pupil_fixed yes, head_trauma no, poor_consensual yes, blind no, ptosis yes, "
       "exo no, pilo2test yes, pilo2yes no, pilo2 yes"},
  });
}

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

// Which rules a consultation can end in, from its answers about side and size.
void expect_group(const consult::consultation_record& r) {
  SCOPED_TRACE(r.keys);
  ASSERT_FALSE(r.questions.empty());
  EXPECT_EQ(r.questions[0], "unilateral");
  auto ended_in = [&](std::size_t first, std::size_t last) {
    EXPECT_TRUE(r.rule && *r.rule >= first && *r.rule <= last) << r.conclusion;
  };
  const char one_side = answer_to(r, "unilateral");
  if (one_side == 'y' && answer_to(r, "miosis") == 'y') {
    ended_in(0, 4);
    EXPECT_EQ(answer_to(r, "mydriasis"), 0);
  } else if (one_side == 'y' && answer_to(r, "mydriasis") == 'y') {
    ended_in(5, 15);
  }
  const char both = answer_to(r, "bilateral");
  if (both == 'y' && answer_to(r, "miosisb") == 'y') {
    ended_in(18, 21);
    EXPECT_EQ(answer_to(r, "mydriasisb"), 0);
  } else if (both == 'y' && answer_to(r, "mydriasisb") == 'y') {
    ended_in(22, 26);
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
  std::set<std::string_view> conclusions;
  std::size_t apologies = 0;
  std::size_t fewest = 100;
  std::size_t most = 0;
  consult::walk_answer_paths(pupil_profile, [&](const auto& r) {
    ASSERT_TRUE(r.complete);
    if (r.conclusion.empty())
      ++apologies;
    else
      conclusions.insert(r.conclusion);
    fewest = std::min(fewest, r.questions.size());
    most = std::max(most, r.questions.size());
    const std::set<std::string_view> distinct(r.questions.begin(), r.questions.end());
    EXPECT_EQ(distinct.size(), r.questions.size()) << "a finding was asked twice: " << r.keys;
    expect_group(r);
  });
  std::set<std::string_view> all;
  for (const consult::rule& rule : pupil_rules)
    all.insert(rule.conclusion_key);
  EXPECT_EQ(conclusions, all);
  EXPECT_EQ(apologies, 14u);
  EXPECT_EQ(fewest, 2u);
  EXPECT_EQ(most, 16u);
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
  // 18 one-sided rules and 9 bilateral ones, each asking its side again.
  std::string no_answers;
  asked every_side;
  for (int i = 0; i < 27; ++i) {
    no_answers += "YN\r\x1b \0x"[i % 7];
    every_side.push_back(i < 18 ? "unilateral" : "bilateral");
  }
  struct case_ {
    std::string keys;
    asked questions;
    std::string_view conclusion;
  };
  const case_ cases[] = {
      // Rule 1 fails at paredrine1; rule 2 asks it again, and rule 1 is not tried again.
      {"yyyyYn", then(horners_prefix, {"paredrine1", "paredrine1"}), "HornersI_II"},
      {"yyyyY\r", then(horners_prefix, {"paredrine1", "paredrine1"}), "HornersI_II"},
      {"yyyyNy", then(horners_prefix, {"paredrine1", "paredrine1"}), "Horners"},
      // Rule 12 fails at pilo2test; rules 13 and 14 ask it again.
      {"ynynynnnnxxx", then(dilated_fixed_prefix, {"pilo2test", "pilo2test", "pilo2test"}),
       "UniDrug?"},
      {"ynynynnnnxn", then(dilated_fixed_prefix, {"pilo2test", "pilo2test"}), "UniDrug?"},
      {"ynynynnnnxyn", then(dilated_fixed_prefix, {"pilo2test", "pilo2test", "pilo2"}),
       "SubclinicD"},
      {no_answers, every_side, ""},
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
