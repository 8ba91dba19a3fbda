// The reviewers' reports: a tree built from every y/n answer path, and what it tells.
#include "path_report.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "consult/console/console.hpp"
#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/engine/questioning.hpp"
#include "consult/engine/window_layout.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/screen_text.hpp"
#include "consult/replay/scripted_device.hpp"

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
    // Drops a blank at the start or after another blank, so "  Is it\n  wet?" becomes "Is it
    // wet?".
    if (c == ' ' && (out.empty() || out.back() == ' '))
      continue;
    out += c;
  }
  // Runs are already collapsed, so what is left to remove here is a single blank at the end.
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The line a reader sees first: an advisory or apology may open with empty lines.
std::string_view first_text_line(consult::text_block lines) {
  // The result is a view of the profile's own text, not a copy; it is empty when the block has no
  // line with text.
  for (std::string_view line : lines)
    if (!blank(line))
      return line;
  return {};
}

std::string_view first_line(const program_profile& p, std::string_view conclusion) {
  const consult::advisory* a = consult::find_advisory(p.advisories, conclusion);
  if (a == nullptr)
    return {};
  // A page of blank lines alone gives an empty view, and the search moves on to the next page. The
  // caller gets an empty view if there is no advisory or no page has text.
  for (const consult::advisory_page& page : a->pages())
    if (const std::string_view line = first_text_line(page.lines); !line.empty())
      return line;
  return {};
}

std::string_view apology_line(const program_profile& p) {
  return first_text_line(p.fallback_apology);
}

std::string prompt_of(const program_profile& p, std::string_view finding) {
  // A finding without a question row gives an empty prompt, not an error.
  const consult::question_row* row = consult::find_question(p.questions, finding);
  return row ? tidy(row->prompt) : std::string();
}

// The answer paths as a tree: each inner node is a question, each edge an answer.
struct node {
  // Set on inner nodes only. Code that walks the tree has to look at `leaf` first, since a leaf
  // has neither a question nor children.
  std::string_view question;
  std::unique_ptr<node> yes, no;
  const consultation_record* leaf = nullptr;
};

// Owns the records and the tree over them. The leaves point into `paths`, so that vector must not
// be changed once the tree is built, and whatever takes a pointer from it must not outlive this
// object.
struct answer_tree {
  std::vector<consultation_record> paths;
  node root;

  explicit answer_tree(const program_profile& p) : paths(consult::all_answer_paths(p)) {
    // The loop variable has to be a reference: its address is stored in the leaf below, and a copy
    // would be gone after the round.
    for (const consultation_record& path : paths) {
      node* at = &root;
      for (std::size_t i = 0; i < path.questions.size(); ++i) {
        // Paths with the same first answers pass through the same node and write the question
        // again. This relies on equal answers so far leading to the same next question.
        at->question = path.questions[i];
        // A reference to the child pointer, so that a missing child is created in place. The paths
        // "yy" and "yn" thus share the root and its y child and part only there.
        std::unique_ptr<node>& next = path.keys[i] == 'y' ? at->yes : at->no;
        if (!next)
          next = std::make_unique<node>();
        at = next.get();
      }
      // A path without questions would make the root itself a leaf.
      at->leaf = &path;
    }
  }
};

// The shortest path to each conclusion key, and to the apology. The walk visits y before n, so
// the first shortest path found is kept.
std::pair<std::map<std::string_view, const consultation_record*>, const consultation_record*>
shortest_paths(const std::vector<consultation_record>& paths) {
  std::map<std::string_view, const consultation_record*> shortest;
  const consultation_record* shortest_apology = nullptr;
  for (const consultation_record& r : paths) {
    // Bound by reference to the slot to be updated. The map makes a null slot at the first sight
    // of a conclusion, and rules with the same conclusion compete for that one slot.
    const consultation_record*& best = r.rule ? shortest[r.conclusion] : shortest_apology;
    // The strict comparison keeps the earlier path on a tie: of lengths 5, 3 and 3 the second is
    // kept. The pointers lead into the caller's vector, which has to stay alive and unchanged
    // while they are used.
    if (best == nullptr || r.questions.size() < best->questions.size())
      best = &r;
  }
  return {shortest, shortest_apology};
}

std::string conclusion_text(const program_profile& p, const consultation_record& r) {
  // No rule means the apology. Rules are indexed from 0 but shown from 1, so index 4 reads "rule
  // 5".
  if (!r.rule)
    return "fallback apology: " + tidy(apology_line(p));
  return std::string(r.conclusion) + " (rule " + std::to_string(*r.rule + 1) +
         "): " + tidy(first_line(p, r.conclusion));
}

