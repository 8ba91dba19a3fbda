// The reviewers' reports over small tables whose answers are known.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "change_report.hpp"
#include "consult/engine/content_fingerprint.hpp"
#include "consult/replay/answer_paths.hpp"
#include "diagram.hpp"
#include "dot_check.hpp"
#include "explain.hpp"
#include "fixture_tables.hpp"
#include "paths_file.hpp"
#include "review_check.hpp"
#include "review_document.hpp"
#include "saved_file.hpp"
#include "saved_tables.hpp"
#include "text_report.hpp"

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
// Broad holds as soon as alpha is answered y, and Narrow wants alpha y as well, so Narrow never
// gets its turn. With alpha n, Narrow fails at its first condition, before beta is put; that is
// why beta is the question never asked. Odd puts gamma and then wants it both y and n.
constexpr consult::rule flawed_rules[] = {
    {"Broad", {consult::present("alpha")}},
    {"Narrow", {consult::present("alpha"), consult::present("beta")}},
    {"Odd", {consult::present("gamma"), consult::absent("gamma")}},
};
// The two advisories differ in their second line, so a report that pairs them can only have
// compared the opening line. The indentation is there to be stripped: the warning quotes the line
// without it.
constexpr std::string_view same_one[] = {"   SAME heading", " one"};
constexpr std::string_view same_two[] = {"   SAME heading", " two"};
constexpr consult::advisory flawed_advisories[] = {
    {"Broad", same_one}, {"Narrow", same_two}, {"Odd", fixture::second_text}};

// Starts from the fixture's profile, so everything but the three tables stays as the fixture has
// it. The three are swapped as a set, because the rules name findings held in the questions and
// conclusions held in the advisories. The arrays stand at namespace scope, so they outlive any
// profile returned here.
consult::program_profile flawed() {
  consult::program_profile p = fixture::profile;
  p.questions = flawed_questions;
  p.rules = flawed_rules;
  p.advisories = flawed_advisories;
  return p;
}

// Hands a string stream to the callable and returns what was written, so that a report made for an
// output stream can be compared as one string. A report that takes more arguments is wrapped in a
// lambda that binds them.
template <typename F>
std::string text_of(F print) {
  std::ostringstream out;
  print(out);
  return out.str();
}

TEST(path_report, counts_agree_with_the_walk) {
  const std::string counts =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_counts(o, fixture::profile); });
  // Worked out by hand from the rules. With alpha y: beta y ends in First; beta n then asks gamma,
  // which ends in Alias on y and Second on n. With alpha n: beta y asks gamma, which ends in Paged
  // on y and the apology on n; beta n ends in the apology. That makes six sequences of two or
  // three questions, two of them without a conclusion.
  EXPECT_EQ(counts, "Counts:\n"
                    "  answer sequences: 6\n"
                    "  ending in the fallback apology: 2\n"
                    "  fewest questions: 2\n"
                    "  most questions: 3\n");
}

TEST(path_report, tree_shows_questions_answers_and_leaves) {
  const std::string tree =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_tree(o, fixture::profile); });
  // The y branch is written before the n branch, and each level goes two spaces deeper. The leaf
  // for Alias stands directly under gamma: its rule tests alias, whose answer is remembered as
  // alpha's, already y on this branch, so no further question appears.
  EXPECT_THAT(tree, HasSubstr("  alpha: Is alpha seen (y/n) ?\n"
                              "    y beta: Is beta seen (y/n) ?\n"
                              "      y => First (rule 1): FIRST heading\n"
                              "      n gamma: Is gamma seen (y/n) ?\n"
                              "        y => Alias (rule 4): ALIAS heading\n"
                              "        n => Second (rule 2): SECOND heading\n"));
  // This is the dead end after alpha n, beta n. Rule 3 fails on beta and rule 4 on the remembered
  // alpha, so the apology comes without gamma being asked.
  EXPECT_THAT(tree, HasSubstr("      n => fallback apology: Sorry, no conclusion.\n"));
}

TEST(path_report, shortest_sequence_per_conclusion) {
  const std::string s =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_shortest(o, fixture::profile); });
  // First has one sequence, so its shortest is its only one. The apology checked below has two,
  // "alpha n, beta n" and "alpha n, beta y, gamma n", and the one with two questions must be
  // chosen.
  EXPECT_THAT(s, HasSubstr("  First (rule 1), 2 questions: alpha yes, beta yes\n"));
  EXPECT_THAT(s, HasSubstr("  Paged (rule 3), 3 questions: alpha no, beta yes, gamma yes\n"));
  EXPECT_THAT(s, HasSubstr("  fallback apology, 2 questions: alpha no, beta no\n"));
}

TEST(path_report, warnings_name_each_kind_or_say_none) {
  // In the fixture, "alias" records under "alpha", which every sequence asks first.
  const std::string sound =
      text_of([](std::ostream& o) { eyecare_consult_paths::print_warnings(o, fixture::profile); });
  // The whole text is compared, so the order of the four kinds and the wording of an empty one are
  // fixed here. A kind with nothing to tell keeps its heading and says none on the same line; a
  // kind with findings lists them below it, indented.
  EXPECT_EQ(sound, "Warnings for reviewers:\n"
                   "  rules that can never hold: none\n"
                   "  rules that never win: none\n"
                   "  questions that no sequence asks:\n"
                   "    \"alias\"\n"
                   "  conclusions whose advisories share a first line: none\n");
  const consult::program_profile p = flawed();
  const std::string w =
      text_of([&](std::ostream& o) { eyecare_consult_paths::print_warnings(o, p); });
  // Odd belongs under the rules that can never hold, since it contradicts itself, while Narrow
  // could hold and merely comes too late behind Broad. The line break in each expected text ties
  // the rule to the heading of its own kind.
  EXPECT_THAT(w, HasSubstr("  rules that can never hold:\n    rule 3 \"Odd\""));
  EXPECT_THAT(w, HasSubstr("  rules that never win:\n    rule 2 \"Narrow\""));
  EXPECT_THAT(w, HasSubstr("  questions that no sequence asks:\n    \"beta\"\n"));
  EXPECT_THAT(w, HasSubstr("\"Broad\" (rule 1), \"Narrow\" (rule 2): \"SAME heading\""));
}

