// The reviewers' reports over small tables whose answers are known.
#include "path_report.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "fixture_tables.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A table with a rule that contradicts itself, one that never wins, a question never asked and
// two advisories that open alike.
constexpr consult::question_row flawed_questions[] = {
    {"alpha", " Alpha (y/n) ?"}, {"beta", " Beta (y/n) ?"}, {"gamma", " Gamma (y/n) ?"}};
constexpr consult::rule flawed_rules[] = {
    {"Broad", {consult::present("alpha")}},
    {"Narrow", {consult::present("alpha"), consult::present("beta")}},
    {"Odd", {consult::present("gamma"), consult::absent("gamma")}},
};
constexpr std::string_view same_one[] = {"   SAME heading", " one"};
constexpr std::string_view same_two[] = {"   SAME heading", " two"};
constexpr consult::advisory flawed_advisories[] = {
    {"Broad", same_one}, {"Narrow", same_two}, {"Odd", fixture::second_text}};

consult::program_profile flawed() {
  consult::program_profile p = fixture::profile;
  p.questions = flawed_questions;
  p.rules = flawed_rules;
  p.advisories = flawed_advisories;
  return p;
}

template <typename F>
std::string text_of(F print) {
  std::ostringstream out;
  print(out);
  return out.str();
}

TEST(path_report, counts_agree_with_the_walk) {
  const std::string counts =
      text_of([](std::ostream& o) { consult_paths::print_counts(o, fixture::profile); });
  EXPECT_EQ(counts, "Counts:\n"
                    "  answer sequences: 6\n"
                    "  ending in the fallback apology: 2\n"
                    "  fewest questions: 2\n"
                    "  most questions: 3\n");
}

TEST(path_report, tree_shows_questions_answers_and_leaves) {
  const std::string tree =
      text_of([](std::ostream& o) { consult_paths::print_tree(o, fixture::profile); });
  EXPECT_THAT(tree, HasSubstr("  alpha: Is alpha seen (y/n) ?\n"
                              "    y beta: Is beta seen (y/n) ?\n"
                              "      y => First (rule 1): FIRST heading\n"
                              "      n gamma: Is gamma seen (y/n) ?\n"
                              "        y => Alias (rule 4): ALIAS heading\n"
                              "        n => Second (rule 2): SECOND heading\n"));
  EXPECT_THAT(tree, HasSubstr("      n => fallback apology: Sorry, no conclusion.\n"));
}

TEST(path_report, shortest_sequence_per_conclusion) {
  const std::string s =
      text_of([](std::ostream& o) { consult_paths::print_shortest(o, fixture::profile); });
  EXPECT_THAT(s, HasSubstr("  First (rule 1), 2 questions: alpha yes, beta yes\n"));
  EXPECT_THAT(s, HasSubstr("  Paged (rule 3), 3 questions: alpha no, beta yes, gamma yes\n"));
  EXPECT_THAT(s, HasSubstr("  fallback apology, 2 questions: alpha no, beta no\n"));
}

TEST(path_report, warnings_name_each_kind_or_say_none) {
  // In the fixture, "alias" records under "alpha", which every sequence asks first.
  const std::string sound =
      text_of([](std::ostream& o) { consult_paths::print_warnings(o, fixture::profile); });
  EXPECT_EQ(sound, "Warnings for reviewers:\n"
                   "  rules that can never hold: none\n"
                   "  rules that never win: none\n"
                   "  questions that no sequence asks:\n"
                   "    \"alias\"\n"
                   "  conclusions whose advisories share a first line: none\n");
  const consult::program_profile p = flawed();
  const std::string w = text_of([&](std::ostream& o) { consult_paths::print_warnings(o, p); });
  EXPECT_THAT(w, HasSubstr("  rules that can never hold:\n    rule 3 \"Odd\""));
  EXPECT_THAT(w, HasSubstr("  rules that never win:\n    rule 2 \"Narrow\""));
  EXPECT_THAT(w, HasSubstr("  questions that no sequence asks:\n    \"beta\"\n"));
  EXPECT_THAT(w, HasSubstr("\"Broad\" (rule 1), \"Narrow\" (rule 2): \"SAME heading\""));
}

TEST(path_report, explain_tells_why_earlier_rules_failed) {
  std::ostringstream out;
  EXPECT_TRUE(consult_paths::explain(out, fixture::profile, "nyy"));
  const std::string e = out.str();
  EXPECT_THAT(e, HasSubstr("  1. alpha: Is alpha seen (y/n) ?  n\n"
                           "  2. beta: Is beta seen (y/n) ?  y\n"
                           "  3. gamma: Is gamma seen (y/n) ?  y\n"));
  EXPECT_THAT(e, HasSubstr("Conclusion: Paged (rule 3): PAGED heading\n"));
  EXPECT_THAT(e, HasSubstr("  rule 1 \"First\": present \"alpha\" failed, answered n\n"
                           "  rule 2 \"Second\": present \"alpha\" failed, answered n\n"));
  EXPECT_THAT(e, Not(HasSubstr("rule 4")));
}

TEST(path_report, explain_with_keys_that_are_no_answer_and_keys_that_run_out) {
  std::ostringstream out;
  EXPECT_TRUE(consult_paths::explain(out, fixture::profile, "Xyn"));
  EXPECT_THAT(out.str(), HasSubstr("  1. alpha: Is alpha seen (y/n) ?  'X' (no answer)\n"));
  EXPECT_THAT(out.str(), HasSubstr("rule 1 \"First\": present \"alpha\" failed, answered 'X'"));
  EXPECT_THAT(out.str(), HasSubstr("Conclusion: Second (rule 2)"));
  std::ostringstream short_out;
  EXPECT_FALSE(consult_paths::explain(short_out, fixture::profile, "y"));
  EXPECT_THAT(short_out.str(), HasSubstr("The answers end before the consultation does"));
}

TEST(path_report, dot_has_a_node_per_question_and_leaf) {
  const std::string dot =
      text_of([](std::ostream& o) { consult_paths::write_dot(o, fixture::profile); });
  EXPECT_THAT(dot, HasSubstr("digraph \"fixture_consult\" {\n"));
  EXPECT_THAT(dot, HasSubstr("  n0 [shape=box, label=\"alpha\"];\n"));
  EXPECT_THAT(dot, HasSubstr("label=\"First\\nrule 1\"];\n"));
  EXPECT_THAT(dot, HasSubstr("[shape=ellipse, style=dashed, label=\"fallback apology\"];"));
  // Six leaves and five questions: eleven nodes, ten edges.
  std::size_t edges = 0;
  for (std::size_t at = dot.find(" -> "); at != std::string::npos; at = dot.find(" -> ", at + 1))
    ++edges;
  EXPECT_EQ(edges, 10u);
}

}  // namespace
