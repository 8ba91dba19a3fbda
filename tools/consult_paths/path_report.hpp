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

// The decision tree as a Graphviz digraph.
void write_dot(std::ostream& out, const consult::program_profile& profile);

}  // namespace consult_paths