void print_node(std::ostream& out, const program_profile& p, const node& n, int depth,
                std::string_view answer) {
  // Two blanks for each level; print_tree starts at depth 1, so the root already stands two blanks
  // in from the title.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  // Only the root is called with an empty answer, as no edge leads to it.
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

// Gives for example "a yes, b no". Keys and questions are matched by index, so the record needs a
// key for each question; any key but y reads as "no".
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
  // Findings are compared by the key their answer is remembered under. If a and b are both
  // recorded as k, wanting a present and b absent is a contradiction although the names differ. A
  // finding without a question row stands for itself.
  auto recorded = [&](std::string_view finding) {
    const consult::question_row* row = consult::find_question(p.questions, finding);
    return row ? row->recorded_key : finding;
  };
  const auto conditions = r.conditions();
  // Starting j at i + 1 looks at each pair once and does not compare a condition with itself.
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

// For text inside a quoted DOT string: a bare quote would end the string and a bare backslash
// would start an escape sequence. DOT's own escapes must therefore be added after this call, not
// before.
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
  // Both results point into tree.paths, so the tree has to live until the last line is written.
  const auto [shortest, shortest_apology] = shortest_paths(tree.paths);
  out << "Shortest answer sequence to each conclusion:\n";
  std::set<std::string_view> told;
  for (const consult::rule& rule : profile.rules) {
    // Several rules may lead to one conclusion. It is told once, at the place of the first such
    // rule in the table.
    if (!told.insert(rule.conclusion_key).second)
      continue;
    const auto found = shortest.find(rule.conclusion_key);
    // Conclusions enter the map only through a path that ends in them, so a missing entry means
    // that no answer sequence gets there.
    if (found == shortest.end()) {
      out << "  " << rule.conclusion_key << ": never reached\n";
      continue;
    }
    const consultation_record& r = *found->second;
    // The number is that of the rule that won on this path, which may be a later one than the rule
    // that brought the conclusion up in this loop.
    out << "  " << r.conclusion << " (rule " << *r.rule + 1 << "), " << r.questions.size()
        << " questions: " << sequence_text(r) << '\n';
  }
  if (shortest_apology)
    out << "  fallback apology, " << shortest_apology->questions.size()
        << " questions: " << sequence_text(*shortest_apology) << '\n';
}

void print_counts(std::ostream& out, const program_profile& profile) {
  const auto paths = consult::all_answer_paths(profile);
  // `fewest` starts at the largest value so that the first path replaces it. Without any path it
  // would be printed as it is, hence the reset to 0 below.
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

namespace {

std::string rule_name(const program_profile& profile, std::size_t i) {
  return "rule " + std::to_string(i + 1) + " \"" + std::string(profile.rules[i].conclusion_key) +
         "\"";
}

// Rules that want one finding both present and absent, and rules that hold only where an
// earlier rule has already won.
void rules_without_cases(const program_profile& profile,
                         const std::vector<consultation_record>& paths,
                         std::vector<std::string>& never_hold,
                         std::vector<std::string>& never_win) {
  // Indices of the rules that end at least one path; a rule missing here did not win under any
  // answer sequence.
  std::set<std::size_t> winners;
  for (const consultation_record& r : paths)
    if (r.rule)
      winners.insert(*r.rule);
  for (std::size_t i = 0; i < profile.rules.size(); ++i) {
    // The contradiction is tested first, so a rule lands in one list at most. With four rules and
    // winners 0 and 2, rules 2 and 4 as printed are reported, each under the reason that fits it.
    if (contradicts_itself(profile, profile.rules[i]))
      never_hold.push_back(rule_name(profile, i) + ": wants one finding both present and absent");
    else if (!winners.count(i))
      never_win.push_back(rule_name(profile, i) +
                          ": earlier rules take every case it could hold in");
  }
}

// Question rows that no answer sequence reaches.
std::vector<std::string> questions_never_asked(const program_profile& profile,
                                               const std::vector<consultation_record>& paths) {
  // Collects what was put on any path, then keeps the rows whose finding is not among it, in table
  // order.
  std::set<std::string_view> asked;
  for (const consultation_record& r : paths)
    asked.insert(r.questions.begin(), r.questions.end());
  std::vector<std::string> never_asked;
  for (const consult::question_row& row : profile.questions)
    if (!asked.count(row.finding_key))
      never_asked.push_back(quoted(row.finding_key));
  return never_asked;
}

// Groups of advisories that open with the same line, each with the rules that lead to it.
std::vector<std::string> advisories_sharing_a_first_line(const program_profile& profile) {
  std::map<std::string_view, std::vector<std::string_view>> by_first_line;
  // Lines are grouped exactly as the table holds them; tidy is applied only when the group is
  // printed. Advisories without any text meet under the empty line.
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
      item += quoted(key);
      // Adds each rule that concludes this key, so an item can read "a" (rule 2) (rule 5), "b"
      // (rule 3). An advisory that no rule leads to is listed without a number.
      for (std::size_t i = 0; i < profile.rules.size(); ++i)
        if (profile.rules[i].conclusion_key == key)
          item += " (rule " + std::to_string(i + 1) + ")";
    }
    shared.push_back(item + ": \"" + tidy(line) + "\"");
  }
  return shared;
}

