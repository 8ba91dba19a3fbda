// The reviewers' reports over small tables whose answers are known.
#include "path_report.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "consult/engine/content_fingerprint.hpp"
#include "consult/replay/answer_paths.hpp"
#include "dot_check.hpp"
#include "fixture_tables.hpp"
#include "review_check.hpp"

namespace {

using consult::absent;
using consult::present;
using ::testing::AllOf;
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
      text_of([](std::ostream& o) { eyecare_consult_paths::print_counts(o, fixture::profile); });
  EXPECT_EQ(counts, "Counts:\n"
                    "  answer sequences: 6\n"
                    "  ending in the fallback apology: 2\n"
                    "  fewest questions: 2\n"
                    "  most questions: 3\n");
}

TEST(path_report, tree_shows_questions_answers_and_leaves) {
  const std::string tree =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_tree(o, fixture::profile); });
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
      text_of([](std::ostream& o) { eyecare_consult_paths::print_shortest(o, fixture::profile); });
  EXPECT_THAT(s, HasSubstr("  First (rule 1), 2 questions: alpha yes, beta yes\n"));
  EXPECT_THAT(s, HasSubstr("  Paged (rule 3), 3 questions: alpha no, beta yes, gamma yes\n"));
  EXPECT_THAT(s, HasSubstr("  fallback apology, 2 questions: alpha no, beta no\n"));
}

TEST(path_report, warnings_name_each_kind_or_say_none) {
  // In the fixture, "alias" records under "alpha", which every sequence asks first.
  const std::string sound =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_warnings(o, fixture::profile); });
  EXPECT_EQ(sound, "Warnings for reviewers:\n"
                   "  rules that can never hold: none\n"
                   "  rules that never win: none\n"
                   "  questions that no sequence asks:\n"
                   "    \"alias\"\n"
                   "  conclusions whose advisories share a first line: none\n");
  const consult::program_profile p = flawed();
  const std::string w =
      text_of([&](std::ostream& o) { eyecare_consult_paths::print_warnings(o, p); });
  EXPECT_THAT(w, HasSubstr("  rules that can never hold:\n    rule 3 \"Odd\""));
  EXPECT_THAT(w, HasSubstr("  rules that never win:\n    rule 2 \"Narrow\""));
  EXPECT_THAT(w, HasSubstr("  questions that no sequence asks:\n    \"beta\"\n"));
  EXPECT_THAT(w, HasSubstr("\"Broad\" (rule 1), \"Narrow\" (rule 2): \"SAME heading\""));
}

TEST(path_report, a_rule_can_never_hold_when_it_wants_one_remembered_answer_both_ways) {
  // In the fixture, "alias" shares its remembered answer with "alpha".
  struct rule_case {
    const char* name;
    consult::rule rule;
    bool never_holds;
  };
  const rule_case cases[] = {
      {"two findings, one answer", {"Case", {present("alpha"), absent("alias")}}, true},
      {"the same, the other way round", {"Case", {present("alias"), absent("alpha")}}, true},
      {"one answer wanted alike twice", {"Case", {present("alpha"), present("alias")}}, false},
      {"two answers", {"Case", {present("alpha"), absent("beta")}}, false},
  };
  const consult::advisory advisory[] = {{"Case", fixture::second_text}};
  for (const rule_case& c : cases) {
    consult::program_profile p = fixture::profile;
    p.rules = std::span(&c.rule, 1);
    p.advisories = advisory;
    const std::string w =
        text_of([&](std::ostream& o) { eyecare_consult_paths::print_warnings(o, p); });
    if (c.never_holds)
      EXPECT_THAT(w, HasSubstr("  rules that can never hold:\n    rule 1 \"Case\": wants one "
                               "finding both present and absent\n"))
          << c.name;
    else
      EXPECT_THAT(w, HasSubstr("  rules that can never hold: none\n")) << c.name;
  }
}

