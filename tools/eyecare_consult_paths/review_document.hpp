// --review: the document a clinical owner reads and signs off (review_document.cpp), with each
// advisory as the screen shows it (advisory_screens.cpp).
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_walk.hpp"
#include "clinical_notes.hpp"
#include "consult/console/screen.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/review_records.hpp"
#include "review_model.hpp"

namespace eyecare_consult_paths {

// What the document says of the program beside its walk: its name, its version, its clinical notes.
struct review_source {
  std::string_view
      program;  // as eyecare_consult_paths takes it; names the files beside the document
  std::string_view version;
  std::span<const consult::review_note> notes;  // anchors in clinical-notes.md
  // The clinical notes, where each cited note is found by its anchor (notes_missing is empty).
  std::span<const clinical_note> clinical_notes;
};
// A Markdown document for signing off the tables: header with the content fingerprint,
// contents, how to read it, the findings with their answers in words, the rules as one first-hit
// decision table, each conclusion with its example sequence, advisory text, notes and a sign-off
// line, the fallback with one example per dead end (headed by its answers in words, where the
// walk has the findings' names), and the counts and warnings.
// Built once as the document's model (review_model.hpp), which writes it as Markdown here and
// as the printable edition in review_print.
review_model build_review(const answer_walk& w, const review_source& source);
void write_review(std::ostream& out, const answer_walk& w, const review_source& source);
// The answer sequences that reach `conclusion`, summed up (answer_combinations.cpp): one group
// for each rule that leads there, in the order of the rules, told by the answers that all its
// sequences share (the rule's own tests and whatever the rules before it force), in the order
// they are asked, with how many sequences it stands for. Every sequence to the conclusion is in
// exactly one group.
struct answer_combination {
  std::size_t rule = 0;  // from 0
  std::vector<std::pair<std::string_view, char>> answers;
  std::size_t sequences = 0;
};
std::vector<answer_combination> combinations_to(const answer_walk& w, std::string_view conclusion);
// The findings the rules name, in the order the rules first name them: the decision table's
// columns.
std::vector<std::string_view> findings_in_rules(const consult::program_profile& p);
// The advisory as the screen shows it (advisory_screens.cpp).
// What the screen showed at each key read from the conclusion on, for the answers `keys`
// (empty when they do not end a consultation).
std::vector<consult::screen_image> conclusion_screens(const consult::program_profile& p,
                                                      std::string_view keys);
// The text inside a window's frame, trailing blanks and trailing empty lines dropped.
std::vector<std::string> window_text(const consult::screen_image& s, int window);

}  // namespace eyecare_consult_paths