TEST(path_report, a_rule_can_never_hold_when_it_wants_one_remembered_answer_both_ways) {
  // In the fixture, "alias" shares its remembered answer with "alpha".
  struct rule_case {
    const char* name;
    // The rule is kept by value in the case, so that a table of one rule can be laid over it in
    // the loop below.
    consult::rule rule;
    bool never_holds;
  };
  // The contradiction is looked for in the remembered answer and not in the finding's name.
  // Present alpha with absent alias wants the one answer to be both y and n, in whichever order
  // the two stand. Present alpha with present alias is content with a single y, and alpha with
  // beta are two separate answers.
  const rule_case cases[] = {
      {"two findings, one answer", {"Case", {present("alpha"), absent("alias")}}, true},
      {"the same, the other way round", {"Case", {present("alias"), absent("alpha")}}, true},
      {"one answer wanted alike twice", {"Case", {present("alpha"), present("alias")}}, false},
      {"two answers", {"Case", {present("alpha"), absent("beta")}}, false},
  };
  // One advisory serves the four cases, because each of their rules concludes Case.
  const consult::advisory advisory[] = {{"Case", fixture::second_text}};
  for (const rule_case& c : cases) {
    consult::program_profile p = fixture::profile;
    // A span of length one over the case's own rule makes it the whole table, so it is reported as
    // rule 1. The loop variable is a reference into the array of cases, and the span stays valid
    // for as long as the profile is used.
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
  // The keys answer alpha n, beta y, gamma y. Rules 1 and 2 both fail on alpha, and rule 3 finds
  // beta and gamma present, so Paged wins. The call returns true and leaves the error stream empty
  // when the keys lead to an end.
  EXPECT_TRUE(eyecare_consult_paths::explain(out, errors, fixture::profile, "nyy"));
  EXPECT_EQ(errors.str(), "");
  const std::string e = out.str();
  EXPECT_THAT(e, HasSubstr("  1. alpha: Is alpha seen (y/n) ?  n\n"
                           "  2. beta: Is beta seen (y/n) ?  y\n"
                           "  3. gamma: Is gamma seen (y/n) ?  y\n"));
  EXPECT_THAT(e, HasSubstr("Conclusion: Paged (rule 3): PAGED heading\n"));
  EXPECT_THAT(e, HasSubstr("  rule 1 \"First\": present \"alpha\" failed, answered n\n"
                           "  rule 2 \"Second\": present \"alpha\" failed, answered n\n"));
  // Rule 4 stands after the winner, so it was not tried and must not appear among the rules that
  // failed.
  EXPECT_THAT(e, Not(HasSubstr("rule 4")));
}

TEST(path_report, explain_with_keys_that_are_no_answer_and_keys_that_run_out) {
  std::ostringstream out, errors;
  // X is neither y nor n. It fails rule 1's condition on alpha but is not remembered as an answer,
  // so rule 2 puts alpha again and takes the y. The n then answers gamma, and rule 2 holds, which
  // is why the conclusion is Second although alpha failed once.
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
  // The count includes the question still waiting for its key. With no keys, alpha has been put,
  // which makes one; with "y", alpha is answered and beta has been put, which makes two. The
  // leading colon in the expected text keeps a longer number from matching.
  for (const cut_short c :
       {cut_short{"", ": 1 question was put,"}, cut_short{"y", ": 2 questions were put,"}}) {
    std::ostringstream short_out, short_errors;
    // False tells the caller that no end was reached. Streams of their own are used here, because
    // the ones above already hold the text of the earlier call.
    EXPECT_FALSE(eyecare_consult_paths::explain(short_out, short_errors, fixture::profile, c.keys));
    EXPECT_EQ(short_out.str(), "") << c.keys;
    EXPECT_THAT(short_errors.str(), HasSubstr(c.told)) << c.keys;
  }
}

// The keys as the consultation record writes them: a key by its code, a backslash doubled; a
// backslash before anything else is refused, with nothing on the output.
TEST(path_report, explain_takes_the_keys_as_the_record_writes_them) {
  std::ostringstream out, errors;
  // In the source each backslash is doubled again, so the text handed over is \x09\\nn, which
  // stands for four keys: code 9, a backslash, n and n. Neither of the first two is an answer, so
  // rules 1 and 2 each put alpha. The two n keys then go to beta for rule 3 and to alias for rule
  // 4, and no rule holds.
  EXPECT_TRUE(eyecare_consult_paths::explain(out, errors, fixture::profile, "\\x09\\\\nn"));
  EXPECT_EQ(errors.str(), "");
  EXPECT_THAT(out.str(), HasSubstr("  1. alpha: Is alpha seen (y/n) ?  key 9 (no answer)\n"
                                   "  2. alpha: Is alpha seen (y/n) ?  '\\' (no answer)\n"));
  EXPECT_THAT(out.str(), HasSubstr("Conclusion: none; "));

  std::ostringstream wrong_out, wrong_errors;
  // The text is y followed by a single backslash. Nothing follows the backslash, so it opens
  // neither a key code nor a doubled backslash. Keys are counted from 1 in the message, which
  // makes it key 2.
  EXPECT_FALSE(eyecare_consult_paths::explain(wrong_out, wrong_errors, fixture::profile, "y\\"));
  EXPECT_EQ(wrong_out.str(), "");
  EXPECT_THAT(wrong_errors.str(), HasSubstr("a backslash at key 2 begins neither"));
}

TEST(path_report, summaries_come_from_the_first_line_with_text) {
  // Advisories that open with empty lines: the summary and the alike-opening check both look
  // past them.
  constexpr static std::string_view blank_first[] = {"", "   FIRST heading"};
  // The second line holds spaces and no text, and it has to be passed over just like the empty one
  // before it.
  constexpr static std::string_view blank_second[] = {"", "  ", "   SECOND heading"};
  // The arrays are static because a constexpr object may refer only to things with static storage;
  // as plain locals the table could not be a constant that points at them. Paged and Alias keep
  // the fixture's advisories, so that each of the four rules still has its text.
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
  // Both changed advisories begin with the same empty line. Were that line compared instead of the
  // first one with text, First and Second would be reported here as opening alike.
  EXPECT_THAT(w, HasSubstr("conclusions whose advisories share a first line: none\n"));
}

// Writes the diagram of a profile in the form asked for and returns it as text, ready for
// dot_check::parse.
std::string dot_of(const consult::program_profile& p, eyecare_consult_paths::dot_form form) {
  return text_of([&](std::ostream& o) { eyecare_consult_paths::write_dot(o, p, form); });
}

TEST(dot_diagram, both_forms_hold_every_path_with_one_y_and_one_n_per_question) {
  // The paths come from the replay code and not from the diagram, which gives both forms an
  // independent list to be checked against.
  const auto paths = consult::all_answer_paths(fixture::profile);
  for (const auto form : {eyecare_consult_paths::dot_form::decision_diagram,
                          eyecare_consult_paths::dot_form::full_tree}) {
    const std::string dot = dot_of(fixture::profile, form);
    const dot_check::dot_graph g = dot_check::parse(dot);
    // The parse has to come out without errors before the paths mean anything: paths_missing
    // starts at the node without incoming edges and trusts that there is just one. The DOT text is
    // printed on failure because the errors name its lines.
    EXPECT_THAT(g.errors, IsEmpty()) << dot;
    EXPECT_THAT(dot_check::paths_missing(g, paths), IsEmpty()) << dot;
    // The first question of the program is node n0. Its label opens with the finding key and drops
    // the (y/n) from the question, while the tooltip keeps the question as the program puts it.
    EXPECT_THAT(dot, HasSubstr("  n0 [shape=box, label=\"alpha\\nIs alpha seen?\", "
                               "tooltip=\"Is alpha seen (y/n) ?\"];\n"));
    if (form == eyecare_consult_paths::dot_form::full_tree) {
      // In the full tree each path has a leaf of its own, and each question has two branches. A
      // binary tree with six leaves has five inner nodes, so the count is 2 * 6 - 1 = 11.
      EXPECT_EQ(g.nodes.size(), 2 * paths.size() - 1);
    }
  }
  // Six paths: five questions (beta twice, with different sides; gamma twice), four
  // conclusions, and the apology at each of its two dead ends.
  const dot_check::dot_graph shared =
      dot_check::parse(dot_of(fixture::profile, eyecare_consult_paths::dot_form::decision_diagram));
  EXPECT_THAT(dot_check::repeated_nodes(shared), IsEmpty());
  // 5 + 4 + 2 = 11. It equals the size of the full tree because no sub-tree of the fixture
  // repeats, so there is nothing to share; the check for repeated nodes above is what speaks for
  // the sharing itself.
  EXPECT_EQ(shared.nodes.size(), 11u);
}

TEST(dot_diagram, the_check_rejects_broken_pictures) {
  // A valid opening and an attribute line, both of which the parser accepts, so that the errors in
  // each case come from what is added to them. The closing brace is left for each case to write or
  // omit.
  const std::string head = "digraph \"x\" {\n  graph [rankdir=LR];\n";
  const std::string alpha = "  n0 [shape=box, label=\"alpha\"];\n";
  // Two endings for the one question: a conclusion with its rule number, and the apology. The
  // dashed style makes a link of a box but not of an ellipse, so both count as plain leaves.
  const std::string leaves = "  n1 [shape=ellipse, label=\"Alias\\nrule 4\"];\n"
                             "  n2 [shape=ellipse, style=dashed, label=\"fallback apology\"];\n";
  struct broken {
    const char* what;
    std::string dot;
    const char* error;
  };
  // Each picture breaks one thing, but that may raise more than one error. The cut edge statement,
  // for example, also leaves the graph with no node and therefore with 0 roots. For that reason a
  // case names a piece of the error it must cause, and the loop looks for it among all that were
  // raised.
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
  // The swapped graph has the right shape: one root, one y and one n edge, and leaves without
  // edges out. The parser therefore finds nothing, and only following a path by its answers shows
  // that y and n lead to the wrong ends.
  const dot_check::dot_graph g = dot_check::parse(swapped);
  EXPECT_THAT(g.errors, IsEmpty());
  // The record answers alpha with y and expects Alias. Its rule index counts from 0, so 3 is
  // written as "rule 4" in the leaf's label. In the swapped graph the y edge leads to the apology,
  // and the path is reported as missing.
  consult::consultation_record alias_path{"y", {"alpha"}, 3, "Alias", true};
  EXPECT_THAT(dot_check::paths_missing(g, {alias_path}), ElementsAre("y (Alias\\nrule 4)"));
}

// Clinical notes in the order of their file: one that no fixture conclusion cites.
const eyecare_consult_paths::clinical_note fixture_clinical_notes[] = {
    {"other-note", "1", "Other point", {"Its text.", "", "- Should it change?"}},
    {"unrelated", "2", "Not cited", {"Never printed."}},
    {"paged-note", "3", "Paged point", {"**Concerns:** `Paged`."}},
};

// Builds the whole review document for a profile. Titles, note links and finding names are empty
// unless a test gives them, and headings then fall back to the bare conclusion key. The clinical
// notes are handed over in every call, while the links in notes decide which of them are cited.
std::string review_of(const consult::program_profile& p,
                      std::span<const consult::conclusion_title> titles = {},
                      std::span<const consult::review_note> notes = {},
                      std::span<const consult::finding_name> names = {}) {
  return text_of([&](std::ostream& o) {
    eyecare_consult_paths::write_review(o, eyecare_consult_paths::answer_walk(p, titles, names),
                                        {"fixture", "9.9", notes, fixture_clinical_notes});
  });
}

constexpr consult::conclusion_title fixture_titles[] = {{"First", "the first finding"},
                                                        {"Second", "the second"},
                                                        {"Paged", "two pages"},
                                                        {"Alias", "alpha asked again"}};
// Paged cites its notes in the reverse of their order in the notes' file. That lets the tests tell
// the order of the links, kept at the conclusion, from the order of the file, kept in the section
// of notes.
constexpr consult::review_note fixture_notes[] = {{"Paged", "paged-note"}, {"Paged", "other-note"}};

TEST(review_document, header_contents_and_glossary) {
  const std::string doc = review_of(fixture::profile, fixture_titles, {}, fixture::finding_names);
  // The fingerprint is computed here from the same profile, so a change to the fixture's tables
  // does not need a new value in this test.
  EXPECT_THAT(doc, HasSubstr("| Version | 9.9 |\n| Content fingerprint | `" +
                             consult::content_fingerprint(fixture::profile) + "` |\n"));
  // The link in the contents and the anchor before the heading must carry the same name, built
  // from the conclusion's key and not from its title; otherwise the link would lead nowhere.
  EXPECT_THAT(doc, HasSubstr("  - [Paged: two pages](#conclusion-Paged)\n"));
  EXPECT_THAT(doc, HasSubstr("<a id=\"conclusion-Paged\"></a>\n\n### Paged: two pages\n"));
  // Every finding the tables hold, with its answers in words and the rules that name it;
  // "alias" is remembered as "alpha".
  EXPECT_THAT(doc, HasSubstr("| `alpha` | Is alpha seen (y/n) ? | y: alpha seen; n: no alpha | "
                             "1, 2 |\n"));
  EXPECT_THAT(doc, HasSubstr("| `gamma` | Is gamma seen (y/n) ? | y: gamma seen; n: gamma absent "
                             "| 2, 3 |\n"));
  EXPECT_THAT(doc, HasSubstr("| `alias` | Is alpha seen again (y/n) ? (the answer is remembered "
                             "as `alpha`) | y: alpha seen again; n: alpha not seen again | 4 |\n"));
  // Without names the column stays, blank.
  EXPECT_THAT(review_of(fixture::profile),
              HasSubstr("| `beta` | Is beta seen (y/n) ? |  | 1, 3 |\n"));
}

TEST(review_document, the_decision_table_and_each_advisory_as_the_run_shows_it) {
  const auto doc = review_check::lines_of(review_of(fixture::profile, fixture_titles));
  review_check::expect_decision_table(doc, fixture::profile);
  // The count has to match the fixture's four conclusions: First, Second, Paged and Alias.
  EXPECT_EQ(review_check::expect_advisories_as_run(doc, fixture::profile), 4u);
  // The example of "Paged" is its only sequence; its two pages are marked as such.
  const auto paged = review_check::section(doc, "### Paged: two pages");
  // Paged needs beta y and gamma y, but with alpha y a beta y already ends in First. So alpha must
  // be n, which leaves n, y, y as the keys.
  EXPECT_EQ(review_check::example_keys(paged), "nyy");
  EXPECT_THAT(paged, Contains("Page 1 of 2 (the program waits for a key):"));
  EXPECT_THAT(paged, Contains("Page 2 of 2:"));
}

TEST(review_document, a_flawed_table_reads_as_its_rules_say) {
  // An absent condition reads "not y"; a rule never reached says so.
  const consult::program_profile p = flawed();
  const auto doc = review_check::lines_of(review_of(p));
  review_check::expect_decision_table(doc, p);
  // No titles were given for this table, so the heading is the key alone. A conclusion that no
  // sequence reaches still gets its section, where a sentence stands in place of an example.
  EXPECT_THAT(review_check::section(doc, "### Narrow"), Contains("No answer sequence reaches it."));
  // The row begins with the rule's number, followed by a cell for each of alpha, beta and gamma.
  // Odd tests gamma twice, so that cell holds both conditions, each with its place in the rule:
  // first present, then absent. The cells of alpha and beta stay blank.
  EXPECT_THAT(doc, Contains(HasSubstr("| 3 | | | 1 y, 2 not y | [Odd]")));
}

// Each introduction page as the screen shows it, with what its key does: the fixture's two-page
// introduction, whose first page takes any key and beeps, and a program with none.
TEST(review_document, the_introduction_page_by_page) {
  consult::program_profile p = fixture::profile;
  p.introduction = fixture::two_pages;
  const auto doc = review_check::lines_of(review_of(p));
  const auto intro = review_check::section(doc, "## Introduction");
  // The page is looked up inside the lines of the introduction's section, not in the whole
  // document, so the same words elsewhere could not satisfy the check.
  EXPECT_THAT(review_check::section(intro, "### Introduction, page 1 of 2"),
              Contains("Any key goes on. The program beeps before the prompt."));
  EXPECT_THAT(review_check::section(intro, "### Introduction, page 2 of 2"),
              Contains("The space bar goes on; any other key ends the program at once."));
  const auto shown = review_check::fenced(intro);
  // Stops the test if there are not two screens, since the next lines read both by index.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_THAT(shown[0], AllOf(HasSubstr("Introduction one\n"), HasSubstr(" ANY KEY")));
  EXPECT_THAT(shown[1], AllOf(HasSubstr("Introduction two\n"), HasSubstr(" SPACE TO GO ON")));
  // The same profile is used again with an empty introduction, and the document must then say so
  // in a sentence.
  p.introduction = {};
  EXPECT_THAT(review_check::lines_of(review_of(p)),
              Contains(HasSubstr("It shows no introduction.")));
}

TEST(review_document, notes_sign_off_and_every_dead_end_of_the_fallback) {
  const auto doc = review_check::lines_of(review_of(fixture::profile, {}, fixture_notes));
  // The links follow the order in which the conclusion cites its notes, so note 3 comes before
  // note 1. The numbers are those the notes carry in their own file, not a count made for this
  // document.
  EXPECT_THAT(review_check::section(doc, "### Paged"),
              Contains("Clinical notes: [note 3: Paged point](#note-paged-note); "
                       "[note 1: Other point](#note-other-note)."));
  EXPECT_THAT(review_check::section(doc, "### First"), Contains("Clinical notes: none."));
  // The notes cited, whole, in the order of their file; a note not cited is left out.
  EXPECT_THAT(
      review_check::section(doc, "## Clinical notes"),
      AllOf(testing::IsSupersetOf({"<a id=\"note-other-note\"></a>", "### Note 1: Other point",
                                   "Cited by: `Paged`.", "- Should it change?",
                                   "### Note 3: Paged point", "**Concerns:** `Paged`."}),
            Not(Contains("### Note 2: Not cited")), Not(Contains("Never printed."))));
  // The check above compares sets of lines and says nothing of their order, so the positions of
  // the two headings in the whole text are compared here.
  const std::string text = review_of(fixture::profile, {}, fixture_notes);
  EXPECT_LT(text.find("### Note 1: "), text.find("### Note 3: "));
  EXPECT_THAT(review_check::section(review_check::lines_of(review_of(fixture::profile)),
                                    "## Clinical notes"),
              Contains("No clinical note concerns this program."));
  std::size_t sign_offs = 0;
  // Searching backwards from position 0 can match at the start of the line alone, which makes this
  // a test for a prefix. The result, true or false, is added as 1 or 0.
  for (const std::string& line : doc)
    sign_offs += line.rfind("Reviewed by: ", 0) == 0;
  EXPECT_EQ(sign_offs, 5u) << "four conclusions and the fallback";
  // The apology ends "alpha n, beta n" (no y answer) and "alpha n, beta y, gamma n": two dead
  // ends, each headed by the answers from the last y on, one example each.
  const auto fallback = review_check::section(doc, "## When no rule holds");
  EXPECT_THAT(fallback, Contains(HasSubstr("2 answer sequences end with no rule holding")));
  // Neither answer is y, so there is no last y to start from and the heading tells both. In the
  // other dead end the y of beta starts the heading, which leaves out the alpha n before it.
  const std::string no_y = "### `alpha` n, `beta` n: no conclusion";
  const std::string after_beta = "### `beta` y, `gamma` n: no conclusion";
  EXPECT_EQ(review_check::example_keys(review_check::section(doc, no_y)), "nn");
  EXPECT_EQ(review_check::example_keys(review_check::section(doc, after_beta)), "nyn");
  // Each dead end with the apology screen of its own answers, as the run shows it.
  EXPECT_THAT(review_check::fenced(review_check::section(doc, after_beta)),
              ElementsAre(AllOf(HasSubstr(" Is gamma seen (y/n) ?n\n"),
                                HasSubstr(" Sorry, no conclusion.\n"),
                                HasSubstr("\nAnother consult (y/n) ?\n"))));
  // One apology screen for each of the two dead ends.
  EXPECT_EQ(review_check::expect_apologies_as_run(doc, fixture::profile), 2u);
}

// With the answers named, each dead end is headed by them in words, in the order asked, and the
// same answers by key follow.
TEST(review_document, a_dead_end_headed_by_the_answers_in_words) {
  const auto doc =
      review_check::lines_of(review_of(fixture::profile, {}, {}, fixture::finding_names));
  struct dead_end_case {
    std::string heading, keys, example;
  };
  // The words come from the finding names: the n of alpha reads "no alpha" and the y of beta "beta
  // seen". The second dead end begins at beta, its last y, so alpha n appears in neither its
  // heading nor its line of keys, though the example still has to press that n first.
  const dead_end_case cases[] = {
      {"### no alpha, no beta: no conclusion", "By finding key: `alpha` n, `beta` n.", "nn"},
      {"### beta seen, gamma absent: no conclusion", "By finding key: `beta` y, `gamma` n.", "nyn"},
  };
  for (const dead_end_case& c : cases) {
    const auto lines = review_check::section(doc, c.heading);
    // Ends the test when the section has no lines, so that a heading worded otherwise is named as
    // the cause before the contents are looked at.
    ASSERT_FALSE(lines.empty()) << c.heading;
    EXPECT_THAT(lines, Contains(HasSubstr(c.keys))) << c.heading;
    EXPECT_EQ(review_check::example_keys(lines), c.example) << c.heading;
  }
}

}  // namespace

