// The questions that redeye_consult puts and the conclusions it reaches, over its real tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "answer_sequence.hpp"
#include "consult/replay/answer_paths.hpp"
#include "redeye_profile.hpp"

namespace {

using asked = std::vector<std::string_view>;

// An answer sequence written as "pupil_mid yes, inj_circum no, ...", where "N5" stands for the
// five answers that open every normal-pupil consultation past the iritis rules.
test_support::answer_sequence parse_answers(std::string_view text) {
  constexpr std::string_view n5 =
      "pupil_mid no, pupil_miotic no, pupil_normal yes, inj_circum no, cells no";
  std::string expanded(text);
  if (expanded.starts_with("N5"))
    expanded.replace(0, 2, n5);
  return test_support::parse_answers(expanded, redeye_questions);
}

struct path_case {
  std::optional<std::size_t> rule;  // from 1, as the rules are numbered; none for the apology
  std::string_view conclusion;      // empty for the apology
  std::size_t questions;
  std::string_view answers;
};

void expect_path(const path_case& c) {
  const test_support::answer_sequence a = parse_answers(c.answers);
  ASSERT_EQ(a.questions.size(), c.questions);
  const consult::consultation_record r = consult::replay(redeye_profile, a.keys);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.questions, a.questions);
  EXPECT_EQ(r.keys, a.keys);
  EXPECT_EQ(r.conclusion, c.conclusion);
  if (c.rule) {
    ASSERT_TRUE(r.rule);
    EXPECT_EQ(*r.rule + 1, *c.rule);
  } else {
    EXPECT_FALSE(r.rule);
  }
}

