// The text report: the decision tree, the example sequences, the counts and the warnings.
#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "text_report.hpp"

namespace eyecare_consult_paths {

namespace {

using consult::consultation_record;
using consult::program_profile;

// Prints a node and then, one level deeper, what follows "y" and what follows "n". `answer` is the
// reply that led here, empty at the root. A leaf prints its conclusion and ends the descent; a
// child that is not there is passed over.
void print_node(std::ostream& out, const answer_walk& w, const answer_node& n, int depth,
                std::string_view answer) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const std::string lead = answer.empty() ? "" : std::string(answer) + " ";
  if (n.leaf) {
    out << indent << lead << "=> " << conclusion_text(w, *n.leaf) << '\n';
    return;
  }
  out << indent << lead << n.question << ": " << prompt_of(w.profile, n.question) << '\n';
  if (n.yes)
    print_node(out, w, *n.yes, depth + 1, "y");
  if (n.no)
    print_node(out, w, *n.no, depth + 1, "n");
}

// Two conditions of one rule that want the same remembered answer both present and absent.
bool contradicts_itself(const program_profile& p, const consult::rule& r) {
  // Findings are compared by the key their answer is recorded under, so two findings that share a
  // recorded key count as one. A finding without a question row stands for itself.
  auto recorded = [&](std::string_view finding) {
    const consult::question_row* row = consult::find_question(p.questions, finding);
    return row ? row->recorded_key : finding;
  };
  const auto conditions = r.conditions();
  // Looks at each pair once. With a and b both recorded as x, a rule that wants a present and b
  // absent contradicts itself, though it names two findings.
  for (std::size_t i = 0; i < conditions.size(); ++i)
    for (std::size_t j = i + 1; j < conditions.size(); ++j)
      if (conditions[i].wanted != conditions[j].wanted &&
          recorded(conditions[i].finding_key) == recorded(conditions[j].finding_key))
        return true;
  return false;
}

// Rules that want one finding both present and absent, and rules that hold only where an
// earlier rule has already won.
void rules_without_cases(const answer_walk& w, std::vector<std::string>& never_hold,
                         std::vector<std::string>& never_win) {
  // Indexes, from 0, of the rules that decided at least one path. Paths that end in the apology
  // have no rule and add nothing.
  std::set<std::size_t> winners;
  for (const consultation_record& r : w.paths)
    if (r.rule)
      winners.insert(*r.rule);
  // The contradiction is tested first: such a rule wins no path either, and would otherwise be
  // listed with the wrong reason. A rule lands in one list at most.
  for (std::size_t i = 0; i < w.profile.rules.size(); ++i) {
    if (contradicts_itself(w.profile, w.profile.rules[i]))
      never_hold.push_back(rule_name(w.profile, i) + ": wants one finding both present and absent");
    else if (!winners.count(i))
      never_win.push_back(rule_name(w.profile, i) +
                          ": earlier rules take every case it could hold in");
  }
}

// Question rows that no answer sequence reaches.
std::vector<std::string> questions_never_asked(const answer_walk& w) {
  // Holds views of the keys, not copies. The result follows the order of the question table, not
  // the order of asking.
  std::set<std::string_view> asked;
  for (const consultation_record& r : w.paths)
    asked.insert(r.questions.begin(), r.questions.end());
  std::vector<std::string> never_asked;
  for (const consult::question_row& row : w.profile.questions)
    if (!asked.count(row.finding_key))
      never_asked.push_back(in_quotes(row.finding_key));
  return never_asked;
}

// Groups of advisories that open with the same line, each with the rules that lead to it.
std::vector<std::string> advisories_sharing_a_first_line(const program_profile& profile) {
  // The map is sorted by the line's text, so the groups come out in that order; within a group the
  // conclusions keep the order of the advisories.
  std::map<std::string_view, std::vector<std::string_view>> by_first_line;
  for (const consult::advisory& a : profile.advisories)
    by_first_line[first_line(profile, a.conclusion_key)].push_back(a.conclusion_key);
  std::vector<std::string> shared;
  for (const auto& [line, keys] : by_first_line) {
    if (keys.size() < 2)
      continue;
    std::string item;
    for (std::string_view key : keys) {
      if (!item.empty())
        item += ", ";
      item += in_quotes(key);
      // Adds every rule that leads to the conclusion, numbered from 1: a key reached by the second
      // and fifth rules gets " (rule 2) (rule 5)". A key that no rule names stands alone.
      for (std::size_t i = 0; i < profile.rules.size(); ++i)
        if (profile.rules[i].conclusion_key == key)
          item += " (rule " + std::to_string(i + 1) + ")";
    }
    shared.push_back(item + ": \"" + tidy(line) + "\"");
  }
  return shared;
}

// With no items "none" goes on the title's own line; otherwise the items follow, indented two
// spaces further than the title.
void print_warning_list(std::ostream& out, const char* title,
                        const std::vector<std::string>& items) {
  out << "  " << title << ":";
  if (items.empty()) {
    out << " none\n";
    return;
  }
  out << '\n';
  for (const std::string& item : items)
    out << "    " << item << '\n';
}

}  // namespace

