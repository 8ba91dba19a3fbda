// The reviewers' reports: a tree built from every y/n answer path, and what it tells.
#include "path_report.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/questioning.hpp"
#include "consult/replay/answer_paths.hpp"

namespace consult_paths {

namespace {

using consult::consultation_record;
using consult::program_profile;

// Screen texts are laid out for the screen (column padding, a line feed in a long prompt);
// reviewers read them better on one line with single blanks.
std::string tidy(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const char c = (ch == '\n' || ch == '\t') ? ' ' : ch;
    if (c == ' ' && (out.empty() || out.back() == ' '))
      continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

std::string_view first_line(const program_profile& p, std::string_view conclusion) {
  const consult::advisory* a = consult::find_advisory(p.advisories, conclusion);
  if (a == nullptr || a->pages().empty() || a->pages()[0].lines.empty())
    return {};
  return a->pages()[0].lines[0];
}

std::string_view apology_line(const program_profile& p) {
  for (std::string_view line : p.fallback_apology)
    if (line.find_first_not_of(' ') != std::string_view::npos)
      return line;
  return {};
}

std::string prompt_of(const program_profile& p, std::string_view finding) {
  const consult::question_row* row = consult::find_question(p.questions, finding);
  return row ? tidy(row->prompt) : std::string();
}

// The answer paths as a tree: each inner node is a question, each edge an answer.
struct node {
  std::string_view question;
  std::unique_ptr<node> yes, no;
  const consultation_record* leaf = nullptr;
};

struct answer_tree {
  std::vector<consultation_record> paths;
  node root;

  explicit answer_tree(const program_profile& p) : paths(consult::all_answer_paths(p)) {
    for (const consultation_record& path : paths) {
      node* at = &root;
      for (std::size_t i = 0; i < path.questions.size(); ++i) {
        at->question = path.questions[i];
        std::unique_ptr<node>& next = path.keys[i] == 'y' ? at->yes : at->no;
        if (!next)
          next = std::make_unique<node>();
        at = next.get();
      }
      at->leaf = &path;
    }
  }
};

std::string conclusion_text(const program_profile& p, const consultation_record& r) {
  if (!r.rule)
    return "fallback apology: " + tidy(apology_line(p));
  return std::string(r.conclusion) + " (rule " + std::to_string(*r.rule + 1) +
         "): " + tidy(first_line(p, r.conclusion));
}

void print_node(std::ostream& out, const program_profile& p, const node& n, int depth,
                std::string_view answer) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const std::string lead = answer.empty() ? "" : std::string(answer) + " ";
  if (n.leaf) {
    out << indent << lead << "=> " << conclusion_text(p, *n.leaf) << '\n';
    return;
  }
  out << indent << lead << n.question << ": " << prompt_of(p, n.question) << '\n';
  if (n.yes)
    print_node(out, p, *n.yes, depth + 1, "y");
  if (n.no)
    print_node(out, p, *n.no, depth + 1, "n");
}

std::string sequence_text(const consultation_record& r) {
  std::string out;
  for (std::size_t i = 0; i < r.questions.size(); ++i) {
    if (i)
      out += ", ";
    out += std::string(r.questions[i]) + ' ' + (r.keys[i] == 'y' ? "yes" : "no");
  }
  return out;
}

// Two conditions of one rule that want the same remembered answer both present and absent.
bool contradicts_itself(const program_profile& p, const consult::rule& r) {
  auto recorded = [&](std::string_view finding) {
    const consult::question_row* row = consult::find_question(p.questions, finding);
    return row ? row->recorded_key : finding;
  };
  const auto conditions = r.conditions();
  for (std::size_t i = 0; i < conditions.size(); ++i)
    for (std::size_t j = i + 1; j < conditions.size(); ++j)
      if (conditions[i].wanted != conditions[j].wanted &&
          recorded(conditions[i].finding_key) == recorded(conditions[j].finding_key))
        return true;
  return false;
}

// `text` between double quotes.
std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::string dot_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

void print_tree(std::ostream& out, const program_profile& profile) {
  const answer_tree tree(profile);
  out << "Decision tree of every y/n answer sequence:\n";
  print_node(out, profile, tree.root, 1, "");
}

void print_shortest(std::ostream& out, const program_profile& profile) {
  const answer_tree tree(profile);
  // The walk visits y before n, so the first shortest path found is kept.
  std::map<std::string_view, const consultation_record*> shortest;
  const consultation_record* shortest_apology = nullptr;
  for (const consultation_record& r : tree.paths) {
    const consultation_record*& best = r.rule ? shortest[r.conclusion] : shortest_apology;
    if (best == nullptr || r.questions.size() < best->questions.size())
      best = &r;
  }
  out << "Shortest answer sequence to each conclusion:\n";
  std::set<std::string_view> told;
  for (const consult::rule& rule : profile.rules) {
    if (!told.insert(rule.conclusion_key).second)
      continue;
    const auto found = shortest.find(rule.conclusion_key);
    if (found == shortest.end()) {
      out << "  " << rule.conclusion_key << ": never reached\n";
      continue;
    }
    const consultation_record& r = *found->second;
    out << "  " << r.conclusion << " (rule " << *r.rule + 1 << "), " << r.questions.size()
        << " questions: " << sequence_text(r) << '\n';
  }
  if (shortest_apology)
    out << "  fallback apology, " << shortest_apology->questions.size()
        << " questions: " << sequence_text(*shortest_apology) << '\n';
}

void print_counts(std::ostream& out, const program_profile& profile) {
  const auto paths = consult::all_answer_paths(profile);
  std::size_t apologies = 0, fewest = SIZE_MAX, most = 0;
  for (const consultation_record& r : paths) {
    if (!r.rule)
      ++apologies;
    fewest = std::min(fewest, r.questions.size());
    most = std::max(most, r.questions.size());
  }
  if (paths.empty())
    fewest = 0;
  out << "Counts:\n"
      << "  answer sequences: " << paths.size() << '\n'
      << "  ending in the fallback apology: " << apologies << '\n'
      << "  fewest questions: " << fewest << '\n'
      << "  most questions: " << most << '\n';
}

void print_warnings(std::ostream& out, const program_profile& profile) {
  const auto paths = consult::all_answer_paths(profile);
  std::set<std::size_t> winners;
  std::set<std::string_view> asked;
  for (const consultation_record& r : paths) {
    if (r.rule)
      winners.insert(*r.rule);
    asked.insert(r.questions.begin(), r.questions.end());
  }

  auto heading = [&](const char* title, const std::vector<std::string>& items) {
    out << "  " << title << ":";
    if (items.empty()) {
      out << " none\n";
      return;
    }
    out << '\n';
    for (const std::string& item : items)
      out << "    " << item << '\n';
  };
  auto rule_name = [&](std::size_t i) {
    return "rule " + std::to_string(i + 1) + " \"" + std::string(profile.rules[i].conclusion_key) +
           "\"";
  };

  std::vector<std::string> never_hold, never_win, never_asked, shared;
  for (std::size_t i = 0; i < profile.rules.size(); ++i) {
    if (contradicts_itself(profile, profile.rules[i]))
      never_hold.push_back(rule_name(i) + ": wants one finding both present and absent");
    else if (!winners.count(i))
      never_win.push_back(rule_name(i) + ": earlier rules take every case it could hold in");
  }
  for (const consult::question_row& row : profile.questions)
    if (!asked.count(row.finding_key))
      never_asked.push_back(quoted(row.finding_key));

  std::map<std::string_view, std::vector<std::string_view>> by_first_line;
  for (const consult::advisory& a : profile.advisories)
    by_first_line[first_line(profile, a.conclusion_key)].push_back(a.conclusion_key);
  for (const auto& [line, keys] : by_first_line) {
    if (keys.size() < 2)
      continue;
    std::string item;
    for (std::string_view key : keys) {
      if (!item.empty())
        item += ", ";
      item += quoted(key);
      for (std::size_t i = 0; i < profile.rules.size(); ++i)
        if (profile.rules[i].conclusion_key == key)
          item += " (rule " + std::to_string(i + 1) + ")";
    }
    shared.push_back(item + ": \"" + tidy(line) + "\"");
  }

  out << "Warnings for reviewers:\n";
  heading("rules that can never hold", never_hold);
  heading("rules that never win", never_win);
  heading("questions that no sequence asks", never_asked);
  heading("conclusions whose advisories share a first line", shared);
}

void print_report(std::ostream& out, const program_profile& profile) {
  print_tree(out, profile);
  out << '\n';
  print_shortest(out, profile);
  out << '\n';
  print_counts(out, profile);
  out << '\n';
  print_warnings(out, profile);
}

namespace {

// Watches a replay: each question with the key it got, and why each failed rule failed.
class explainer final : public consult::search_observer {
 public:
  explainer(std::ostream& out, const program_profile& p) : out_(out), profile_(p) {}

