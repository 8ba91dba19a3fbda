// --dot: the answers as a Graphviz diagram, whole, as the full tree, or cut into parts that each
// read on one page.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "answer_walk.hpp"

namespace eyecare_consult_paths {

enum class dot_form {
  decision_diagram,  // every distinct sub-tree drawn once, each conclusion once
  full_tree,         // one node for every question put on every answer path
};
// The answers as a Graphviz digraph: one box per question node (its finding and its question
// in short) with one y edge (solid) and one n edge (dashed), one ellipse per conclusion node
// (its key, rule and title), the first question as the only root.
void write_dot(std::ostream& out, const answer_walk& w, dot_form form = dot_form::decision_diagram);

// The decision diagram cut into parts that each read on one page (at most 15 questions, and by
// an estimate of dot's layout small enough that its 10-point text prints at 7 points or more on
// an A4 page), for programs too large for one: how many parts, and part `part` (from 0) with every
// question drawn in another part as a dashed box linked to `program`-N.svg, N that part's number.
std::size_t diagram_part_count(const answer_walk& w);
void write_dot_part(std::ostream& out, const answer_walk& w, std::size_t part,
                    std::string_view program);

}  // namespace eyecare_consult_paths
