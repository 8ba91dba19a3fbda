// --dot: the answers as a Graphviz picture a reviewer can read on paper: each question box says
// what it asks, each conclusion what it stands for.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "diagram.hpp"

namespace eyecare_consult_paths {

namespace {

using consult::consultation_record;

// The answer tree as drawn, with or without its repeated sub-trees merged.
struct diagram_node {
  std::string_view question;  // empty at a conclusion
  const consultation_record* leaf = nullptr;
  std::size_t yes = 0, no = 0;  // indices into `diagram::nodes`
};

struct diagram {
  std::vector<diagram_node> nodes;  // in the order of a depth-first walk, y before n; root first
};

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

constexpr std::size_t label_width = 26;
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

// At most this many question boxes in one part of a split diagram, and no wider or taller than
// this, by the estimate below, in points as Graphviz draws it: a part printed on an A4 page
// (6.5 by 9 inches below its heading) keeps its 10-point text at 7 points or more.
constexpr std::size_t part_limit = 15;
constexpr double part_width = 720, part_height = 800;
constexpr std::size_t no_part = SIZE_MAX;

// Which part owns each question node: the first part, in the order of `roots`, whose root
// reaches it without passing another part's root. Conclusions belong to no part: each part
// draws those it leads to.
std::vector<std::size_t> owners(const diagram& d, const std::vector<std::size_t>& roots) {
  std::vector<std::size_t> owner(d.nodes.size(), no_part);
  std::vector<bool> is_root(d.nodes.size(), false);
  for (std::size_t r : roots)
    is_root[r] = true;
  for (std::size_t part = 0; part < roots.size(); ++part) {
    std::vector<std::size_t> stack{roots[part]};
    while (!stack.empty()) {
      const std::size_t n = stack.back();
      stack.pop_back();
      if (d.nodes[n].leaf || owner[n] != no_part || (is_root[n] && n != roots[part]))
        continue;
      owner[n] = part;
      stack.push_back(d.nodes[n].no);
      stack.push_back(d.nodes[n].yes);
    }
  }
  return owner;
}

// How many question nodes of `part` the node `from` reaches inside that part, itself included.
std::size_t reach_inside(const diagram& d, const std::vector<std::size_t>& owner, std::size_t part,
                         std::size_t from) {
  std::vector<bool> seen(d.nodes.size(), false);
  std::vector<std::size_t> stack{from};
  std::size_t count = 0;
  while (!stack.empty()) {
    const std::size_t n = stack.back();
    stack.pop_back();
    if (seen[n] || owner[n] != part)
      continue;
    seen[n] = true;
    ++count;
    stack.push_back(d.nodes[n].yes);
    stack.push_back(d.nodes[n].no);
  }
  return count;
}

// The size of a node's label as Graphviz draws it at 10 points, in points, about: Helvetica's
// letters average 5.6 points across, a line is 12 points high, and a box or ellipse adds its
// margins.
struct extent {
  double width = 0, height = 0;
};

extent label_extent(const answer_walk& w, const diagram_node& n, bool link) {
  std::vector<std::string> lines;
  const auto add = [&](const std::string& wrapped_text) {
    std::size_t at = 0;
    for (std::size_t next; (next = wrapped_text.find("\\n", at)) != std::string::npos;
         at = next + 2)
      lines.push_back(wrapped_text.substr(at, next - at));
    lines.push_back(wrapped_text.substr(at));
  };
  if (n.leaf == nullptr) {
    add(std::string(n.question));
    add(wrapped(short_question(w.profile, n.question), label_width));
    if (link)
      lines.push_back("(continued in part 10)");
  } else if (n.leaf->rule) {
    add(std::string(n.leaf->conclusion));
    lines.push_back("rule 10");
    const std::string_view title = w.title_of(n.leaf->conclusion);
    if (!title.empty())
      add(wrapped(title, label_width));
  } else {
    lines.push_back("fallback apology");
  }
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  extent e{static_cast<double>(longest) * 5.6 + 18, static_cast<double>(lines.size()) * 12 + 10};
  if (n.leaf != nullptr) {  // an ellipse holds its text in the middle of its width and height
    e.width *= 1.3;
    e.height *= 1.3;
  }
  return e;
}

// The nodes part `part` draws, by rank: its questions, and the conclusions and other parts'
// questions they lead to, each at the rank of its longest path from the part's root; `rank`
// gets each drawn node's rank.
std::vector<std::vector<std::size_t>> ranks_of(const diagram& d,
                                               const std::vector<std::size_t>& owner,
                                               std::size_t part, std::size_t root,
                                               std::vector<std::size_t>& rank) {
  rank.assign(d.nodes.size(), 0);
  std::vector<bool> drawn(d.nodes.size(), false);
  // Longest paths by relaxing in topological order: the diagram has no cycle, and a node's
  // children come after it in a depth-first numbering only along tree edges, so relax until
  // nothing changes.
  drawn[root] = true;
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < d.nodes.size(); ++i) {
      if (!drawn[i] || d.nodes[i].leaf || owner[i] != part)
        continue;
      for (const std::size_t next : {d.nodes[i].yes, d.nodes[i].no})
        if (!drawn[next] || rank[next] < rank[i] + 1) {
          drawn[next] = true;
          rank[next] = std::max(rank[next], rank[i] + 1);
          changed = true;
        }
    }
  }
  std::vector<std::vector<std::size_t>> by_rank;
  for (std::size_t i = 0; i < d.nodes.size(); ++i)
    if (drawn[i]) {
      if (by_rank.size() <= rank[i])
        by_rank.resize(rank[i] + 1);
      by_rank[rank[i]].push_back(i);
    }
  return by_rank;
}