  void question_answered(const consult::question_row& row, std::uint8_t key) override {
    last_key_[row.recorded_key] = key;
    out_ << "  " << ++count_ << ". " << row.finding_key << ": " << tidy(row.prompt) << "  "
         << key_name(key) << '\n';
  }
  void rule_failed(std::size_t index, std::size_t condition_index) override {
    const consult::rule& r = profile_.rules[index];
    const consult::condition& c = r.conditions()[condition_index];
    const consult::question_row* row = consult::find_question(profile_.questions, c.finding_key);
    std::string why = "not answered";
    if (row) {
      const auto found = last_key_.find(row->recorded_key);
      if (found != last_key_.end())
        why = "answered " + key_name(found->second);
    }
    failures_.push_back("rule " + std::to_string(index + 1) + " \"" +
                        std::string(r.conclusion_key) +
                        "\": " + (c.wanted == consult::polarity::present ? "present" : "absent") +
                        " \"" + std::string(c.finding_key) + "\" failed, " + why);
  }

  const std::vector<std::string>& failures() const { return failures_; }

  static std::string key_name(std::uint8_t key) {
    if (key == 'y' || key == 'n')
      return std::string(1, static_cast<char>(key));
    if (key > 32 && key < 127)
      return std::string("'") + static_cast<char>(key) + "' (no answer)";
    return "key " + std::to_string(key) + " (no answer)";
  }

