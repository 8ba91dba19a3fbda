// --dot: the answers as a Graphviz picture a reviewer can read on paper: each question box says
// what it asks, each conclusion what it stands for. Where the diagram is cut into parts is
// decided in diagram_parts.cpp.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "diagram.hpp"
#include "diagram_parts.hpp"

namespace eyecare_consult_paths {

namespace {

using consult::consultation_record;

// Bottom-up identities of the nodes of `root`: with `merge`, a question node is identified by
// its finding and the identities of its y and n sides, a conclusion node by its rule (or as the
// apology), so that equal sub-trees share one identity; without, every node has its own.
std::map<const answer_node*, std::size_t> identities(const answer_node& root, bool merge,
                                                     std::size_t& count) {
  using key = std::tuple<std::string_view, std::ptrdiff_t, std::size_t, std::size_t>;
  std::map<key, std::size_t> known;
  std::map<const answer_node*, std::size_t> identity;
  count = 0;
  auto identify = [&](auto& self, const answer_node& n) -> std::size_t {
    key k;
    if (n.leaf)
      k = {{}, n.leaf->rule ? static_cast<std::ptrdiff_t>(*n.leaf->rule) : -1, 0, 0};
    else
      k = {n.question, -2, self(self, *n.yes), self(self, *n.no)};
    if (!merge)
      return identity[&n] = count++;
    const auto [at, added] = known.emplace(k, count);
    if (added)
      ++count;
    return identity[&n] = at->second;
  };
  identify(identify, root);
  return identity;
}

// Numbers the distinct nodes of `root` depth-first, y before n.
diagram build_diagram(const answer_node& root, bool merge) {
  std::size_t count = 0;
  const auto identity = identities(root, merge, count);
  diagram d;
  std::vector<std::size_t> number_of(count, SIZE_MAX);
  auto visit = [&](auto& self, const answer_node& n) -> std::size_t {
    // The apology is drawn at each question that leads to it, so that no long edge crosses the
    // picture to a single apology node.
    if (n.leaf && !n.leaf->rule) {
      d.nodes.push_back({{}, n.leaf});
      return d.nodes.size() - 1;
    }
    std::size_t& number = number_of[identity.at(&n)];
    if (number != SIZE_MAX)
      return number;
    number = d.nodes.size();
    d.nodes.push_back({n.question, n.leaf});
    if (!n.leaf) {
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

std::string dot_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

// `text` broken at blanks into lines of about `width` characters, joined by DOT's "\n".
std::string wrapped(std::string_view text, std::size_t width) {
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += dot_escape(line) + "\\n";
      line.clear();
    }
    if (!line.empty())
      line += ' ';
    line += word;
    at = end + 1;
  }
  return out + dot_escape(line);
}

namespace {

// The caption's lines: short enough that the caption never widens a part's picture.
constexpr std::size_t caption_width = 64;

void write_node(std::ostream& out, const answer_walk& w, const diagram_node& n, std::size_t i) {
  out << "  n" << i;
  if (n.leaf == nullptr) {
    out << " [shape=box, label=\"" << dot_escape(n.question) << "\\n"
        << wrapped(short_question(w.profile, n.question), label_width) << "\", tooltip=\""
        << dot_escape(prompt_of(w.profile, n.question)) << "\"];\n";
  } else if (n.leaf->rule) {
    const std::string_view title = w.title_of(n.leaf->conclusion);
    out << " [shape=ellipse, label=\"" << dot_escape(n.leaf->conclusion) << "\\nrule "
        << *n.leaf->rule + 1;
    if (!title.empty())
      out << "\\n" << wrapped(title, label_width);
    out << "\", tooltip=\"" << dot_escape(conclusion_text(w, *n.leaf)) << "\"];\n";
  } else {
    out << " [shape=ellipse, style=dashed, label=\"fallback apology\"];\n";
  }
}

}  // namespace

// Whether the rule that concludes at `target` holds on answers given before the one on the edge:
// it does not name the finding just answered. The reviewer sees why an answer that the rule does
// not mention ends the consultation there.
bool holds_on_earlier_answers(const answer_walk& w, std::string_view answered,
                              const diagram_node& target) {
  if (target.leaf == nullptr || !target.leaf->rule)
    return false;
  const consult::question_row* asked = consult::find_question(w.profile.questions, answered);
  for (const consult::condition& c : w.profile.rules[*target.leaf->rule].conditions()) {
    const consult::question_row* row = consult::find_question(w.profile.questions, c.finding_key);
    if (row && asked && row->recorded_key == asked->recorded_key)
      return false;
  }
  return true;
}

namespace {

void write_edge(std::ostream& out, const answer_walk& w, const diagram& d, std::size_t from,
                char answer) {
  const diagram_node& n = d.nodes[from];
  const std::size_t to = answer == 'y' ? n.yes : n.no;
  out << "  n" << from << " -> n" << to << " [label=\"" << answer;
  if (holds_on_earlier_answers(w, n.question, d.nodes[to]))
    out << "\\n(holds on earlier answers)";
  out << '"';
  if (answer == 'y')
    out << ", color=\"#1a5fb4\", fontcolor=\"#1a5fb4\"];\n";
  else
    out << ", style=dashed, color=\"#c01c28\", fontcolor=\"#c01c28\"];\n";
}

void write_header(std::ostream& out, const answer_walk& w, std::string_view what) {
  out << "digraph \"" << dot_escape(w.profile.program_name) << "\" {\n"
      << "  graph [rankdir=TB, ranksep=0.3, nodesep=0.18, labelloc=t, fontname=\"Helvetica\", "
         "label=\""
      << wrapped(std::string(w.profile.program_name) + ": " + std::string(what) +
                     " (y: solid blue, n: dashed red; \"holds on earlier answers\": the rule "
                     "that ends there does not use the answer just given)",
                 caption_width)
      << "\", fontsize=10];\n"
      << "  node [fontname=\"Helvetica\", fontsize=10, height=0.3];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=10, arrowsize=0.6];\n";
}

// A box standing for a question drawn in another part, linked to that part's picture.
void write_link(std::ostream& out, const answer_walk& w, const diagram_node& n, std::size_t i,
                std::size_t part, std::string_view program) {
  out << "  n" << i << " [shape=box, style=dashed, label=\"" << dot_escape(n.question) << "\\n"
      << wrapped(short_question(w.profile, n.question), label_width) << "\\n(continued in part "
      << part + 1 << ")\", tooltip=\"" << dot_escape(prompt_of(w.profile, n.question))
      << "\", URL=\"" << dot_escape(program) << "-" << part + 1 << ".svg\"];\n";
}

// ", reached from part 3" (or "parts 1 and 3"): the parts whose answers lead to a question of
// `part`, so that a reader of one page knows where its questions come from; the first part,
// where every consultation starts, says so.
std::string entered_from(const diagram& d, const std::vector<std::size_t>& owner,
                         std::size_t part) {
  std::set<std::size_t> from;
  for (std::size_t i = 0; i < d.nodes.size(); ++i) {
    const diagram_node& n = d.nodes[i];
    if (!n.leaf && owner[i] != part && (owner[n.yes] == part || owner[n.no] == part))
      from.insert(owner[i] + 1);
  }
  std::string text = part == 0 ? ", where the consultation starts" : "";
  if (from.empty())
    return text;
  text += part == 0 ? "; also reached from part" : ", reached from part";
  text += from.size() == 1 ? " " : "s ";
  std::size_t written = 0;
  for (const std::size_t p : from) {
    if (written > 0)
      text += written + 1 == from.size() ? " and " : ", ";
    text += std::to_string(p);
    ++written;
  }
  return text;
}

}  // namespace

std::size_t diagram_part_count(const answer_walk& w) {
  return part_roots(w, build_diagram(w.root, true)).size();
}

void write_dot_part(std::ostream& out, const answer_walk& w, std::size_t part,
                    std::string_view program) {
  const diagram d = build_diagram(w.root, true);
  const std::vector<std::size_t> roots = part_roots(w, d);
  const std::vector<std::size_t> owner = owners(d, roots);
  write_header(out, w,
               "decision diagram, part " + std::to_string(part + 1) + " of " +
                   std::to_string(roots.size()) + entered_from(d, owner, part));
  std::vector<bool> drawn(d.nodes.size(), false);
  const auto draw = [&](std::size_t i) {
    if (drawn[i])
      return;
    drawn[i] = true;
    if (owner[i] == part || d.nodes[i].leaf)
      write_node(out, w, d.nodes[i], i);
    else
      write_link(out, w, d.nodes[i], i, owner[i], program);
  };
  for (std::size_t i = 0; i < d.nodes.size(); ++i)
    if (owner[i] == part) {
      draw(i);
      draw(d.nodes[i].yes);
      draw(d.nodes[i].no);
    }
  for (std::size_t i = 0; i < d.nodes.size(); ++i)
    if (owner[i] == part) {
      write_edge(out, w, d, i, 'y');
      write_edge(out, w, d, i, 'n');
    }
  out << "}\n";
}

void write_dot(std::ostream& out, const answer_walk& w, dot_form form) {
  const diagram d = build_diagram(w.root, form == dot_form::decision_diagram);
  write_header(out, w, form == dot_form::full_tree ? "every answer path" : "decision diagram");
  for (std::size_t i = 0; i < d.nodes.size(); ++i)
    write_node(out, w, d.nodes[i], i);
  for (std::size_t i = 0; i < d.nodes.size(); ++i) {
    if (d.nodes[i].leaf)
      continue;
    write_edge(out, w, d, i, 'y');
    write_edge(out, w, d, i, 'n');
  }
  out << "}\n";
}

}  // namespace eyecare_consult_paths
