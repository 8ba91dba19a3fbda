// The reviewers' reports over small tables whose answers are known.
#include "path_report.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "dot_check.hpp"
#include "fixture_tables.hpp"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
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

TEST(path_report, summaries_come_from_the_first_line_with_text) {
  // Advisories that open with empty lines: the summary and the alike-opening check both look
  // past them.
  constexpr static std::string_view blank_first[] = {"", "   FIRST heading"};
  constexpr static std::string_view blank_second[] = {"", "  ", "   SECOND heading"};
  constexpr static consult::advisory blank_openings[] = {{"First", blank_first},
                                                         {"Second", blank_second},
                                                         fixture::advisories[2],
                                                         fixture::advisories[3]};
  consult::program_profile p = fixture::profile;
  p.advisories = blank_openings;
  const std::string tree = text_of([&](std::ostream& o) { consult_paths::print_tree(o, p); });
  EXPECT_THAT(tree, HasSubstr("=> First (rule 1): FIRST heading\n"));
  EXPECT_THAT(tree, HasSubstr("=> Second (rule 2): SECOND heading\n"));
  const std::string w = text_of([&](std::ostream& o) { consult_paths::print_warnings(o, p); });
  EXPECT_THAT(w, HasSubstr("conclusions whose advisories share a first line: none\n"));
}

std::string dot_of(const consult::program_profile& p, consult_paths::dot_form form) {
  return text_of([&](std::ostream& o) { consult_paths::write_dot(o, p, form); });
}

TEST(dot_diagram, both_forms_hold_every_path_with_one_y_and_one_n_per_question) {
  const auto paths = consult::all_answer_paths(fixture::profile);
  for (const auto form :
       {consult_paths::dot_form::decision_diagram, consult_paths::dot_form::full_tree}) {
    const std::string dot = dot_of(fixture::profile, form);
    const dot_check::dot_graph g = dot_check::parse(dot);
    EXPECT_THAT(g.errors, IsEmpty()) << dot;
    EXPECT_THAT(dot_check::paths_missing(g, paths), IsEmpty()) << dot;
    EXPECT_THAT(
        dot, HasSubstr("  n0 [shape=box, label=\"alpha\", tooltip=\"Is alpha seen (y/n) ?\"];\n"));
    if (form == consult_paths::dot_form::full_tree) {
      EXPECT_EQ(g.nodes.size(), 2 * paths.size() - 1);
    }
  }
  // Six paths, four conclusions and the apology: the apology's two leaves become one node.
  const dot_check::dot_graph shared =
      dot_check::parse(dot_of(fixture::profile, consult_paths::dot_form::decision_diagram));
  EXPECT_THAT(dot_check::repeated_nodes(shared), IsEmpty());
  EXPECT_EQ(shared.nodes.size(), 10u);
}

TEST(dot_diagram, the_check_rejects_broken_pictures) {
  const std::string head = "digraph \"x\" {\n  graph [rankdir=LR];\n";
  const std::string alpha = "  n0 [shape=box, label=\"alpha\"];\n";
  const std::string leaves = "  n1 [shape=ellipse, label=\"Alias\\nrule 4\"];\n"
                             "  n2 [shape=ellipse, style=dashed, label=\"fallback apology\"];\n";
  struct broken {
    const char* what;
    std::string dot;
    const char* error;
  };
  const broken cases[] = {
      {"an edge statement cut by the node written inside it",
       head + "  n0 -> n  n1 [shape=box, label=\"alpha\"];\n}\n", "neither node, edge"},
      {"two y edges",
       head + alpha + leaves + "  n0 -> n1 [label=\"y\"];\n  n0 -> n2 [label=\"y\"];\n}\n",
       "exactly one y and one n"},
      {"a question with one edge", head + alpha + leaves + "  n0 -> n1 [label=\"y\"];\n}\n",
       "exactly one y and one n"},
      {"a second root",
       head + alpha + leaves + "  n3 [shape=box, label=\"beta\"];\n" +
           "  n0 -> n1 [label=\"y\"];\n  n0 -> n2 [label=\"n\"];\n" +
           "  n3 -> n1 [label=\"y\"];\n  n3 -> n2 [label=\"n\"];\n}\n",
       "roots: 2"},
      {"an edge to an undeclared node",
       head + alpha + leaves + "  n0 -> n1 [label=\"y\"];\n  n0 -> n9 [label=\"n\"];\n}\n",
       "undeclared"},
      {"a conclusion with an edge out",
       head + alpha + leaves +
           "  n0 -> n1 [label=\"y\"];\n  n0 -> n2 [label=\"n\"];\n  n1 -> n2 [label=\"y\"];\n}\n",
       "conclusion with edges out"},
      {"no closing brace", head + alpha, "no closing brace"},
  };
  for (const broken& c : cases)
    EXPECT_THAT(dot_check::parse(c.dot).errors, Contains(HasSubstr(c.error))) << c.what;

  // A sound graph whose answers are swapped loses the paths through it.
  const std::string swapped =
      head + alpha + leaves + "  n0 -> n2 [label=\"y\"];\n  n0 -> n1 [label=\"n\"];\n}\n";
  const dot_check::dot_graph g = dot_check::parse(swapped);
  EXPECT_THAT(g.errors, IsEmpty());
  consult::consultation_record alias_path{"y", {"alpha"}, 3, "Alias", true};
  EXPECT_THAT(dot_check::paths_missing(g, {alias_path}), ElementsAre("y (Alias\\nrule 4)"));
}

