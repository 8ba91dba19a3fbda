// Reports over every y/n answer path of a program, for those who review its rule table.
#pragma once

#include <iosfwd>
#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace consult_paths {

// The decision tree of every y/n answer sequence, indented, with each question's wording, the
// answer and, at each leaf, the conclusion key with its advisory's first line (or the apology).
void print_tree(std::ostream& out, const consult::program_profile& profile);

// The shortest answer sequence to each conclusion, in the order of the rules.
void print_shortest(std::ostream& out, const consult::program_profile& profile);

// Sequences, sequences ending in the apology, fewest and most questions.
void print_counts(std::ostream& out, const consult::program_profile& profile);

// Rules that can never hold, rules that never win, questions never asked, conclusions whose
// advisories share a first line; "none" under each heading that has none.
void print_warnings(std::ostream& out, const consult::program_profile& profile);

// Everything above, in that order.
void print_report(std::ostream& out, const consult::program_profile& profile);

// Replays one consultation on `keys` and tells each question with its answer, the conclusion,
// and for every rule tried before it the condition that failed and the answer that failed it.
// Returns false (after saying so) when the keys end before the consultation does.
bool explain(std::ostream& out, const consult::program_profile& profile, std::string_view keys);

enum class dot_form {
  decision_diagram,  // every distinct sub-tree drawn once, each conclusion once
  full_tree,         // one node for every question put on every answer path
};

// The answers as a Graphviz digraph: one box per question node with one y edge (solid) and
// one n edge (dashed), one ellipse per conclusion node, the first question as the only root.
void write_dot(std::ostream& out, const consult::program_profile& profile,
               dot_form form = dot_form::decision_diagram);

// A Markdown document for signing off the tables: the counts and warnings, the rules in search
// order with their conditions as questions, and for each conclusion its shortest answer
// sequence and the screens its advisory shows. `diagram` names the diagram files beside it
// (`diagram`.svg and `diagram`.dot), and the program as consult_paths takes it.
void write_review(std::ostream& out, const consult::program_profile& profile,
                  std::string_view diagram);

}  // namespace consult_paths