 private:
  std::ostream& out_;
  const program_profile& profile_;
  std::map<std::string_view, std::uint8_t> last_key_;
  std::vector<std::string> failures_;
  int count_ = 0;
};

}  // namespace

bool explain(std::ostream& out, const program_profile& profile, std::string_view keys) {
  out << "Questions and answers:\n";
  explainer watch(out, profile);
  const consultation_record r = consult::replay(profile, keys, &watch);
  if (!r.complete) {
    out << "The answers end before the consultation does: " << r.questions.size()
        << " questions were put, the last one unanswered.\n";
    return false;
  }
  if (r.rule)
    out << "Conclusion: " << conclusion_text(profile, r) << '\n';
  else
    out << "Conclusion: none; " << conclusion_text(profile, r) << '\n';
  out << (r.rule ? "Why not an earlier rule:\n" : "Why no rule holds:\n");
  if (watch.failures().empty())
    out << "  none was tried before it\n";
  for (const std::string& f : watch.failures())
    out << "  " << f << '\n';
  if (r.keys.size() < keys.size())
    out << "Keys not used: " << keys.size() - r.keys.size() << '\n';
  return true;
}

void write_dot(std::ostream& out, const program_profile& profile) {
  const answer_tree tree(profile);
  out << "digraph \"" << dot_escape(profile.program_name) << "\" {\n"
      << "  graph [rankdir=LR];\n"
      << "  node [fontname=\"Helvetica\", fontsize=10];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=9];\n";
  int next_id = 0;
  auto visit = [&](auto& self, const node& n) -> int {
    const int id = next_id++;
    if (n.leaf) {
      if (n.leaf->rule)
        out << "  n" << id << " [shape=ellipse, label=\"" << dot_escape(n.leaf->conclusion)
            << "\\nrule " << *n.leaf->rule + 1 << "\"];\n";
      else
        out << "  n" << id << " [shape=ellipse, style=dashed, label=\"fallback apology\"];\n";
      return id;
    }
    out << "  n" << id << " [shape=box, label=\"" << dot_escape(n.question) << "\"];\n";
    if (n.yes)
      out << "  n" << id << " -> n" << self(self, *n.yes) << " [label=\"y\"];\n";
    if (n.no)
      out << "  n" << id << " -> n" << self(self, *n.no) << " [label=\"n\"];\n";
    return id;
  };
  visit(visit, tree.root);
  out << "}\n";
}

}  // namespace consult_paths