// The lines of each fenced block in `text`.
std::vector<std::vector<std::string>> fenced_blocks(const std::string& text) {
  std::vector<std::vector<std::string>> blocks;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (!inside)
        blocks.emplace_back();
      inside = !inside;
    } else if (inside) {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

std::size_t code_points(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    n += (c & 0xC0) != 0x80;
  return n;
}

TEST(review_document, rules_as_questions_and_each_conclusion_as_the_screen_shows_it) {
  const std::string doc =
      text_of([](std::ostream& o) { consult_paths::write_review(o, fixture::profile, "fixture"); });
  EXPECT_THAT(doc, HasSubstr("[fixture.svg](fixture.svg)"));
  EXPECT_THAT(doc, HasSubstr("  answer sequences: 6\n"));
  EXPECT_THAT(doc, HasSubstr("  rules that never win: none\n"));
  EXPECT_THAT(doc, HasSubstr("### Rule 2: Second\n\n"
                             "- `alpha` **y**: Is alpha seen (y/n) ?\n"
                             "- `gamma` **n**: Is gamma seen (y/n) ?\n"));
  EXPECT_THAT(doc, HasSubstr("- `alias` **y**: Is alpha seen again (y/n) ? (the answer is "
                             "remembered as `alpha`)\n"));
  EXPECT_THAT(doc, HasSubstr("### Paged\n\nReached by rule 3 in 3 questions:\n\n"
                             "1. `alpha` **n**: Is alpha seen (y/n) ?\n"
                             "2. `beta` **y**: Is beta seen (y/n) ?\n"
                             "3. `gamma` **y**: Is gamma seen (y/n) ?\n\nPage 1 of 2:\n"));
  EXPECT_THAT(doc, HasSubstr("### Fallback apology\n\nWhen no rule holds; reached in 2 questions"));

  // Blocks in order: the counts and warnings; First, Second, Paged (two pages), Alias; the
  // apology. Each advisory screen is the advisory window's 24 rows of the full 80 columns.
  const auto blocks = fenced_blocks(doc);
  ASSERT_EQ(blocks.size(), 7u);
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    EXPECT_EQ(blocks[b].size(), b + 1 == blocks.size() ? 25u : 24u) << "block " << b;
    for (const std::string& row : blocks[b])
      EXPECT_EQ(code_points(row), 80u) << row;
  }
  const auto rows_of = [](const std::vector<std::string>& block) {
    std::string all;
    for (const std::string& row : block)
      all += row + '\n';
    return all;
  };
  EXPECT_THAT(rows_of(blocks[1]), HasSubstr("││   FIRST heading"));
  EXPECT_THAT(blocks[1].front(), HasSubstr("IMPRESSION AND INFORMATION"));
  EXPECT_THAT(rows_of(blocks[3]), HasSubstr("││   PAGED heading"));
  EXPECT_THAT(rows_of(blocks[3]), HasSubstr("││ Press a key for page two"));
  EXPECT_THAT(rows_of(blocks[3]), Not(HasSubstr("Another consult")));
  EXPECT_THAT(rows_of(blocks[4]), HasSubstr("││ page two"));
  EXPECT_THAT(rows_of(blocks[4]), Not(HasSubstr("PAGED heading")));
  EXPECT_THAT(rows_of(blocks[4]), HasSubstr("││Another consult (y/n) ?"));
  EXPECT_THAT(rows_of(blocks[6]), HasSubstr("│ Sorry, no conclusion."));
  EXPECT_THAT(rows_of(blocks[6]), HasSubstr("│Another consult (y/n) ?"));
}

}  // namespace