TEST(path_report, explain_tells_why_earlier_rules_failed) {
  std::ostringstream out, errors;
  EXPECT_TRUE(eyecare_consult_paths::explain(out, errors, fixture::profile, "nyy"));
  EXPECT_EQ(errors.str(), "");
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
  std::ostringstream out, errors;
  EXPECT_TRUE(eyecare_consult_paths::explain(out, errors, fixture::profile, "Xyn"));
  EXPECT_THAT(out.str(), HasSubstr("  1. alpha: Is alpha seen (y/n) ?  'X' (no answer)\n"));
  EXPECT_THAT(out.str(), HasSubstr("rule 1 \"First\": present \"alpha\" failed, answered 'X'"));
  EXPECT_THAT(out.str(), HasSubstr("Conclusion: Second (rule 2)"));
  // Keys that run out: the reason goes to the errors, nothing to the output, and the count of
  // questions reads as a sentence for one and for more.
  struct cut_short {
    const char* keys;
    const char* told;
  };
  for (const cut_short c :
       {cut_short{"", ": 1 question was put,"}, cut_short{"y", ": 2 questions were put,"}}) {
    std::ostringstream short_out, short_errors;
    EXPECT_FALSE(eyecare_consult_paths::explain(short_out, short_errors, fixture::profile, c.keys));
    EXPECT_EQ(short_out.str(), "") << c.keys;
    EXPECT_THAT(short_errors.str(), HasSubstr(c.told)) << c.keys;
  }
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
  const std::string tree =
      text_of([&](std::ostream& o) { eyecare_consult_paths::print_tree(o, p); });
  EXPECT_THAT(tree, HasSubstr("=> First (rule 1): FIRST heading\n"));
  EXPECT_THAT(tree, HasSubstr("=> Second (rule 2): SECOND heading\n"));
  const std::string w =
      text_of([&](std::ostream& o) { eyecare_consult_paths::print_warnings(o, p); });
  EXPECT_THAT(w, HasSubstr("conclusions whose advisories share a first line: none\n"));
}

std::string dot_of(const consult::program_profile& p, eyecare_consult_paths::dot_form form) {
  return text_of([&](std::ostream& o) { eyecare_consult_paths::write_dot(o, p, form); });
}