// An empty list is still printed, as "none", so a reader can tell that the check was made.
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

void print_warnings(std::ostream& out, const program_profile& profile) {
  // Walked once here and shared by the checks that depend on answers; the shared first lines are
  // found from the tables alone.
  const auto paths = consult::all_answer_paths(profile);
  std::vector<std::string> never_hold, never_win;
  rules_without_cases(profile, paths, never_hold, never_win);
  out << "Warnings for reviewers:\n";
  print_warning_list(out, "rules that can never hold", never_hold);
  print_warning_list(out, "rules that never win", never_win);
  print_warning_list(out, "questions that no sequence asks", questions_never_asked(profile, paths));
  print_warning_list(out, "conclusions whose advisories share a first line",
                     advisories_sharing_a_first_line(profile));
}

// Each part starts from the profile again and walks the answer paths for itself, so the parts do
// not depend on one another and can be printed alone or in another order.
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
  // Keeps references only: the stream and the profile must outlive the replay.
  explainer(std::ostream& out, const program_profile& p) : out_(out), profile_(p) {}

  void question_answered(const consult::question_row& row, std::uint8_t key) override {
    // Stored under the remembered key, not the finding's own name, because rule_failed may look it
    // up through another finding that shares the answer. A later key for the same answer replaces
    // the earlier one.
    last_key_[row.recorded_key] = key;
    out_ << "  " << ++count_ << ". " << row.finding_key << ": " << tidy(row.prompt) << "  "
         << key_name(key) << '\n';
  }
  // The reason is put into words at once, while last_key_ holds the state the rule failed in, but
  // kept back: the question lines are printed during the replay and the failures only after the
  // conclusion.
  void rule_failed(std::size_t index, std::size_t condition_index) override {
    const consult::rule& r = profile_.rules[index];
    const consult::condition& c = r.conditions()[condition_index];
    const consult::question_row* row = consult::find_question(profile_.questions, c.finding_key);
    // Stays as it is when the finding has no question row or its question has not received a key
    // yet.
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
    // Visible ASCII characters are shown as themselves, others by number: x gives 'x' (no answer),
    // while a carriage return gives key 13 (no answer). A blank, 32, is shown by number since it
    // could not be seen between the quotes.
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
  // The observer writes each question line during this call, so the heading above has to be
  // written before it.
  const consultation_record r = consult::replay(profile, keys, &watch);
  // Nothing was concluded, so neither a conclusion nor the failed rules are told. The false result
  // becomes an error status in main.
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
  // Happens when the first rule tried is the one that holds.
  if (watch.failures().empty())
    out << "  none was tried before it\n";
  for (const std::string& f : watch.failures())
    out << "  " << f << '\n';
  // Left-over keys are reported but are no error: with 7 keys given and 5 used the line says 2 and
  // the result is still true.
  if (r.keys.size() < keys.size())
    out << "Keys not used: " << keys.size() - r.keys.size() << '\n';
  return true;
}