namespace {

// The fixture's paths file, read back as eyecare_consult_paths --compare reads it.
std::vector<eyecare_consult_paths::saved_path> saved_fixture() {
  // The file is written and read again in memory, so each test that starts here also depends on
  // the reader accepting what the writer makes.
  std::istringstream file(
      text_of([](std::ostream& o) { eyecare_consult_paths::write_paths(o, fixture::profile); }));
  std::string error;
  auto saved = eyecare_consult_paths::read_paths(file, error);
  // A fatal assertion cannot be used in a function that returns a value, so a failed read is
  // recorded here and an empty list is returned below instead of opening an optional that holds
  // nothing.
  EXPECT_TRUE(saved.has_value()) << error;
  return saved.value_or(std::vector<eyecare_consult_paths::saved_path>{});
}

// The fixture's tables file, read back the same way.
eyecare_consult_paths::saved_tables saved_fixture_tables() {
  // Made from the profile alone, without titles, finding names or note links. A comparison with
  // these tables has to be given a profile in the same way, or the added texts would count as
  // changes.
  std::istringstream file(
      text_of([](std::ostream& o) { eyecare_consult_paths::write_tables(o, fixture::profile); }));
  std::string error;
  auto saved = eyecare_consult_paths::read_tables(file, error);
  EXPECT_TRUE(saved.has_value()) << error;
  return saved.value_or(eyecare_consult_paths::saved_tables{});
}

TEST(answer_path_file, one_line_per_sequence_in_the_order_asked) {
  const std::string file =
      text_of([](std::ostream& o) { eyecare_consult_paths::write_paths(o, fixture::profile); });
  // The match covers the whole file: one comment line and then the six sequences, y before n at
  // each question. Alias is reached without alias being listed, because the answer to alpha stands
  // for it. A sequence that ends in the apology is written with "(no conclusion)" as its target.
  EXPECT_THAT(review_check::lines_of(file),
              ElementsAre(HasSubstr("# fixture_consult: every answer sequence"),
                          "alpha y, beta y -> First", "alpha y, beta n, gamma y -> Alias",
                          "alpha y, beta n, gamma n -> Second", "alpha n, beta y, gamma y -> Paged",
                          "alpha n, beta y, gamma n -> (no conclusion)",
                          "alpha n, beta n -> (no conclusion)"));
  std::ostringstream report;
  // False means that nothing changed. The saved side and the current side come from the same
  // profile, so each list below must read "none", and no count further down may be marked as
  // changed.
  EXPECT_FALSE(eyecare_consult_paths::compare_paths(report, saved_fixture_tables(), saved_fixture(),
                                                    fixture::profile));
  EXPECT_THAT(
      report.str(),
      HasSubstr("Fingerprint: " + consult::content_fingerprint(fixture::profile) +
                ", unchanged\nWording changed: none\nSettings changed: none\n"
                "Rules changed: none\n"
                "Advice moved, from the answer sequences before to the conclusions now: none\n"
                "Questions put in another order: none\nSign-off voided: none\n"
                "Answer sequences removed: none\nAnswer sequences added: none\n"));
  EXPECT_THAT(report.str(), Not(HasSubstr("(changed)")));
}

// A fingerprint that differs is a change even when every text saved agrees: the saved tables
// may come from a build that read the same texts otherwise.
TEST(answer_path_file, another_fingerprint_alone_is_a_change) {
  eyecare_consult_paths::saved_tables tables = saved_fixture_tables();
  tables.fingerprint = "0123456789abcdef";
  std::ostringstream report;
  // The paths and the texts agree here, so true can only come from the fingerprint.
  EXPECT_TRUE(
      eyecare_consult_paths::compare_paths(report, tables, saved_fixture(), fixture::profile));
  EXPECT_EQ(review_check::lines_of(report.str()).front(),
            "Fingerprint: 0123456789abcdef -> " + consult::content_fingerprint(fixture::profile));
}

TEST(answer_path_file, lines_that_are_not_sequences_are_refused_by_number) {
  // In turn: no arrow, an answer written out as a word, no answers at all, no space after a comma,
  // and no conclusion after the arrow. The comment line put before them is skipped but still
  // counted, so the refused line is number 2.
  for (const char* bad : {"alpha y, beta y First\n", "alpha yes -> First\n", " -> First\n",
                          "alpha y,beta y -> First\n", "alpha y -> \n"}) {
    std::istringstream file(std::string("# comment\n") + bad);
    std::string error;
    EXPECT_FALSE(eyecare_consult_paths::read_paths(file, error).has_value()) << bad;
    EXPECT_THAT(error, HasSubstr("line 2 ")) << bad;
  }
}

// What no file of the tool holds, refused with a message that shows at most a short piece of the
// line, every control character in it written out.
TEST(answer_path_file, what_the_tool_never_writes_is_refused_with_a_short_message) {
  // The loop runs up to and including the limit, which gives one line more than is allowed. They
  // are comment lines, so the limit holds for lines of any kind and not just for sequences.
  const std::string many_lines = [] {
    std::string text;
    for (std::size_t i = 0; i <= eyecare_consult_paths::max_saved_lines; ++i)
      text += "# comment\n";
    return text;
  }();
  struct hostile {
    const char* what;
    std::string file;
    std::string error;
  };
  // Bytes and lines are counted from 1. "alpha y -> Fi" takes 13 bytes, so the escape character is
  // byte 14. The piece of the line shown is cut at 40 bytes: the 11 bytes of "alpha y -> " and 29
  // of the letter F. A byte written out as \x82 counts as one byte towards the 40, though it takes
  // four characters in the message.
  const hostile cases[] = {
      {"a carriage return", "alpha y -> First\r\n",
       "line 1 ends in a carriage return: the file has CRLF line ends, which the tool never "
       "writes"},
      {"a control character", "alpha y -> Fi\x1b[2Jrst\n",
       "line 1 holds the control character \\x1b at byte 14, which the tool never writes"},
      {"a tab", "alpha y ->\tFirst\n",
       "line 1 holds the control character \\t at byte 11, which the tool never writes"},
      {"a line longer than any written",
       "alpha y -> " + std::string(eyecare_consult_paths::max_saved_line_bytes, 'F') + "\n",
       "line 1 is longer than 8192 bytes, longer than any the tool writes: \"alpha y -> " +
           std::string(29, 'F') + "...\""},
      {"the same line twice",
       "alpha y, beta y -> First\nalpha n -> Second\nalpha y, beta y -> "
       "First\n",
       "line 3 gives the answers of line 1 again: \"alpha y, beta y -> First\""},
      {"the same answers in another order", "alpha y, beta y -> First\nbeta y, alpha y -> Second\n",
       "line 2 gives the answers of line 1 again: \"beta y, alpha y -> Second\""},
      {"more lines than any file written", many_lines,
       "has more than 32768 lines, more than any file the tool writes"},
      {"a line that is not a sequence, with bytes outside ASCII",
       "alpha \x82\x9b maybe -> First, and a good deal more after it\n",
       "line 1 is not \"finding y, finding n, ... -> conclusion\": \"alpha \\x82\\x9b maybe -> "
       "First, and a good deal...\""},
  };
  for (const hostile& c : cases) {
    std::istringstream file(c.file);
    std::string error;
    EXPECT_FALSE(eyecare_consult_paths::read_paths(file, error).has_value()) << c.what;
    // The whole message is compared, because its length and the way it writes out odd bytes are
    // what is being tested.
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(tables_file, keeps_every_text_exactly_and_refuses_what_it_cannot_read) {
  const eyecare_consult_paths::saved_tables saved = saved_fixture_tables();
  // The same texts taken straight from the profile, without going through a file. Comparing the
  // two shows that writing and reading lose nothing, blank lines and leading spaces included.
  const eyecare_consult_paths::saved_tables built =
      eyecare_consult_paths::tables_of(fixture::profile);
  EXPECT_EQ(saved.program, "fixture_consult");
  EXPECT_EQ(saved.fingerprint, consult::content_fingerprint(fixture::profile));
  // The loop below reads both lists by one index, so it may run only when they are equally long.
  ASSERT_EQ(saved.texts.size(), built.texts.size());
  for (std::size_t i = 0; i < saved.texts.size(); ++i) {
    EXPECT_EQ(saved.texts[i].kind, built.texts[i].kind);
    EXPECT_EQ(saved.texts[i].key, built.texts[i].key);
    EXPECT_EQ(saved.texts[i].lines, built.texts[i].lines) << built.texts[i].kind;
  }
  struct bad_file {
    const char* file;
    const char* error;
  };
  // Each line holds a kind, a key and a text, divided by tabs. The program and the fingerprint
  // have no key, which leaves two tabs side by side. This is the least a tables file must name,
  // and the good file further down builds on it.
  const std::string named = "program\t\tfixture_consult\nfingerprint\t\t0123\n";
  for (const auto& [file, error] : {
           bad_file{"program\t\tfixture_consult\nfingerprint\n", "line 2 is not"},
           bad_file{"program\t\tfixture_consult\n", "names no program or no fingerprint"},
           bad_file{"fingerprint\t\t0123\n", "names no program or no fingerprint"},
           bad_file{"program\t\tfixture_consult\r\nfingerprint\t\t0123\r\n",
                    "line 1 ends in a carriage return"},
           bad_file{"program\t\tfixture_consult\nprogram\t\tpupil_consult\nfingerprint\t\t0123\n",
                    "line 2 takes up again what line 1 began: \"program\\t\\tpupil_consult\""},
           bad_file{"program\t\tfixture_consult\nfingerprint\t\t0123\nquestion\talpha\tone\n"
                    "question\tbeta\ttwo\nquestion\talpha\tthree\n",
                    "line 5 takes up again what line 3 began"},
           bad_file{"program\t\tfixture_consult\nfingerprint\t\t0\x07\n",
                    "line 2 holds the control character \\x07 at byte 15"},
       }) {
    std::istringstream in(file);
    std::string why;
    EXPECT_FALSE(eyecare_consult_paths::read_tables(in, why).has_value()) << file;
    EXPECT_THAT(why, HasSubstr(error)) << file;
  }
  // A text's lines one after another, tabs in the text, and bytes outside ASCII (the texts are
  // code page 437) are what the tool writes.
  std::istringstream good(named +
                          "advisory page 1\tFirst\t\x82t\xe9\tx\nadvisory page 1\tFirst\t\n");
  std::string why;
  const auto read = eyecare_consult_paths::read_tables(good, why);
  ASSERT_TRUE(read.has_value()) << why;
  // Two neighbouring lines with the same kind and key are one text of two lines. Only the first
  // two tabs of a line divide it, so the later tab stays in the text, and a line with nothing
  // after its second tab is kept as an empty line.
  ASSERT_EQ(read->texts.size(), 1u);
  EXPECT_THAT(read->texts[0].lines, ElementsAre("\x82t\xe9\tx", ""));
}

// The fixture's tables file with the titles and the clinical notes, read back.
eyecare_consult_paths::saved_tables saved_tables_of(const eyecare_consult_paths::answer_walk& w) {
  std::istringstream file(
      text_of([&](std::ostream& o) { eyecare_consult_paths::write_tables(o, w); }));
  std::string error;
  auto saved = eyecare_consult_paths::read_tables(file, error);
  EXPECT_TRUE(saved.has_value()) << error;
  return saved.value_or(eyecare_consult_paths::saved_tables{});
}

// How the fixture's conclusions are named in a change report: key, title, first line of advice.
const std::string first_named = "First \"the first finding\" (advice opens \"FIRST heading\")";
const std::string second_named = "Second \"the second\" (advice opens \"SECOND heading\")";
const std::string paged_named = "Paged \"two pages\" (advice opens \"PAGED heading\")";
const std::string alias_named = "Alias \"alpha asked again\" (advice opens \"ALIAS heading\")";
// Answers that reach no rule have neither key nor title, so the report names them by the opening
// of the apology.
const std::string none_named = "(no conclusion) (apology opens \"Sorry, no conclusion.\")";

// The fixture changed in several ways; each report is worked out by hand from the tables.
constexpr consult::rule moved_rules[] = {fixture::rules[1], fixture::rules[0], fixture::rules[2],
                                         fixture::rules[3]};
// With alpha y, rule Second now asks gamma first: n ends there, and y goes on to Paged, which asks
// beta. Beta y ends in Paged and beta n fails First as well, so First is never reached. What was
// "alpha y, beta y" now splits between Second and Paged by the answer to gamma.
constexpr consult::rule moved_down_rules[] = {fixture::rules[1], fixture::rules[2],
                                              fixture::rules[0], fixture::rules[3]};
// First now wants gamma as well. After alpha y and beta y, gamma y still ends in First, while
// gamma n falls through to Second, which wants alpha y and gamma n.
constexpr consult::rule added_rules[] = {
    {"First", {consult::present("alpha"), consult::present("beta"), consult::present("gamma")}},
    fixture::rules[1],
    fixture::rules[2],
    fixture::rules[3]};
// The rule keeps its place and its condition and changes its conclusion alone. The report matches
// rules by conclusion, so it tells this as Alias gone and Again new, not as one rule renamed.
constexpr consult::rule renamed_rules[] = {fixture::rules[0],
                                           fixture::rules[1],
                                           fixture::rules[2],
                                           {"Again", {consult::present("alias")}}};
// Goes with the renamed rule, so that the new conclusion has an advisory. The text is the one
// Alias had, which is why the advice is said to open as before.
constexpr consult::advisory renamed_advisories[] = {fixture::advisories[0],
                                                    fixture::advisories[1],
                                                    fixture::advisories[2],
                                                    {"Again", fixture::alias_text}};
// The keys stay where they are and the texts trade places, so no rule and no answer sequence
// changes, yet two conclusions give other advice.
constexpr consult::advisory swapped_advisories[] = {{"First", fixture::second_text},
                                                    {"Second", fixture::first_text},
                                                    fixture::advisories[2],
                                                    fixture::advisories[3]};
// Paged now asks gamma before beta. With alpha n, a gamma n ends in the apology at once, and a
// gamma y goes on to beta. The sequences with alpha y still meet beta first in rule 1 and stay as
// they were.
constexpr consult::rule reordered_rules[] = {
    fixture::rules[0],
    fixture::rules[1],
    {"Paged", {consult::present("gamma"), consult::present("beta")}},
    fixture::rules[3]};
// The fifth rule repeats the fourth. Whenever its condition would hold, rule 4 has already won, so
// the added rule changes the tables without changing any sequence.
constexpr consult::rule idle_rule_added[] = {
    fixture::rules[0], fixture::rules[1], fixture::rules[2], fixture::rules[3], fixture::rules[3]};

// With the findings named, a move of advice is told in words as well, and a name that changes
// is a change of wording that voids the sign-off of each conclusion whose rules test the
// finding, and of the answers without one where a dead end asks it.
TEST(answer_path_file, the_change_report_tells_the_answers_in_words) {
  // Compares the saved fixture, with its finding names, to the given profile and names, and
  // returns the report line by line. Neither side has conclusion titles, so conclusions appear
  // here by key and opening line alone. Both uses below change something, hence the expectation
  // that the comparison says so.
  const auto report_of = [&](const consult::program_profile& p,
                             std::span<const consult::finding_name> names) {
    std::ostringstream out;
    EXPECT_TRUE(eyecare_consult_paths::compare_paths(
        out,
        saved_tables_of(
            eyecare_consult_paths::answer_walk(fixture::profile, {}, fixture::finding_names)),
        saved_fixture(), eyecare_consult_paths::answer_walk(p, {}, names)));
    return review_check::lines_of(out.str());
  };
  consult::program_profile moved = fixture::profile;
  moved.rules = moved_rules;
  const auto move = report_of(moved, fixture::finding_names);
  EXPECT_THAT(move, Contains("Wording changed: none"));
  const auto moves =
      std::find(move.begin(), move.end(),
                "Advice moved, from the answer sequences before to the conclusions now: 1");
  // The next check steps five lines past this one, so the heading must have been found.
  ASSERT_NE(moves, move.end());
  EXPECT_THAT(
      std::vector<std::string>(moves + 1, moves + 6),
      ElementsAre("  from First (advice opens \"FIRST heading\"), 1 answer sequence before:",
                  "      alpha y, beta y", "      in words: alpha seen, beta seen",
                  "    now to Second (advice opens \"SECOND heading\"), 1 answer sequence, "
                  "with gamma n",
                  "        in words: gamma absent"));

  constexpr consult::finding_name renamed[] = {fixture::finding_names[0],
                                               fixture::finding_names[1],
                                               {"gamma", "gamma seen", "no gamma"},
                                               fixture::finding_names[3]};
  // The profile is the same as the saved one and just the n words of gamma differ, so whatever the
  // report lists comes from that name.
  const auto report = report_of(fixture::profile, renamed);
  const auto at = std::find(report.begin(), report.end(), "Wording changed: 1");
  ASSERT_NE(at, report.end());
  EXPECT_THAT(std::vector<std::string>(at + 1, at + 4),
              ElementsAre("  finding name \"gamma\", line 2:", "    before: \"n: gamma absent\"",
                          "    after:  \"n: no gamma\""));
  // The rules of Second and Paged test gamma, that of First and Alias do not; the dead end
  // "alpha n, beta y, gamma n" asks it.
  const auto voided = std::find(report.begin(), report.end(), "Sign-off voided: 3");
  ASSERT_NE(voided, report.end());
  EXPECT_THAT(std::vector<std::string>(voided + 1, voided + 7),
              ElementsAre("  Second (advice opens \"SECOND heading\")",
                          "    the words of finding \"gamma\" changed",
                          "  Paged (advice opens \"PAGED heading\")",
                          "    the words of finding \"gamma\" changed",
                          "  (no conclusion) (apology opens \"Sorry, no conclusion.\")",
                          "    the words of finding \"gamma\" changed"));
}

TEST(answer_path_file, the_change_report_names_what_changed_and_the_advice_moved) {
  // One changed set of tables with the report expected of it. The report is matched whole and in
  // order, while of the counts that follow it only the lines marked as changed are listed.
  struct change {
    const char* what;
    std::span<const consult::rule> rules;
    std::span<const consult::advisory> advisories;
    std::vector<std::string> report;  // the report's lines after the fingerprint, up to the counts
    std::vector<std::string> counts_changed;
  };
  const std::string moves = "Advice moved, from the answer sequences before to the conclusions now";
  // In the first case rule Second comes first and asks gamma right after alpha. Gamma n ends
  // there, and gamma y goes on to beta, which leads to First or Alias. Alias is reached by the
  // same three answers in another order, so it is told as a question moved and not as a sequence
  // removed and added. First and Second each lose one sequence and gain one, so no count changes.
  const change changes[] = {
      // Two rules trade places: the one now tried earlier is the one that moved. The sequence
      // before is told as it was asked, without the gamma it never answered.
      {"rule 2 moved before rule 1",
       moved_rules,
       fixture::advisories,
       {"Wording changed: none",
        "Settings changed: none",
        "Rules changed: 1",
        "  rule order:",
        "    rule 2 \"Second\": now rule 1, moved up above rule 1 \"First\"",
        moves + ": 1",
        "  from " + first_named + ", 1 answer sequence before:",
        "      alpha y, beta y",
        "    now to " + second_named + ", 1 answer sequence, with gamma n",
        "Questions put in another order: 1",
        "  gamma now asked before beta (in 1 answer sequence before)",
        "Sign-off voided: 3",
        "  " + second_named,
        "    rule 2 \"Second\": now rule 1",
        "    advice moved from First",
        "    1 answer sequence removed, 1 added",
        "  " + first_named,
        "    advice moved to Second",
        "    1 answer sequence removed, 1 added",
        "  " + alias_named,
        "    questions put in another order: gamma now asked before beta",
        "Answer sequences removed: 2",
        "  alpha y, beta y -> First; now asks gamma as well",
        "  alpha y, beta n, gamma n -> Second; now ends in Second after only alpha yes, gamma no",
        "Answer sequences added: 2",
        "  alpha y, gamma y, beta y -> First",
        "  alpha y, gamma n -> Second"},
       {}},
      // Rule 1 moved down past two rules, which no longer makes it reachable: its one sequence
      // now reaches two conclusions, told under it once.
      {"rule 1 moved down below rules 2 and 3",
       moved_down_rules,
       fixture::advisories,
       {"Wording changed: none",
        "Settings changed: none",
        "Rules changed: 1",
        "  rule order:",
        "    rule 1 \"First\": now rule 3, moved down below rule 2 \"Second\", rule 3 \"Paged\"",
        moves + ": 1",
        "  from " + first_named + ", 1 answer sequence before:",
        "      alpha y, beta y",
        "    now to " + paged_named + ", 1 answer sequence, with gamma y",
        "    now to " + second_named + ", 1 answer sequence, with gamma n",
        "Questions put in another order: 1",
        "  gamma now asked before beta (in 1 answer sequence before)",
        "Sign-off voided: 4",
        "  " + second_named,
        "    advice moved from First",
        "    1 answer sequence removed, 1 added",
        "  " + paged_named,
        "    advice moved from First",
        "    1 answer sequence added",
        "  " + first_named,
        "    rule 1 \"First\": now rule 3",
        "    advice moved to Paged, Second",
        "    1 answer sequence removed",
        "  " + alias_named,
        "    questions put in another order: gamma now asked before beta",
        "Answer sequences removed: 2",
        "  alpha y, beta y -> First; now asks gamma as well",
        "  alpha y, beta n, gamma n -> Second; now ends in Second after only alpha yes, gamma no",
        "Answer sequences added: 2",
        "  alpha y, gamma y, beta y -> Paged",
        "  alpha y, gamma n -> Second"},
       {"  First: 1 -> 0  (changed)", "  Paged: 1 -> 2  (changed)"}},
      {"a condition added to rule 1",
       added_rules,
       fixture::advisories,
       {"Wording changed: none",
        "Settings changed: none",
        "Rules changed: 1",
        "  rules of \"First\":",
        "    before: rule 1: \"alpha y, beta y\"",
        "    after:  rule 1: \"alpha y, beta y, gamma y\"",
        moves + ": 1",
        "  from " + first_named + ", 1 answer sequence before:",
        "      alpha y, beta y",
        "    now to " + second_named + ", 1 answer sequence, with gamma n",
        "Questions put in another order: none",
        "Sign-off voided: 2",
        "  " + first_named,
        "    the conditions of its rules changed (rule 1)",
        "    advice moved to Second",
        "    1 answer sequence removed, 1 added",
        "  " + second_named,
        "    advice moved from First",
        "    1 answer sequence added",
        "Answer sequences removed: 1",
        "  alpha y, beta y -> First; now asks gamma as well",
        "Answer sequences added: 2",
        "  alpha y, beta y, gamma y -> First",
        "  alpha y, beta y, gamma n -> Second"},
       {"  Second: 1 -> 2  (changed)"}},
      // A conclusion no longer in the tables is named as the saved tables named it; the new one
      // has no title.
      {"an advisory renamed",
       renamed_rules,
       renamed_advisories,
       {"Wording changed: 2",
        "  advisory page 1 \"Again\", line 1:",
        "    before: (no line)",
        "    after:  \"   ALIAS heading\"",
        "  advisory page 1 \"Alias\", line 1:",
        "    before: \"   ALIAS heading\"",
        "    after:  (no line)",
        "Settings changed: none",
        "Rules changed: 3",
        "  rule order:",
        "    rule 4 \"Alias\": no longer a rule",
        "    rule 4 \"Again\": new",
        "  rules of \"Again\":",
        "    before: (no line)",
        "    after:  rule 4: \"alias y\"",
        "  rules of \"Alias\":",
        "    before: rule 4: \"alias y\"",
        "    after:  (no line)",
        moves + ": 1",
        "  from " + alias_named + ", 1 answer sequence before:",
        "      alpha y, beta n, gamma y",
        "    now to Again (advice opens \"ALIAS heading\"), 1 answer sequence",
        "Questions put in another order: none",
        "Sign-off voided: 2",
        "  Again (advice opens \"ALIAS heading\")",
        "    rule 4 \"Again\" new",
        "    the conditions of its rules changed (rule 4)",
        "    advisory page 1 changed",
        "    advice moved from Alias",
        "  " + alias_named + " (no longer in the tables)",
        "    rule 4 \"Alias\" no longer a rule",
        "    the conditions of its rules changed (rule 4)",
        "    advisory page 1 changed",
        "    advice moved to Again",
        "Answer sequences removed: none",
        "Answer sequences added: none"},
       {"  Again: 0 -> 1  (changed)", "  Alias: 1 -> 0  (changed)"}},
      // Two advisories' texts swapped: every consultation ends where it did, with other advice,
      // and each conclusion is named by the advice it now opens with.
      {"two advisory texts swapped",
       fixture::rules,
       swapped_advisories,
       {"Wording changed: 2",
        "  advisory page 1 \"First\", lines 1 to 3:",
        "    before: \"   FIRST heading\"",
        "    before: \"\"",
        "    before: \" first body\"",
        "    after:  \"   SECOND heading\"",
        "  advisory page 1 \"Second\", lines 1 to 3:",
        "    before: \"   SECOND heading\"",
        "    after:  \"   FIRST heading\"",
        "    after:  \"\"",
        "    after:  \" first body\"",
        "Settings changed: none",
        "Rules changed: none",
        moves + ": none",
        "Questions put in another order: none",
        "Sign-off voided: 2",
        "  First \"the first finding\" (advice opens \"SECOND heading\")",
        "    advisory page 1 changed",
        "  Second \"the second\" (advice opens \"FIRST heading\")",
        "    advisory page 1 changed",
        "Answer sequences removed: none",
        "Answer sequences added: none"},
       {}},
      // Only the order of the questions changes: no consultation ends elsewhere.
      {"a rule's conditions in another order",
       reordered_rules,
       fixture::advisories,
       {"Wording changed: none",
        "Settings changed: none",
        "Rules changed: 1",
        "  rules of \"Paged\":",
        "    before: rule 3: \"beta y, gamma y\"",
        "    after:  rule 3: \"gamma y, beta y\"",
        moves + ": none",
        "Questions put in another order: 1",
        "  gamma now asked before beta (in 1 answer sequence before)",
        "Sign-off voided: 2",
        "  " + paged_named,
        "    the conditions of its rules changed (rule 3)",
        "    questions put in another order: gamma now asked before beta",
        "  " + none_named,
        "    2 answer sequences removed, 2 added",
        "Answer sequences removed: 2",
        "  alpha n, beta y, gamma n -> (no conclusion); now ends in (no conclusion) after only "
        "alpha no, gamma no",
        "  alpha n, beta n -> (no conclusion); now asks gamma as well",
        "Answer sequences added: 2",
        "  alpha n, gamma y, beta n -> (no conclusion)",
        "  alpha n, gamma n -> (no conclusion)"},
       {}},
      // No answer sequence changes at all, yet the tables did.
      {"a rule that never wins added",
       idle_rule_added,
       fixture::advisories,
       {"Wording changed: none", "Settings changed: none", "Rules changed: 2", "  rule order:",
        "    rule 5 \"Alias\": new", "  rules of \"Alias\":", "    before: (no line)",
        "    after:  rule 5: \"alias y\"", moves + ": none", "Questions put in another order: none",
        "Sign-off voided: 1", "  " + alias_named, "    rule 5 \"Alias\" new",
        "    the conditions of its rules changed (rule 5)", "Answer sequences removed: none",
        "Answer sequences added: none"},
       {}},
  };
  // Both saved files are read once, and each case is compared with the same starting point.
  const auto before = saved_fixture();
  // The titles are given here and again to the current side in the loop, so they serve to name the
  // conclusions and do not count as a change themselves.
  const auto tables =
      saved_tables_of(eyecare_consult_paths::answer_walk(fixture::profile, fixture_titles));
  for (const change& c : changes) {
    // A fresh copy for each case keeps one change from carrying over into the next.
    consult::program_profile p = fixture::profile;
    p.rules = c.rules;
    p.advisories = c.advisories;
    std::ostringstream out;
    EXPECT_TRUE(eyecare_consult_paths::compare_paths(
        out, tables, before, eyecare_consult_paths::answer_walk(p, fixture_titles)))
        << c.what;
    const auto lines = review_check::lines_of(out.str());
    ASSERT_FALSE(lines.empty());
    // The first line is checked apart from the list, since the fingerprints are computed and not
    // written out by hand. A new one is expected in each case, even for the added rule that never
    // wins.
    EXPECT_EQ(lines[0], "Fingerprint: " + consult::content_fingerprint(fixture::profile) + " -> " +
                            consult::content_fingerprint(p))
        << c.what;
    // The heading of the counts marks where the expected report ends, so it is looked for by its
    // opening words instead of by a fixed line number.
    const auto counts = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("Answer sequences per conclusion (sequences of answers, not patients)");
    });
    ASSERT_NE(counts, lines.end()) << c.what;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, counts), c.report) << c.what;
    std::vector<std::string> changed;
    for (auto line = counts + 1; line != lines.end(); ++line)
      if (line->find("(changed)") != std::string::npos)
        changed.push_back(*line);
    EXPECT_EQ(changed, c.counts_changed) << c.what;
  }
}

