// The text report, what the tool prints without an option: the decision tree of every y/n answer
// sequence, the example sequence to each conclusion, the counts and the warnings for reviewers.
#pragma once

#include <iosfwd>

#include "answer_walk.hpp"

namespace eyecare_consult_paths {

// The decision tree of every y/n answer sequence, indented, with each question's wording, the
// answer and, at each leaf, the conclusion key with its advisory's first line (or the apology).
void print_tree(std::ostream& out, const answer_walk& w);
// The example sequence to each conclusion, in the order of the rules.
void print_shortest(std::ostream& out, const answer_walk& w);
// Sequences, sequences ending in the apology, fewest and most questions.
void print_counts(std::ostream& out, const answer_walk& w);
// Rules that can never hold, rules that never win, questions never asked, conclusions whose
// advisories share a first line; "none" under each heading that has none.
void print_warnings(std::ostream& out, const answer_walk& w);
// Everything above, in that order.
void print_report(std::ostream& out, const answer_walk& w);

}  // namespace eyecare_consult_paths