namespace {

// The answer tree as drawn, with or without its repeated sub-trees merged.
struct diagram_node {
  std::string_view question;  // empty at a conclusion
  const consultation_record* leaf = nullptr;
  // Only meaningful on a question node. On a conclusion they stay 0, which is also the index of
  // the root, so test `leaf` before following them.
  std::size_t yes = 0, no = 0;  // indices into `diagram::nodes`
};

struct diagram {
  std::vector<diagram_node> nodes;  // in the order of a depth-first walk, y before n; root first
};

// Numbers the nodes of `root` depth-first. With `merge`, nodes with equal identities become one
// node: a question node is identified by its finding and the identities of its y and n sides,
// a conclusion node by its rule (or as the apology).
diagram build_diagram(const node& root, bool merge) {
  diagram d;
  using key = std::tuple<std::string_view, std::ptrdiff_t, std::size_t, std::size_t>;
  std::map<key, std::size_t> known;
  // First pass: bottom-up identities, so that equal sub-trees get the same identity.
  std::map<const node*, std::size_t> identity;
  std::size_t next_identity = 0;
  // The lambda gets itself as an argument because it cannot name itself while its type is being
  // deduced. The return type is spelled out since it calls itself before its first return
  // statement.
  auto identify = [&](auto& self, const node& n) -> std::size_t {
    // The second field keeps the kinds apart: a rule index from 0 up for a conclusion, -1 for the
    // apology, -2 for a question. Both sides of a question are dereferenced, so each inner node
    // needs a y and an n child. Children come first because their identities are part of the
    // parent's key.
    key k;
    if (n.leaf)
      k = {{}, n.leaf->rule ? static_cast<std::ptrdiff_t>(*n.leaf->rule) : -1, 0, 0};
    else
      k = {n.question, -2, self(self, *n.yes), self(self, *n.no)};
    // For the full tree each node takes a fresh number, even where the sub-trees are equal.
    if (!merge)
      return identity[&n] = next_identity++;
    // emplace leaves an existing entry alone and returns it. If two nodes ask a and both have
    // sides 0 and 1, the second finds the first one's identity, and no new number is used up.
    const auto [at, added] = known.emplace(k, next_identity);
    if (added)
      ++next_identity;
    return identity[&n] = at->second;
  };
  identify(identify, root);
  // Second pass: number the distinct nodes in walk order.
  std::vector<std::size_t> number_of(next_identity, SIZE_MAX);
  auto visit = [&](auto& self, const node& n) -> std::size_t {
    // This reference stays valid through the recursion because number_of has its final size.
    // SIZE_MAX marks an identity not yet numbered; a merged sub-tree met again returns its number
    // at once and is not drawn twice.
    std::size_t& number = number_of[identity.at(&n)];
    if (number != SIZE_MAX)
      return number;
    // The number is taken before the children are visited, which makes the root 0 and puts each
    // node in front of those first reached through it.
    number = d.nodes.size();
    d.nodes.push_back({n.question, n.leaf});
    if (!n.leaf) {
      // The recursion appends to d.nodes and may move its elements, so the node is looked up by
      // index again afterwards instead of being held by reference.
      const std::size_t y = self(self, *n.yes);
      const std::size_t no = self(self, *n.no);
      d.nodes[number].yes = y;
      d.nodes[number].no = no;
    }
    return number;
  };
  visit(visit, root);
  return d;
}

}  // namespace

void write_dot(std::ostream& out, const program_profile& profile, dot_form form) {
  const answer_tree tree(profile);
  const diagram d = build_diagram(tree.root, form == dot_form::decision_diagram);
  out << "digraph \"" << dot_escape(profile.program_name) << "\" {\n"
      << "  graph [rankdir=LR, ranksep=0.3, nodesep=0.18, labelloc=t, fontname=\"Helvetica\", "
         "label=\""
      << dot_escape(profile.program_name)
      << (form == dot_form::full_tree ? ": every answer path" : ": decision diagram")
      << " (y: solid blue, n: dashed red)\"];\n"
      << "  node [fontname=\"Helvetica\", fontsize=10, height=0.3];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=9, arrowsize=0.6];\n";
  // Nodes are declared first and edges after them. The index in d.nodes serves as the DOT name, so
  // the root is n0 and the edges below can use the stored indices directly.
  for (std::size_t i = 0; i < d.nodes.size(); ++i) {
    const diagram_node& n = d.nodes[i];
    out << "  n" << i;
    if (n.leaf == nullptr)
      out << " [shape=box, label=\"" << dot_escape(n.question) << "\", tooltip=\""
          << dot_escape(prompt_of(profile, n.question)) << "\"];\n";
    else if (n.leaf->rule)
      out << " [shape=ellipse, label=\"" << dot_escape(n.leaf->conclusion) << "\\nrule "
          << *n.leaf->rule + 1 << "\", tooltip=\"" << dot_escape(conclusion_text(profile, *n.leaf))
          << "\"];\n";
    else
      out << " [shape=ellipse, style=dashed, label=\"fallback apology\"];\n";
  }
  // Conclusions have no outgoing edges; each question has exactly two, drawn in the styles that
  // the graph's label explains.
  for (std::size_t i = 0; i < d.nodes.size(); ++i) {
    if (d.nodes[i].leaf)
      continue;
    out << "  n" << i << " -> n" << d.nodes[i].yes
        << " [label=\"y\", color=\"#1a5fb4\", fontcolor=\"#1a5fb4\"];\n";
    out << "  n" << i << " -> n" << d.nodes[i].no
        << " [label=\"n\", style=dashed, color=\"#c01c28\", fontcolor=\"#c01c28\"];\n";
  }
  out << "}\n";
}