// Texts and settings that no answer sequence shows are reported too, with the sign-off they void:
// a question's, of the conclusions it is asked on the way to; a title's or a note link's, of its
// conclusion; a text that every consultation shows, of every conclusion.
TEST(answer_path_file, the_change_report_names_wording_and_settings) {
  // Static, so that the lambdas in the cases below can name these arrays without capturing them,
  // and so that the profiles changed by those lambdas refer to tables that stay in place.
  static constexpr consult::question_row other_prompt[] = {fixture::questions[0],
                                                           fixture::questions[1],
                                                           {"gamma", " Is gamma present (y/n) ?"},
                                                           fixture::questions[3]};
  static constexpr consult::introduction_page any_key[] = {
      {fixture::intro_one, false, " SPACE TO GO ON", false,
       consult::key_policy::any_key_continues}};
  static constexpr std::string_view other_credits[] = {"", "  other credits", ""};
  static constexpr consult::conclusion_title retitled[] = {
      {"First", "the first one"}, fixture_titles[1], fixture_titles[2], fixture_titles[3]};
  // Keeps the first link of Paged and drops the second, which the report has to show as a second
  // line that is no longer there.
  static constexpr consult::review_note one_note[] = {fixture_notes[0]};
  // Holds what the review adds to the tables. The defaults are the titles and links that were
  // saved, so a case that leaves them alone compares equal on both.
  struct review_texts {
    std::span<const consult::conclusion_title> titles = fixture_titles;
    std::span<const consult::review_note> notes = fixture_notes;
  };
  struct change {
    const char* what;
    std::function<void(consult::program_profile&, review_texts&)> apply;
    std::vector<std::string> listed;  // the list that names it, and its entry
    std::vector<std::string> voided;
  };
  // Builds the list of voided sign-offs for a text that every consultation shows: the four
  // conclusions and the answers without one, five in all, each with the same single reason.
  const auto every = [](const std::string& reason) {
    std::vector<std::string> lines{"Sign-off voided: 5"};
    for (const std::string& named :
         {first_named, second_named, paged_named, alias_named, none_named}) {
      lines.push_back("  " + named);
      lines.push_back("    " + reason);
    }
    return lines;
  };
  // First is missing from the sign-offs that this change voids: its one sequence, "alpha y, beta
  // y", ends before gamma is put. Alias is among them although its rule does not test gamma,
  // because gamma is asked on the way to it.
  const std::string question_changed = "    question \"gamma\" changed";
  // Window titles are counted from 1 in the report, so index 2 is told as "3". The cases that void
  // one sign-off also expect the heading that follows the list, which shows that the list ends
  // there.
  const change changes[] = {
      {"a question",
       [](auto& p, auto&) { p.questions = other_prompt; },
       {"Wording changed: 1", "  question \"gamma\", line 1:",
        "    before: \" Is gamma seen (y/n) ?\"", "    after:  \" Is gamma present (y/n) ?\""},
       {"Sign-off voided: 4", "  " + second_named, question_changed, "  " + paged_named,
        question_changed, "  " + alias_named, question_changed, "  " + none_named,
        question_changed}},
      {"a window title",
       [](auto& p, auto&) { p.window_titles[2] = "INTRODUCTION"; },
       {"Wording changed: 1", "  window title \"3\", line 1:", "    before: \"INTRO\"",
        "    after:  \"INTRODUCTION\""},
       every("the windows changed, which every consultation shows")},
      {"the credits",
       [](auto& p, auto&) { p.credits = other_credits; },
       {"Wording changed: 1", "  credits, line 2:", "    before: \"  fixture credits\"",
        "    after:  \"  other credits\""},
       every("the credits changed, which every consultation shows")},
      {"an introduction's key policy",
       [](auto& p, auto&) { p.introduction = any_key; },
       {"Settings changed: 1", "  introduction setting \"page 1\", line 3:",
        "    before: \"keys: space continues, any other key ends\"",
        "    after:  \"keys: any key continues\""},
       every("the introduction changed, which every consultation shows")},
      {"a title",
       [](auto&, auto& r) { r.titles = retitled; },
       {"Wording changed: 1", "  conclusion title \"First\", line 1:",
        "    before: \"the first finding\"", "    after:  \"the first one\""},
       {"Sign-off voided: 1", "  First \"the first one\" (advice opens \"FIRST heading\")",
        "    its title changed", "Answer sequences removed: none"}},
      {"a link to a clinical note",
       [](auto&, auto& r) { r.notes = one_note; },
       {"Wording changed: 1", "  clinical note \"Paged\", line 2:", "    before: \"other-note\"",
        "    after:  (no line)"},
       {"Sign-off voided: 1", "  " + paged_named, "    its links to the clinical notes changed",
        "Answer sequences removed: none"}},
  };
  const auto tables = saved_tables_of(
      eyecare_consult_paths::answer_walk(fixture::profile, fixture_titles, {}, fixture_notes));
  for (const change& c : changes) {
    consult::program_profile p = fixture::profile;
    review_texts texts;
    // The case changes the copy of the profile, the review texts or neither of the other's parts;
    // both are made anew in each round.
    c.apply(p, texts);
    std::ostringstream out;
    EXPECT_TRUE(eyecare_consult_paths::compare_paths(
        out, tables, saved_fixture(),
        eyecare_consult_paths::answer_walk(p, texts.titles, {}, texts.notes)))
        << c.what;
    const auto lines = review_check::lines_of(out.str());
    // The two parts are looked up separately by their first line, which holds the count, and the
    // lines after it must then follow without a gap.
    for (const std::vector<std::string>& part : {c.listed, c.voided}) {
      const auto at = std::find(lines.begin(), lines.end(), part.front());
      ASSERT_NE(at, lines.end()) << c.what << ": " << part.front() << "\n" << out.str();
      // Makes sure that enough lines are left in the report before an iterator is moved forward by
      // the length of the part.
      ASSERT_LE(part.size(), static_cast<std::size_t>(lines.end() - at)) << c.what;
      EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(part.size())), part)
          << c.what;
    }
  }
}

}  // namespace