void print_tree(std::ostream& out, const answer_walk& w) {
  out << "Decision tree of every y/n answer sequence:\n";
  // Starts at depth 1, so the root is indented two spaces under the heading, and has no answer
  // before it.
  print_node(out, w, w.root, 1, "");
}

void print_shortest(std::ostream& out, const answer_walk& w) {
  out << "Shortest answer sequence to each conclusion (the fewest y answers among them):\n";
  std::set<std::string_view> told;
  for (const consult::rule& rule : w.profile.rules) {
    // A conclusion is told at its first rule and passed over at later ones.
    if (!told.insert(rule.conclusion_key).second)
      continue;
    const auto found = w.examples.find(rule.conclusion_key);
    if (found == w.examples.end()) {
      out << "  " << rule.conclusion_key << ": never reached\n";
      continue;
    }
    const consultation_record& r = *found->second;
    // The number is that of the rule that won in the example, which need not be the rule the loop
    // is at. It is read without a test, so an example kept under a conclusion must have a rule.
    out << "  " << r.conclusion << " (rule " << *r.rule + 1 << "), " << r.questions.size()
        << " questions: " << sequence_text(r) << '\n';
  }
  if (w.fallback_example)
    out << "  fallback apology, " << w.fallback_example->questions.size()
        << " questions: " << sequence_text(*w.fallback_example) << '\n';
}

void print_counts(std::ostream& out, const answer_walk& w) {
  // `fewest` starts at the largest value so that the first path replaces it: paths of 3, 5 and 4
  // questions give 3 and 5.
  std::size_t apologies = 0, fewest = SIZE_MAX, most = 0;
  for (const consultation_record& r : w.paths) {
    if (!r.rule)
      ++apologies;
    fewest = std::min(fewest, r.questions.size());
    most = std::max(most, r.questions.size());
  }
  // Without paths the starting value would be printed as a count.
  if (w.paths.empty())
    fewest = 0;
  out << "Counts:\n"
      << "  answer sequences: " << w.paths.size() << '\n'
      << "  ending in the fallback apology: " << apologies << '\n'
      << "  fewest questions: " << fewest << '\n'
      << "  most questions: " << most << '\n';
}

void print_warnings(std::ostream& out, const answer_walk& w) {
  std::vector<std::string> never_hold, never_win;
  // One pass fills both lists, so it must run before either is printed.
  rules_without_cases(w, never_hold, never_win);
  out << "Warnings for reviewers:\n";
  print_warning_list(out, "rules that can never hold", never_hold);
  print_warning_list(out, "rules that never win", never_win);
  print_warning_list(out, "questions that no sequence asks", questions_never_asked(w));
  print_warning_list(out, "conclusions whose advisories share a first line",
                     advisories_sharing_a_first_line(w.profile));
}

// Puts an empty line between the parts and none after the last.
void print_report(std::ostream& out, const answer_walk& w) {
  print_tree(out, w);
  out << '\n';
  print_shortest(out, w);
  out << '\n';
  print_counts(out, w);
  out << '\n';
  print_warnings(out, w);
}

}  // namespace eyecare_consult_paths