namespace {

// Plays a whole run of the program on the scripted device, answering the questions with `keys`,
// and keeps what the screen showed at each key read from the conclusion on: every page of the
// advisory with its page-break prompt, the last one with the another-consult prompt (or, for
// the apology, the consult window with it).
class screen_keeper final : public consult::search_observer {
 public:
  screen_keeper(consult::scripted_device& dev, std::string_view keys) : dev_(dev), keys_(keys) {}

  // The next key read belongs to this question; next_key clears the mark, so that later reads
  // count as page breaks or prompts again.
  void question_put(const consult::question_row&) override { question_waiting_ = true; }
  // The number of reads so far is the index of the next one. After 9 reads, number 9 is the first
  // to show the advisory.
  void rule_held(std::size_t) override { from_ = dev_.reads().size(); }
  // With a rule held, the start is already set and must stay, or the pages shown before this call
  // would be lost. For the apology no rule has set it, so it is set here.
  void consultation_ended(const consult::finding_memory&) override {
    if (!from_)
      from_ = dev_.reads().size();
    ended_ = true;
  }

  // Questions get the keys; the introduction and page breaks a blank; the another-consult
  // prompt an n, which ends the run.
  std::optional<std::uint8_t> next_key() {
    if (question_waiting_) {
      question_waiting_ = false;
      // The keys do not reach to the end of the consultation, so there is no key to give.
      if (next_ == keys_.size())
        return std::nullopt;
      return static_cast<std::uint8_t>(keys_[next_++]);
    }
    return static_cast<std::uint8_t>(ended_ ? 'n' : ' ');
  }

  // If neither a rule held nor the consultation ended, this is the number of reads, and a loop
  // from here to the end shows nothing.
  std::size_t from() const { return from_.value_or(dev_.reads().size()); }

 private:
  consult::scripted_device& dev_;
  std::string_view keys_;
  std::size_t next_ = 0;
  bool question_waiting_ = false;
  bool ended_ = false;
  std::optional<std::size_t> from_;
};

std::vector<consult::screen_image> conclusion_screens(const program_profile& p,
                                                      std::string_view keys) {
  consult::scripted_device dev;
  screen_keeper keeper(dev, keys);
  // The handler refers to `keeper`, which in turn refers to `dev`, so both have to stay in place
  // for the whole run. Keys are made on demand because which one fits depends on what the program
  // has just reported.
  dev.on_empty([&] { return keeper.next_key(); });
  consult::console screen(dev);
  try {
    consult::run_program(p, screen, &keeper);
  } catch (const consult::input_ended&) {
    // A run that ends for want of keys yields no screens at all rather than an incomplete set.
    return {};
  }
  std::vector<consult::screen_image> shown;
  // The pictures are copied out, since the device that holds them goes away on return.
  for (std::size_t i = keeper.from(); i < dev.reads().size(); ++i)
    shown.push_back(dev.reads()[i].picture);
  return shown;
}

// The rows a window covers, each the whole 80 columns wide, as a fenced block.
void write_window_rows(std::ostream& out, const consult::screen_image& s, int window) {
  // Windows are numbered from 1, their places from 0.
  const consult::window_place& place = consult::window_places[static_cast<std::size_t>(window - 1)];
  out << "```text\n";
  for (int row = place.row; row < place.row + place.height; ++row)
    out << consult::row_text(s, row) << '\n';
  out << "```\n";
}

std::string condition_text(const program_profile& p, const consult::condition& c) {
  const consult::question_row* row = consult::find_question(p.questions, c.finding_key);
  std::string out = std::string("`")
                        .append(c.finding_key)
                        .append("` ")
                        .append(c.wanted == consult::polarity::present ? "**y**" : "**n**");
  if (row) {
    out += ": " + tidy(row->prompt);
    // Tells the reader why a condition may be settled by the answer to a differently named
    // finding.
    if (row->recorded_key != row->finding_key)
      out += " (the answer is remembered as `" + std::string(row->recorded_key) + "`)";
  } else {
    out += ": no question asks it";
  }
  return out;
}

void write_sequence(std::ostream& out, const program_profile& p, const consultation_record& r) {
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    out << i + 1 << ". `" << r.questions[i] << "` **" << r.keys[i]
        << "**: " << prompt_of(p, r.questions[i]) << '\n';
}

void write_screens(std::ostream& out, const program_profile& p, const consultation_record& r) {
  // Runs the whole program again with the keys of this path, as the record holds the answers but
  // not the screens.
  const std::vector<consult::screen_image> shown = conclusion_screens(p, r.keys);
  // An advisory appears in its own window, the apology in the consult window, so the rows to cut
  // out depend on how the path ended.
  const int window = r.rule ? consult::advisory_window : consult::consult_window;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The empty line separates the block from the list or block before it in the Markdown text.
    out << '\n';
    if (shown.size() > 1)
      out << "Page " << i + 1 << " of " << shown.size() << ":\n\n";
    write_window_rows(out, shown[i], window);
  }
}

}  // namespace

