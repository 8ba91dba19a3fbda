// Reads the DOT that eyecare_consult_paths writes back into a graph and checks it against the
// answer paths: a picture that Graphviz draws as loose boxes, or that loses a path, fails here.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "consult/replay/answer_paths.hpp"

namespace dot_check {

struct dot_node {
  bool question = false;  // a box; otherwise an ellipse (a conclusion or the apology)
  bool link = false;      // a dashed box: a question drawn in another part of the diagram
  std::string label;      // the finding key, "KEY\nrule N" or "fallback apology": what
                          // the label opens with, before the question or title it goes on with
};

struct dot_graph {
  std::map<std::string, dot_node> nodes;
  // From each node, its edges by answer: "y" or "n" to the target, in the order written.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> out;
  std::map<std::string, int> in_count;
  std::vector<std::string> errors;  // every line or edge that is not as it must be
};

// The part of a label that names a node: a question's first line (its finding key), a
// conclusion's first two ("KEY\nrule N").
inline std::string identity_of(const std::string& label, bool question) {
  std::size_t end = label.find("\\n");
  if (!question && end != std::string::npos)
    end = label.find("\\n", end + 2);
  return label.substr(0, end);
}

// Every line must be graph boilerplate, one node statement or one whole edge statement.
inline dot_graph parse(const std::string& dot) {
  static const std::regex opening(R"re(digraph "[^"]*" \{)re");
  static const std::regex attributes(R"re(  (graph|node|edge) \[.*\];)re");
  static const std::regex node_line(
      R"re(  (n[0-9]+) \[shape=(box|ellipse)(, style=dashed)?, label="((?:[^"\\]|\\.)*)")re"
      R"re((, tooltip="(?:[^"\\]|\\.)*")?(, URL="[^"]*")?\];)re");
  static const std::regex edge_line(
      R"re(  (n[0-9]+) -> (n[0-9]+) \[label="([yn])(?:\\n[^"\\]+)?"(, style=dashed)?)re"
      R"re((, color="#[0-9a-f]{6}", )re"
      R"re(fontcolor="#[0-9a-f]{6}")?\];)re");
  dot_graph g;
  std::istringstream in(dot);
  std::string line;
  std::vector<std::tuple<std::string, std::string, std::string>> edges;
  int number = 0;
  bool closed = false;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    const std::string where = "line " + std::to_string(number) + ": " + line;
    if (number == 1) {
      if (!std::regex_match(line, opening))
        g.errors.push_back("not a digraph opening: " + where);
    } else if (closed) {
      g.errors.push_back("after the closing brace: " + where);
    } else if (line == "}") {
      closed = true;
    } else if (std::regex_match(line, m, node_line)) {
      const bool box = m[2] == "box";
      if (!g.nodes.emplace(m[1], dot_node{box, box && m[3].matched, identity_of(m[4], box)}).second)
        g.errors.push_back("node declared twice: " + where);
    } else if (std::regex_match(line, m, edge_line)) {
      edges.emplace_back(m[1], m[2], m[3]);
    } else if (!std::regex_match(line, attributes)) {
      g.errors.push_back("neither node, edge nor boilerplate: " + where);
    }
  }
  if (!closed)
    g.errors.push_back("no closing brace");
  for (const auto& [from, to, answer] : edges) {
    if (!g.nodes.count(from) || !g.nodes.count(to)) {
      g.errors.push_back("edge between undeclared nodes: " + from + " -> " + to);
      continue;
    }
    g.out[from].emplace_back(answer, to);
    ++g.in_count[to];
  }
  for (const auto& [name, n] : g.nodes) {
    const auto& edges_out = g.out[name];
    if (!n.question || n.link) {
      if (!edges_out.empty())
        g.errors.push_back((n.link ? "link with edges out: " : "conclusion with edges out: ") +
                           name);
      continue;
    }
    const bool one_each = edges_out.size() == 2 && edges_out[0].first != edges_out[1].first;
    if (!one_each)
      g.errors.push_back("question without exactly one y and one n edge: " + name);
  }
  std::size_t roots = 0;
  for (const auto& [name, n] : g.nodes)
    if (!g.in_count.count(name))
      ++roots;
  if (roots != 1)
    g.errors.push_back("roots: " + std::to_string(roots) + ", one wanted");
  return g;
}

inline std::string target(const dot_graph& g, const std::string& from, char answer) {
  const auto found = g.out.find(from);
  if (found != g.out.end())
    for (const auto& [a, to] : found->second)
      if (a[0] == answer)
        return to;
  return {};
}

inline std::string leaf_label(const consult::consultation_record& r) {
  if (!r.rule)
    return "fallback apology";
  return std::string(r.conclusion) + "\\nrule " + std::to_string(*r.rule + 1);
}

// Each path, followed from the root by its answers, meets its questions in order and ends at
// its own conclusion.
inline std::vector<std::string> paths_missing(
    const dot_graph& g, const std::vector<consult::consultation_record>& paths) {
  std::vector<std::string> missing;
  std::string root;
  for (const auto& [name, n] : g.nodes)
    if (g.in_count.count(name) == 0)
      root = name;
  for (const consult::consultation_record& r : paths) {
    std::string at = root;
    bool found = true;
    for (std::size_t i = 0; i < r.questions.size() && found; ++i) {
      const auto n = g.nodes.find(at);
      found = n != g.nodes.end() && n->second.question && n->second.label == r.questions[i];
      if (found)
        at = target(g, at, r.keys[i]);
    }
    const auto end = g.nodes.find(at);
    if (!found || end == g.nodes.end() || end->second.question ||
        end->second.label != leaf_label(r))
      missing.push_back(r.keys + " (" + leaf_label(r) + ")");
  }
  return missing;
}

// No two question nodes ask the same finding with the same two sides, and no conclusion
// is drawn twice: the diagram shares every sub-tree that repeats. The apology alone is drawn at
// each of its dead ends.
inline std::vector<std::string> repeated_nodes(const dot_graph& g) {
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  std::vector<std::string> repeated;
  for (const auto& [name, n] : g.nodes) {
    const auto identity = n.question
                              ? std::tuple{n.label, target(g, name, 'y'), target(g, name, 'n')}
                              : std::tuple{n.label, std::string(), std::string()};
    if (n.label != "fallback apology" && !seen.insert(identity).second)
      repeated.push_back(name + " (" + n.label + ")");
  }
  return repeated;
}

// A diagram drawn in parts: each part as sound as a whole diagram, but for the roots (a part
// also starts wherever another part links into it); each question drawn in exactly one part;
// each link naming a question drawn in another part; and each path, followed from the first
// part's root across the links, meeting its questions and ending at its conclusion.
inline std::vector<std::string> parts_problems(
    const std::vector<dot_graph>& parts, const std::vector<consult::consultation_record>& paths) {
  std::vector<std::string> problems;
  std::map<std::string, std::size_t> home;  // the part that draws each question
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (const std::string& e : parts[p].errors)
      if (e.rfind("roots:", 0) != 0)
        problems.push_back("part " + std::to_string(p + 1) + ": " + e);
    for (const auto& [name, n] : parts[p].nodes)
      if (n.question && !n.link && !home.emplace(name, p).second)
        problems.push_back(name + " drawn in two parts");
  }
  for (std::size_t p = 0; p < parts.size(); ++p)
    for (const auto& [name, n] : parts[p].nodes)
      if (n.link && (!home.count(name) || home[name] == p))
        problems.push_back("part " + std::to_string(p + 1) + ": link " + name + " leads nowhere");
  for (const consult::consultation_record& r : paths) {
    std::string at = "n0";
    bool found = true;
    for (std::size_t i = 0; i < r.questions.size() && found; ++i) {
      const auto h = home.find(at);
      found = h != home.end() && parts[h->second].nodes.at(at).label == r.questions[i];
      if (found)
        at = target(parts[h->second], at, r.keys[i]);
    }
    bool ends = false;
    for (const dot_graph& g : parts) {
      const auto end = g.nodes.find(at);
      ends = ends ||
             (end != g.nodes.end() && !end->second.question && end->second.label == leaf_label(r));
    }
    if (!found || !ends)
      problems.push_back("path " + r.keys + " (" + leaf_label(r) + ") is not followed");
  }
  return problems;
}

}  // namespace dot_check