// The estimated size of the picture of part `part` were it rooted at `root`, as dot lays it
// out: a row for each rank with its nodes side by side, and below each a row for the labels of
// the edges that leave it; an edge that passes a row takes room in it too. The widest row, and
// the rows one below another with the caption above.
extent part_extent(const answer_walk& w, const diagram& d, const std::vector<std::size_t>& owner,
                   std::size_t part, std::size_t root) {
  std::vector<std::size_t> rank;
  const auto ranks = ranks_of(d, owner, part, root, rank);
  // Rows 2r: the nodes of rank r; rows 2r + 1: what lies between ranks r and r + 1.
  std::vector<extent> rows(2 * ranks.size());
  for (std::size_t r = 0; r < ranks.size(); ++r)
    for (const std::size_t i : ranks[r]) {
      const extent e = label_extent(w, d.nodes[i], !d.nodes[i].leaf && owner[i] != part);
      rows[2 * r].width += e.width + 13;
      rows[2 * r].height = std::max(rows[2 * r].height, e.height);
      if (d.nodes[i].leaf || owner[i] != part)
        continue;
      for (const char answer : {'y', 'n'}) {
        const std::size_t to = answer == 'y' ? d.nodes[i].yes : d.nodes[i].no;
        const bool long_label = holds_on_earlier_answers(w, d.nodes[i].question, d.nodes[to]);
        rows[2 * r + 1].width += (long_label ? 26 * 5.6 : 10) + 13;
        rows[2 * r + 1].height = std::max(rows[2 * r + 1].height, long_label ? 24.0 : 12.0);
        for (std::size_t passed = 2 * r + 2; passed < 2 * rank[to]; ++passed)
          rows[passed].width += 20;
      }
    }
  extent whole{0, 50};
  for (const extent& row : rows) {
    whole.width = std::max(whole.width, row.width);
    whole.height += row.height + 10;
  }
  // dot puts a question's y side to the left below it and its n side to the right, so that a
  // chain of questions runs down the page in steps: as wide, nearly, as the part drawn as a
  // tree, each question over its two sides side by side.
  std::map<std::size_t, double> tree;
  const auto tree_width = [&](auto& self, std::size_t i) -> double {
    const extent own = label_extent(w, d.nodes[i], !d.nodes[i].leaf && owner[i] != part);
    if (d.nodes[i].leaf || owner[i] != part)
      return own.width;
    if (const auto known = tree.find(i); known != tree.end())
      return known->second;
    const double sides = self(self, d.nodes[i].yes) + 13 + self(self, d.nodes[i].no);
    return tree[i] = std::max(own.width, sides);
  };
  whole.width = std::max(whole.width, 0.8 * tree_width(tree_width, root));
  return whole;
}

bool fits(const extent& e, std::size_t questions) {
  return questions <= part_limit && e.width <= part_width && e.height <= part_height;
}

// The roots of the parts, the diagram's own root first: while a part is too large (more than
// part_limit questions, or wider or taller than a page allows), the node in it that reaches the
// most of its questions in a part that fits starts a part of its own; where none does, the one
// that reaches the most, whose part is then cut again. A part of one question stays as it is.
std::vector<std::size_t> part_roots(const answer_walk& w, const diagram& d) {
  std::vector<std::size_t> roots{0};
  for (;;) {
    const std::vector<std::size_t> owner = owners(d, roots);
    std::vector<std::size_t> sizes(roots.size(), 0);
    for (std::size_t o : owner)
      if (o != no_part)
        ++sizes[o];
    std::size_t part = 0;
    while (part < roots.size() &&
           (sizes[part] <= 1 || fits(part_extent(w, d, owner, part, roots[part]), sizes[part])))
      ++part;
    if (part == roots.size())
      return roots;
    std::size_t best = no_part, best_reach = 0, largest = no_part, largest_reach = 0;
    for (std::size_t n = 0; n < d.nodes.size(); ++n) {
      if (owner[n] != part || n == roots[part])
        continue;
      const std::size_t reach = reach_inside(d, owner, part, n);
      if (reach >= sizes[part])
        continue;
      if (reach > largest_reach) {
        largest = n;
        largest_reach = reach;
      }
      if (reach > best_reach && (reach == 1 || fits(part_extent(w, d, owner, part, n), reach))) {
        best = n;
        best_reach = reach;
      }
    }
    if (best == no_part)
      best = largest;
    if (best == no_part)
      return roots;  // cannot happen: a part of two questions or more has a question below its root
    roots.push_back(best);
  }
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