// `diagram` is the program's name as given on the command line. It goes into the command shown and
// the names of the linked .svg and .dot files, so those files must bear that name. Inside this
// function it hides the struct of the same name.
void write_review(std::ostream& out, const program_profile& profile, std::string_view diagram) {
  const answer_tree tree(profile);
  const auto [shortest, shortest_apology] = shortest_paths(tree.paths);

  out << "# " << profile.program_name << ": the rule table for review\n\n"
      << "Generated by `consult_paths --review " << diagram
      << "` from the program's tables; regenerate it with `scripts/render-docs` rather than "
         "editing it. The decision diagram: ["
      << diagram << ".svg](" << diagram << ".svg) (DOT: [" << diagram << ".dot](" << diagram
      << ".dot)).\n\n"
      << "The program tries the rules in the order below and shows the advisory of the first one "
         "whose conditions all hold. Each condition names the finding, the answer it needs "
         "(**y** or **n**) and the question as the program puts it; a finding already answered "
         "in the consultation is not asked again.\n\n";

  // The plain-text parts of the report are reused inside a fenced block, which keeps their line
  // breaks and indents. The fence opened here is closed right after the warnings.
  out << "## Counts and warnings\n\n```text\n";
  print_counts(out, profile);
  out << '\n';
  print_warnings(out, profile);
  out << "```\n\n## Rules in search order\n\n";
  for (std::size_t i = 0; i < profile.rules.size(); ++i) {
    const consult::rule& r = profile.rules[i];
    out << "### Rule " << i + 1 << ": " << r.conclusion_key << "\n\n";
    for (const consult::condition& c : r.conditions())
      out << "- " << condition_text(profile, c) << '\n';
    out << '\n';
  }

  out << "## Conclusions\n\n"
      << "For each conclusion, the shortest answer sequence that reaches it and the advisory as "
         "the screen shows it: the rows of the advisory window, frame included, across the whole "
         "80 columns, at each key the program waits for (a page break, then the another-consult "
         "prompt).\n";
  // The section above lists each rule, this one each conclusion once, in the order in which the
  // rules first name them.
  std::set<std::string_view> told;
  for (std::size_t i = 0; i < profile.rules.size(); ++i) {
    const std::string_view key = profile.rules[i].conclusion_key;
    if (!told.insert(key).second)
      continue;
    out << "\n### " << key << "\n\n";
    const auto found = shortest.find(key);
    if (found == shortest.end()) {
      out << "No answer sequence reaches it.\n";
      continue;
    }
    const consultation_record& r = *found->second;
    // Here too the rule is the one that won on the shortest path, not necessarily the first that
    // names the conclusion.
    out << "Reached by rule " << *r.rule + 1 << " in " << r.questions.size() << " questions:\n\n";
    write_sequence(out, profile, r);
    write_screens(out, profile, r);
  }
  // The section is left out when every path ends in a rule.
  if (shortest_apology) {
    out << "\n### Fallback apology\n\n"
        << "When no rule holds; reached in " << shortest_apology->questions.size()
        << " questions at the fewest:\n\n";
    write_sequence(out, profile, *shortest_apology);
    write_screens(out, profile, *shortest_apology);
  }
}

}  // namespace consult_paths
