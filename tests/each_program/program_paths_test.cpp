// A program's tables through the shell, whatever the program: built once for each program on
// the list, which the build names (CONSULT_PROGRAM), with the keys of its introduction pages as
// its manual page tells them (CONSULT_MANUAL_INTRODUCTION, from programs/<name>/<name>_manual.txt).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "program_under_test.hpp"

namespace {

using each_program::profile;

TEST(EACH_PROGRAM_SUITE(paths), every_yes_no_sequence_ends_asking_nothing_twice) {
  const std::size_t paths =
      consult::walk_answer_paths(profile, [&](const consult::consultation_record& r) {
        SCOPED_TRACE(r.keys);
        ASSERT_TRUE(r.complete);
        ASSERT_FALSE(r.questions.empty());
        // Answers are remembered: with y and n alone no finding is asked twice.
        const std::set<std::string_view> distinct(r.questions.begin(), r.questions.end());
        EXPECT_EQ(distinct.size(), r.questions.size());
        EXPECT_EQ(r.questions[0], profile.rules[0].conditions()[0].finding_key);
        if (r.rule) {
          EXPECT_EQ(r.conclusion, profile.rules[*r.rule].conclusion_key);
        } else {
          EXPECT_EQ(r.conclusion, consult::fallback_apology_case);
        }
      });
  EXPECT_GT(paths, 0u);
}

// The manual page is made from the program's manual facts, not from its profile: the two must
// tell the same introduction.
TEST(EACH_PROGRAM_SUITE(paths), the_manual_page_tells_the_keys_of_each_introduction_page) {
  std::vector<std::string> in_profile;
  for (const consult::introduction_page& page : profile.introduction)
    in_profile.push_back(page.policy == consult::key_policy::space_continues ? "space" : "any");
  std::vector<std::string> in_manual;
  std::istringstream words{std::string(CONSULT_MANUAL_INTRODUCTION)};
  for (std::string word; words >> word;)
    in_manual.push_back(word);
  EXPECT_EQ(in_manual, in_profile)
      << "introduction= in programs/" CONSULT_PROGRAM "/" CONSULT_PROGRAM "_manual.txt";
}

}  // namespace