TEST(dot_diagram, both_forms_hold_every_path_with_one_y_and_one_n_per_question) {
  const auto paths = consult::all_answer_paths(fixture::profile);
  for (const auto form : {eyecare_consult_paths::dot_form::decision_diagram,
                          eyecare_consult_paths::dot_form::full_tree}) {
    const std::string dot = dot_of(fixture::profile, form);
    const dot_check::dot_graph g = dot_check::parse(dot);
    EXPECT_THAT(g.errors, IsEmpty()) << dot;
    EXPECT_THAT(dot_check::paths_missing(g, paths), IsEmpty()) << dot;
    EXPECT_THAT(dot, HasSubstr("  n0 [shape=box, label=\"alpha\\nIs alpha seen?\", "
                               "tooltip=\"Is alpha seen (y/n) ?\"];\n"));
    if (form == eyecare_consult_paths::dot_form::full_tree) {
      EXPECT_EQ(g.nodes.size(), 2 * paths.size() - 1);
    }
  }
  // Six paths: five questions (beta twice, with different sides; gamma twice), four
  // conclusions, and the apology at each of its two dead ends.
  const dot_check::dot_graph shared =
      dot_check::parse(dot_of(fixture::profile, eyecare_consult_paths::dot_form::decision_diagram));
  EXPECT_THAT(dot_check::repeated_nodes(shared), IsEmpty());
  EXPECT_EQ(shared.nodes.size(), 11u);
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

std::string review_of(const consult::program_profile& p,
                      std::span<const consult::conclusion_title> titles = {},
                      std::span<const consult::review_note> notes = {}) {
  return text_of([&](std::ostream& o) {
    eyecare_consult_paths::write_review(o, eyecare_consult_paths::answer_walk(p, titles),
                                        {"fixture", "9.9", notes});
  });
}

constexpr consult::conclusion_title fixture_titles[] = {{"First", "the first finding"},
                                                        {"Second", "the second"},
                                                        {"Paged", "two pages"},
                                                        {"Alias", "alpha asked again"}};
constexpr consult::review_note fixture_notes[] = {{"Paged", "paged-note"}, {"Paged", "other-note"}};

TEST(review_document, header_contents_and_glossary) {
  const std::string doc = review_of(fixture::profile, fixture_titles);
  EXPECT_THAT(doc, HasSubstr("| Version | 9.9 |\n| Content fingerprint | `" +
                             consult::content_fingerprint(fixture::profile) + "` |\n"));
  EXPECT_THAT(doc, HasSubstr("  - [Paged: two pages](#conclusion-Paged)\n"));
  EXPECT_THAT(doc, HasSubstr("<a id=\"conclusion-Paged\"></a>\n\n### Paged: two pages\n"));
  // Every finding the tables hold, with the rules that name it; "alias" is remembered as
  // "alpha".
  EXPECT_THAT(doc, HasSubstr("| `alpha` | Is alpha seen (y/n) ? | 1, 2 |\n"));
  EXPECT_THAT(doc, HasSubstr("| `gamma` | Is gamma seen (y/n) ? | 2, 3 |\n"));
  EXPECT_THAT(doc, HasSubstr("| `alias` | Is alpha seen again (y/n) ? (the answer is remembered "
                             "as `alpha`) | 4 |\n"));
}

TEST(review_document, the_decision_table_and_each_advisory_as_the_run_shows_it) {
  const auto doc = review_check::lines_of(review_of(fixture::profile, fixture_titles));
  review_check::expect_decision_table(doc, fixture::profile);
  EXPECT_EQ(review_check::expect_advisories_as_run(doc, fixture::profile), 4u);
  // The example of "Paged" is its only sequence; its two pages are marked as such.
  const auto paged = review_check::section(doc, "### Paged: two pages");
  EXPECT_EQ(review_check::example_keys(paged), "nyy");
  EXPECT_THAT(paged, Contains("Page 1 of 2 (the program waits for a key):"));
  EXPECT_THAT(paged, Contains("Page 2 of 2:"));
}

TEST(review_document, a_flawed_table_reads_as_its_rules_say) {
  // An absent condition reads "not y"; a rule never reached says so.
  const consult::program_profile p = flawed();
  const auto doc = review_check::lines_of(review_of(p));
  review_check::expect_decision_table(doc, p);
  EXPECT_THAT(review_check::section(doc, "### Narrow"), Contains("No answer sequence reaches it."));
  EXPECT_THAT(doc, Contains(HasSubstr("| 3 | | | 1 y, 2 not y | [Odd]")));
}

// Each introduction page as the screen shows it, with what its key does: the fixture's two-page
// introduction, whose first page takes any key and beeps, and a program with none.
TEST(review_document, the_introduction_page_by_page) {
  consult::program_profile p = fixture::profile;
  p.introduction = fixture::two_pages;
  const auto doc = review_check::lines_of(review_of(p));
  const auto intro = review_check::section(doc, "## Introduction");
  EXPECT_THAT(review_check::section(intro, "### Introduction, page 1 of 2"),
              Contains("Any key goes on. The program beeps before the prompt."));
  EXPECT_THAT(review_check::section(intro, "### Introduction, page 2 of 2"),
              Contains("The space bar goes on; any other key ends the program at once."));
  const auto shown = review_check::fenced(intro);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_THAT(shown[0], AllOf(HasSubstr("Introduction one\n"), HasSubstr(" ANY KEY")));
  EXPECT_THAT(shown[1], AllOf(HasSubstr("Introduction two\n"), HasSubstr(" SPACE TO GO ON")));
  p.introduction = {};
  EXPECT_THAT(review_check::lines_of(review_of(p)),
              Contains(HasSubstr("It shows no introduction.")));
}

TEST(review_document, notes_sign_off_and_every_dead_end_of_the_fallback) {
  const auto doc = review_check::lines_of(review_of(fixture::profile, {}, fixture_notes));
  EXPECT_THAT(review_check::section(doc, "### Paged"),
              Contains("Clinical notes: [paged-note](clinical-notes.md#paged-note), "
                       "[other-note](clinical-notes.md#other-note)."));
  EXPECT_THAT(review_check::section(doc, "### First"), Contains("Clinical notes: none."));
  std::size_t sign_offs = 0;
  for (const std::string& line : doc)
    sign_offs += line.rfind("Reviewed by: ", 0) == 0;
  EXPECT_EQ(sign_offs, 5u) << "four conclusions and the fallback";
  // The apology ends "alpha n, beta n" (no y answer) and "alpha n, beta y, gamma n": two dead
  // ends, each headed by the answers from the last y on, one example each.
  const auto fallback = review_check::section(doc, "## When no rule holds");
  EXPECT_THAT(fallback, Contains(HasSubstr("2 answer sequences end with no rule holding")));
  const std::string no_y = "### `alpha` n, `beta` n: no conclusion";
  const std::string after_beta = "### `beta` y, `gamma` n: no conclusion";
  EXPECT_EQ(review_check::example_keys(review_check::section(doc, no_y)), "nn");
  EXPECT_EQ(review_check::example_keys(review_check::section(doc, after_beta)), "nyn");
  EXPECT_THAT(review_check::fenced(fallback),
              ElementsAre(AllOf(HasSubstr(" Sorry, no conclusion.\n"),
                                HasSubstr("\nAnother consult (y/n) ?\n"))));
}

}  // namespace