TEST(redeye_rules, shortest_answer_sequence_of_each_rule) {
  const path_case cases[] = {
      {1, "Nag", 3, "pupil_mid yes, inj_circum yes, iop_elev yes"},
      {2, "Nag", 3, "pupil_mid yes, inj_circum no, iop_elev yes"},
      {3, "Iritis", 4, "pupil_mid no, pupil_miotic yes, inj_circum yes, cells yes"},
      {4, "Iritis", 4, "pupil_mid no, pupil_miotic yes, inj_circum yes, cells no"},
      {5, "Iritis", 4, "pupil_mid no, pupil_miotic yes, inj_circum no, cells yes"},
      {6, "Iritis", 5,
       "pupil_mid no, pupil_miotic no, pupil_normal yes, inj_circum yes, cells yes"},
      {7, "Iritis", 5, "pupil_mid no, pupil_miotic no, pupil_normal yes, inj_circum no, cells yes"},
      {8, "Gono", 8, "N5, purulent yes, lymph yes, membrane yes"},
      {9, "Gono", 8, "N5, purulent yes, lymph yes, membrane no"},
      {10, "Pneu_weeks", 9, "N5, purulent no, disch_mp yes, petechiae yes, membrane yes"},
      {11, "Pneu_weeks", 9, "N5, purulent no, disch_mp yes, petechiae no, membrane yes"},
      {12, "Chlamydia", 11,
       "N5, purulent no, disch_mp yes, petechiae no, membrane no, follicles yes, lymph yes"},
      {13, "Bact", 10, "N5, purulent no, disch_mp yes, petechiae no, membrane no, follicles no"},
      {14, "GPC", 11,
       "N5, purulent no, disch_mp no, disch_mucous yes, evert_pap yes, itch yes, cts yes"},
      {15, "Vernal", 11,
       "N5, purulent no, disch_mp no, disch_mucous yes, evert_pap yes, itch yes, cts no"},
      {16, "Allergic", 9, "N5, purulent no, disch_mp no, disch_mucous no, itch yes"},
      {17, "Herpes_s", 12,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph yes, "
       "hypoesth yes"},
      {18, "Adenoviral", 14,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph yes, "
       "hypoesth no, follicles yes, subepi yes"},
      {19, "Herpes_s", 12,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph no, "
       "hypoesth yes"},
      {20, "Toxic", 13,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph no, "
       "hypoesth no, spk yes"},
      {21, "SLK", 14,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph no, "
       "hypoesth no, spk no, suplimbus yes"},
      {22, "Viral", 11,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water no, subepi yes"},
      {23, "Episcleritis", 13,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water no, subepi no, "
       "inj_local yes, pain yes"},
      {24, "Morax", 13,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water no, subepi no, "
       "inj_local no, angular yes"},
      {std::nullopt, "", 3, "pupil_mid no, pupil_miotic no, pupil_normal no"},
  };
  for (const path_case& c : cases) {
    SCOPED_TRACE(c.answers);
    expect_path(c);
  }
}

TEST(redeye_rules, further_answer_sequences) {
  const path_case cases[] = {
      // "inj_circum" is known from rule 1 and not asked again by rule 3.
      {4, "Iritis", 5, "pupil_mid yes, inj_circum yes, iop_elev no, pupil_miotic yes, cells no"},
      {std::nullopt, "", 6,
       "pupil_mid yes, inj_circum no, iop_elev no, pupil_miotic yes, cells no, pupil_normal no"},
      // A normal pupil size is still asked about after a miotic pupil that gave no conclusion.
      {9, "Gono", 8,
       "pupil_mid no, pupil_miotic yes, inj_circum no, cells no, pupil_normal yes, "
       "purulent yes, lymph yes, membrane no"},
      // "lymph" is known as no from rule 9, so only rule 19 can give herpes.
      {19, "Herpes_s", 12,
       "N5, purulent yes, lymph no, disch_mp no, disch_mucous no, itch no, disch_water yes, "
       "hypoesth yes"},
      // Rule 14 fails on "evert_pap" before "itch", and "cts" is never asked.
      {16, "Allergic", 10,
       "N5, purulent no, disch_mp no, disch_mucous yes, evert_pap no, itch yes"},
      // Rule 18 fails on "follicles" before it would ask "subepi": rule 22 asks it first.
      {22, "Viral", 16,
       "N5, purulent no, disch_mp no, disch_mucous no, itch no, disch_water yes, lymph yes, "
       "hypoesth no, follicles no, spk no, suplimbus no, subepi yes"},
      // The longest consultations: 21 questions.
      {24, "Morax", 21,
       "pupil_mid yes, inj_circum yes, iop_elev no, pupil_miotic no, pupil_normal yes, "
       "cells no, purulent no, disch_mp no, disch_mucous yes, evert_pap yes, itch no, "
       "disch_water yes, lymph yes, hypoesth no, follicles yes, subepi no, spk no, "
       "suplimbus no, inj_local yes, pain no, angular yes"},
      {std::nullopt, "", 21,
       "pupil_mid yes, inj_circum yes, iop_elev no, pupil_miotic no, pupil_normal yes, "
       "cells no, purulent no, disch_mp no, disch_mucous yes, evert_pap yes, itch no, "
       "disch_water yes, lymph yes, hypoesth no, follicles yes, subepi no, spk no, "
       "suplimbus no, inj_local yes, pain no, angular no"},
  };
  for (const path_case& c : cases) {
    SCOPED_TRACE(c.answers);
    expect_path(c);
  }
}

TEST(redeye_rules, all_yes_and_all_no) {
  const consult::consultation_record yes = consult::replay(redeye_profile, std::string(30, 'y'));
  EXPECT_TRUE(yes.complete);
  EXPECT_EQ(yes.questions, (asked{"pupil_mid", "inj_circum", "iop_elev"}));
  ASSERT_TRUE(yes.rule);
  EXPECT_EQ(*yes.rule, 0u);
  EXPECT_EQ(yes.conclusion, "Nag");

  const consult::consultation_record no = consult::replay(redeye_profile, std::string(30, 'n'));
  EXPECT_TRUE(no.complete);
  EXPECT_EQ(no.questions, (asked{"pupil_mid", "pupil_miotic", "pupil_normal"}));
  EXPECT_FALSE(no.rule);
  EXPECT_EQ(no.conclusion, "");
}

// The outcome of one walked path: the answer given to each finding it asked about.
std::map<std::string_view, char> answers_of(const consult::consultation_record& r) {
  std::map<std::string_view, char> given;
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    given[r.questions[i]] = r.keys[i];
  return given;
}

TEST(redeye_rules, every_yes_no_sequence) {
  const std::vector<consult::consultation_record> paths = consult::all_answer_paths(redeye_profile);
  EXPECT_EQ(paths.size(), 1007u);

  std::size_t apologies = 0;
  std::size_t fewest = 100;
  std::size_t most = 0;
  std::set<std::string_view> conclusions;
  std::set<std::size_t> rules;
  std::set<std::string> sequences;
  for (const consult::consultation_record& r : paths) {
    SCOPED_TRACE(r.keys);
    ASSERT_TRUE(r.complete);
    sequences.insert(r.keys);
    fewest = std::min(fewest, r.questions.size());
    most = std::max(most, r.questions.size());
    if (r.rule) {
      rules.insert(*r.rule);
      conclusions.insert(r.conclusion);
    } else {
      ++apologies;
    }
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
    if (answered("disch_mp", 'y')) {
      ASSERT_TRUE(r.rule);
      EXPECT_GE(*r.rule, 9u);
      EXPECT_LE(*r.rule, 12u);
    }
    if (!r.rule) {
      EXPECT_FALSE(answered("pupil_normal", 'y') && answered("itch", 'y'));
    }
  }
  EXPECT_EQ(sequences.size(), paths.size());
  EXPECT_EQ(apologies, 221u);
  EXPECT_EQ(fewest, 3u);
  EXPECT_EQ(most, 21u);
  EXPECT_EQ(rules.size(), std::size(redeye_rules));
  std::set<std::string_view> keys;
  for (const consult::advisory& a : redeye_advisories)
    keys.insert(a.conclusion_key);
  EXPECT_EQ(conclusions, keys);
  EXPECT_EQ(keys.size(), 16u);
}

TEST(redeye_rules, keys_that_are_no_answer_are_asked_again) {
  for (char key : {'x', 'Y', 'N', ' ', '\r', '\x1b', '\0'}) {
    SCOPED_TRACE(int{key});
    const std::string other(1, key);
    // The first question again at once (rule 2), then "iop_elev": "Nag" by rule 2, without
    // trying rule 1 again or asking "inj_circum".
    {
      const consult::consultation_record r = consult::replay(redeye_profile, other + "yy");
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.questions, (asked{"pupil_mid", "pupil_mid", "iop_elev"}));
      ASSERT_TRUE(r.rule);
      EXPECT_EQ(*r.rule, 1u);
      EXPECT_EQ(r.conclusion, "Nag");
    }
    // A second such key goes on to "pupil_miotic"; "pupil_mid" is not asked again.
    {
      const consult::consultation_record r = consult::replay(redeye_profile, other + other + "nn");
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.questions, (asked{"pupil_mid", "pupil_mid", "pupil_miotic", "pupil_normal"}));
      EXPECT_FALSE(r.rule);
    }
    // "pupil_normal" is put once for each of the 19 rules that begin with it.
    {
      const consult::consultation_record r =
          consult::replay(redeye_profile, "nn" + std::string(19, key));
      EXPECT_TRUE(r.complete);
      asked expected{"pupil_mid", "pupil_miotic"};
      expected.insert(expected.end(), 19, "pupil_normal");
      EXPECT_EQ(r.questions, expected);
      EXPECT_FALSE(r.rule);
    }
  }
}

}  // namespace