namespace {

// The clinical notes as the review document reads them: numbers and titles from the headings,
// the text with its line wrapping undone, and each malformed file refused with the reason.
TEST(clinical_notes, are_read_by_anchor_number_and_title) {
  // What stands before the first anchor belongs to no note, and a heading of a section such as
  // Minor ends the note before it. A wrapped line is joined to its paragraph or list item with one
  // space, but a line that begins a nested item stays on its own with its indentation.
  const std::string file =
      "# Notes\n\nIntroduction, no note's text.\n\n## Urgent\n\n<a id=\"first\"></a>\n\n"
      "### 7. First point: with a colon\n\n**Concerns:** a `Key`.\n\nOne paragraph\nwrapped "
      "twice\nover lines.\n\n- A question\n  that wraps?\n  - a nested item\n- Another?\n\n"
      "## Minor\n\n<a id=\"second\"></a>\n\n### 12. Second point\n\nIts text.\n";
  std::istringstream in(file);
  std::string error;
  const auto notes = eyecare_consult_paths::read_clinical_notes(in, error);
  ASSERT_TRUE(notes) << error;
  ASSERT_EQ(notes->size(), 2u);
  EXPECT_EQ((*notes)[0].id, "first");
  // The number is kept as text, just as the heading gives it. The two notes are numbered 7 and 12,
  // so numbers need neither start at 1 nor follow each other.
  EXPECT_EQ((*notes)[0].number, "7");
  EXPECT_EQ((*notes)[0].title, "First point: with a colon");
  EXPECT_THAT((*notes)[0].text,
              ElementsAre("**Concerns:** a `Key`.", "", "One paragraph wrapped twice over lines.",
                          "", "- A question that wraps?", "  - a nested item", "- Another?"));
  EXPECT_EQ((*notes)[1].number, "12");
  EXPECT_THAT((*notes)[1].text, ElementsAre("Its text."));
  // Two conclusions cite an anchor that no note has. It must be told once, and a list whose
  // anchors are all found gives an empty text.
  const consult::review_note cited[] = {{"A", "second"}, {"B", "gone"}, {"C", "gone"}};
  EXPECT_EQ(eyecare_consult_paths::notes_missing(cited, *notes), "\"gone\"");
  EXPECT_EQ(eyecare_consult_paths::notes_missing(std::span(cited, 1), *notes), "");

  struct bad_case {
    std::string text, reason;
  };
  // An anchor needs a numbered title as the next line with text. In the third case a second anchor
  // comes first, and the message names the anchor left without a title, "a", not the one that
  // interrupted it. In the last case there is a numbered title but no anchor, so the file holds no
  // note at all.
  const bad_case bad[] = {
      {"<a id=\"a\"></a>\n\nJust text.\n",
       "line 3: the anchor \"a\" is followed by \"Just text.\""},
      {"<a id=\"a\"></a>\n\n### Title without a number\n", "not by \"### N. Title\""},
      {"<a id=\"a\"></a>\n<a id=\"b\"></a>\n### 1. B\n",
       "line 2: the anchor \"a\" is followed by no"},
      {"<a id=\"a\"></a>\n### 1. A\n<a id=\"a\"></a>\n### 2. A\n", "\"a\" stands twice"},
      {"# Notes\n\n<a id=\"a\"></a>\n", "at the end is followed by no"},
      {"# Notes without anchors\n\n### 1. A\n", "no note"},
  };
  for (const bad_case& c : bad) {
    std::istringstream bad_in(c.text);
    EXPECT_FALSE(eyecare_consult_paths::read_clinical_notes(bad_in, error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.text;
  }
}

}  // namespace

namespace {

// Two rules lead to "Left", each by two sequences that differ in the answers before it: each
// rule's group is told by the answers both its sequences share, in the order asked.
constexpr consult::question_row grouped_questions[] = {
    {"d", " D (y/n) ?"}, {"a", " A (y/n) ?"}, {"b", " B (y/n) ?"}, {"c", " C (y/n) ?"}};
// With d y, b y ends in Other and b n goes on to a; with d n, a is asked straight away. An a y
// ends in rule 2. After a n, rule 3 needs b and c, and rule 4 takes over on c y where b was n. So
// Left is reached by two rules, each on both sides of d.
constexpr consult::rule grouped_rules[] = {
    {"Other", {present("d"), present("b")}},
    {"Left", {present("a")}},
    {"Right", {present("b"), present("c")}},
    {"Left", {present("c")}},
};
// Three advisories for four rules, since both rules that conclude Left share one text.
constexpr consult::advisory grouped_advisories[] = {
    {"Other", fixture::first_text}, {"Left", fixture::second_text}, {"Right", fixture::alias_text}};
constexpr consult::finding_name grouped_names[] = {{"d", "d seen", "no d"},
                                                   {"a", "a seen", "no a"},
                                                   {"b", "b seen", "no b"},
                                                   {"c", "c seen", "no c"}};

TEST(review_document, what_leads_to_a_conclusion_rule_by_rule_with_the_answers_shared) {
  consult::program_profile p = fixture::profile;
  p.questions = grouped_questions;
  p.rules = grouped_rules;
  p.advisories = grouped_advisories;
  const eyecare_consult_paths::answer_walk w(p, {}, grouped_names);
  // "d y, b n, a y" and "d n, a y" by rule 2; "d y, b n, a n, c y" and "d n, a n, b n, c y"
  // by rule 4.
  const auto left = eyecare_consult_paths::combinations_to(w, "Left");
  // Two groups, one for each rule that concludes Left, in the order of the rules. Their rule index
  // counts from 0, so 1 and 3 are written in the document as Rule 2 and Rule 4.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rule, 1u);
  // The two sequences of rule 2 disagree on d, and b is asked in just one of them, so a y is the
  // one answer they share.
  EXPECT_THAT(left[0].answers, ElementsAre(std::pair<std::string_view, char>{"a", 'y'}));
  EXPECT_EQ(left[0].sequences, 2u);
  EXPECT_EQ(left[1].rule, 3u);
  // The two sequences of rule 4 ask a and b in opposite orders. The shared answers follow the
  // first of them, where b comes before a, and d is left out because it is y in one and n in the
  // other.
  EXPECT_THAT(left[1].answers, ElementsAre(std::pair<std::string_view, char>{"b", 'n'},
                                           std::pair<std::string_view, char>{"a", 'n'},
                                           std::pair<std::string_view, char>{"c", 'y'}));
  EXPECT_EQ(left[1].sequences, 2u);
  const auto right = eyecare_consult_paths::combinations_to(w, "Right");
  // Right needs d n, a n, b y and c y. With d y, a b y would already have ended in Other, which
  // leaves one sequence.
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].sequences, 1u);
  EXPECT_EQ(right[0].answers.size(), 4u) << "one sequence shares all its answers";
  // A conclusion that no rule names gives an empty list and not an error.
  EXPECT_THAT(eyecare_consult_paths::combinations_to(w, "Nowhere"), IsEmpty());

  const std::string doc = text_of([&](std::ostream& o) {
    eyecare_consult_paths::write_review(o, w, {"fixture", "9.9", {}, {}});
  });
  // The document tells each group's shared answers in words first and by finding key in brackets
  // after them, in the same order as the list above.
  EXPECT_THAT(doc, AllOf(HasSubstr("- Rule 2, 2 answer sequences: a seen (`a` y)\n"),
                         HasSubstr("- Rule 4, 2 answer sequences: no b, no a, c seen (`b` n, "
                                   "`a` n, `c` y)\n")));
}

}  // namespace
