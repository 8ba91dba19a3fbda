// Where the decision diagram is cut into parts: each part small enough, by an estimate of how
// dot lays it out, to print on an A4 page with its text at 7 points or more.
#include <algorithm>
#include <string>
#include <vector>

#include "diagram_parts.hpp"
#include "text_report.hpp"

namespace eyecare_consult_paths {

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

namespace {

// At most this many question boxes in one part of a split diagram, and no wider or taller than
// this, by the estimate below, in points as Graphviz draws it: a part printed on an A4 page
// (6.5 by 9 inches below its heading) keeps its 10-point text at 7 points or more.
constexpr std::size_t part_limit = 15;
constexpr double part_width = 720, part_height = 800;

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

}  // namespace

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

}  // namespace eyecare_consult_paths