namespace {

// The fixture's paths file, read back as eyecare_consult_paths --compare reads it.
std::vector<eyecare_consult_paths::saved_path> saved_fixture() {
  std::istringstream file(
      text_of([](std::ostream& o) { eyecare_consult_paths::write_paths(o, fixture::profile); }));
  std::string error;
  auto saved = eyecare_consult_paths::read_paths(file, error);
  EXPECT_TRUE(saved.has_value()) << error;
  return saved.value_or(std::vector<eyecare_consult_paths::saved_path>{});
}

TEST(answer_path_file, one_line_per_sequence_in_the_order_asked) {
  const std::string file =
      text_of([](std::ostream& o) { eyecare_consult_paths::write_paths(o, fixture::profile); });
  EXPECT_THAT(review_check::lines_of(file),
              ElementsAre(HasSubstr("# fixture_consult: every answer sequence"),
                          "alpha y, beta y -> First", "alpha y, beta n, gamma y -> Alias",
                          "alpha y, beta n, gamma n -> Second", "alpha n, beta y, gamma y -> Paged",
                          "alpha n, beta y, gamma n -> (no conclusion)",
                          "alpha n, beta n -> (no conclusion)"));
  std::ostringstream report;
  EXPECT_FALSE(eyecare_consult_paths::compare_paths(report, saved_fixture(), fixture::profile));
  EXPECT_THAT(report.str(), HasSubstr("Advice changed for the same answers: none\n"
                                      "Same answers and advice, questions in another order: none\n"
                                      "Sequences removed: none\nSequences added: none\n"));
  EXPECT_THAT(report.str(), Not(HasSubstr("(changed)")));
}

TEST(answer_path_file, lines_that_are_not_sequences_are_refused_by_number) {
  for (const char* bad : {"alpha y, beta y First\n", "alpha yes -> First\n", " -> First\n",
                          "alpha y,beta y -> First\n", "alpha y -> \n"}) {
    std::istringstream file(std::string("# comment\n") + bad);
    std::string error;
    EXPECT_FALSE(eyecare_consult_paths::read_paths(file, error).has_value()) << bad;
    EXPECT_THAT(error, HasSubstr("line 2 ")) << bad;
  }
}

// The fixture changed three ways; each comparison names exactly the combinations of answers
// whose consultation changed, worked out by hand from the tables.
constexpr consult::rule moved_rules[] = {fixture::rules[1], fixture::rules[0], fixture::rules[2],
                                         fixture::rules[3]};
constexpr consult::rule added_rules[] = {
    {"First", {consult::present("alpha"), consult::present("beta"), consult::present("gamma")}},
    fixture::rules[1],
    fixture::rules[2],
    fixture::rules[3]};
constexpr consult::rule renamed_rules[] = {fixture::rules[0],
                                           fixture::rules[1],
                                           fixture::rules[2],
                                           {"Again", {consult::present("alias")}}};
constexpr consult::advisory renamed_advisories[] = {fixture::advisories[0],
                                                    fixture::advisories[1],
                                                    fixture::advisories[2],
                                                    {"Again", fixture::alias_text}};

TEST(answer_path_file, the_change_report_names_exactly_the_changed_combinations) {
  struct change {
    const char* what;
    std::span<const consult::rule> rules;
    std::span<const consult::advisory> advisories;
    std::vector<std::string> report;  // the report's lines up to the counts, in walk order
    std::vector<std::string> counts_changed;
  };
  const change changes[] = {
      {"rule 2 moved before rule 1",
       moved_rules,
       fixture::advisories,
       {"Advice changed for the same answers: none",
        "Same answers and advice, questions in another order: 1",
        "  alpha y, beta n, gamma y now asked as alpha y, gamma y, beta n", "Sequences removed: 2",
        "  alpha y, beta y -> First; now asks gamma as well",
        "  alpha y, beta n, gamma n -> Second; now ends in Second after only alpha yes, gamma no",
        "Sequences added: 2", "  alpha y, gamma y, beta y -> First",
        "  alpha y, gamma n -> Second"},
       {}},
      {"a condition added to rule 1",
       added_rules,
       fixture::advisories,
       {"Advice changed for the same answers: none",
        "Same answers and advice, questions in another order: none", "Sequences removed: 1",
        "  alpha y, beta y -> First; now asks gamma as well", "Sequences added: 2",
        "  alpha y, beta y, gamma y -> First", "  alpha y, beta y, gamma n -> Second"},
       {"  Second: 1 -> 2  (changed)"}},
      {"an advisory renamed",
       renamed_rules,
       renamed_advisories,
       {"Advice changed for the same answers: 1", "  alpha y, beta n, gamma y: Alias -> Again",
        "Same answers and advice, questions in another order: none", "Sequences removed: none",
        "Sequences added: none"},
       {"  Again: 0 -> 1  (changed)", "  Alias: 1 -> 0  (changed)"}},
  };
  const auto before = saved_fixture();
  for (const change& c : changes) {
    consult::program_profile p = fixture::profile;
    p.rules = c.rules;
    p.advisories = c.advisories;
    std::ostringstream out;
    EXPECT_TRUE(eyecare_consult_paths::compare_paths(out, before, p)) << c.what;
    const auto lines = review_check::lines_of(out.str());
    const auto counts =
        std::find(lines.begin(), lines.end(), "Sequences per conclusion, before -> after:");
    ASSERT_NE(counts, lines.end()) << c.what;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), counts), c.report) << c.what;
    std::vector<std::string> changed;
    for (auto line = counts + 1; line != lines.end(); ++line)
      if (line->find("(changed)") != std::string::npos)
        changed.push_back(*line);
    EXPECT_EQ(changed, c.counts_changed) << c.what;
  }
}

}  // namespace
