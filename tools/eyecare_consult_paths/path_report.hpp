// Reports over every y/n answer path of a program, for those who review its rule table. Each
// output reads one answer_walk; a profile given where a walk is taken is walked once for it.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_walk.hpp"
#include "consult/console/screen.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/review_records.hpp"
#include "saved_file.hpp"

namespace eyecare_consult_paths {

// The text report (text_report.cpp).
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

// The explanation (explain.cpp): replays one consultation on `keys` and tells each question
// with its answer, the conclusion, and for every rule tried before it the condition that failed
// and the answer that failed it. `keys` are read as the consultation record writes them
// (consult::read_record_keys): a character for itself, \xhh for a key by its code, \\ for a
// backslash. Returns false, with the reason on `errors` and nothing on `out`, when a backslash
// begins anything else, or the keys end before the consultation does or go on after it ends.
bool explain(std::ostream& out, std::ostream& errors, const consult::program_profile& profile,
             std::string_view keys, std::span<const consult::conclusion_title> titles = {});

// The diagram (diagram.cpp).
enum class dot_form {
  decision_diagram,  // every distinct sub-tree drawn once, each conclusion once
  full_tree,         // one node for every question put on every answer path
};
// The answers as a Graphviz digraph: one box per question node (its finding and its question
// in short) with one y edge (solid) and one n edge (dashed), one ellipse per conclusion node
// (its key, rule and title), the first question as the only root.
void write_dot(std::ostream& out, const answer_walk& w, dot_form form = dot_form::decision_diagram);

// The decision diagram cut into parts that each read on one page (at most 15 questions), for
// programs too large for one: how many parts, and part `part` (from 0) with every question
// drawn in another part as a dashed box linked to `program`-N.svg, N that part's number.
std::size_t diagram_part_count(const answer_walk& w);
void write_dot_part(std::ostream& out, const answer_walk& w, std::size_t part,
                    std::string_view program);

// The review document (review_document.cpp, advisory_screens.cpp).
struct review_source {
  std::string_view
      program;  // as eyecare_consult_paths takes it; names the files beside the document
  std::string_view version;
  std::span<const consult::review_note> notes;  // anchors in clinical-notes.md
};
// A Markdown document for signing off the tables: header with the content fingerprint,
// contents, how to read it, the findings with their answers in words, the rules as one first-hit
// decision table, each conclusion with its example sequence, advisory text, notes and a sign-off
// line, the fallback with one example per dead end (headed by its answers in words, where the
// walk has the findings' names), and the counts and warnings.
void write_review(std::ostream& out, const answer_walk& w, const review_source& source);
// The findings the rules name, in the order the rules first name them: the decision table's
// columns.
std::vector<std::string_view> findings_in_rules(const consult::program_profile& p);
// What the screen showed at each key read from the conclusion on, for the answers `keys`
// (empty when they do not end a consultation).
std::vector<consult::screen_image> conclusion_screens(const consult::program_profile& p,
                                                      std::string_view keys);
// The text inside a window's frame, trailing blanks and trailing empty lines dropped.
std::vector<std::string> window_text(const consult::screen_image& s, int window);

// The answer-path file and the change report (paths_file.cpp).
struct saved_path {
  std::vector<std::pair<std::string, char>> answers;  // finding and y or n, in the order asked
  std::string conclusion;                             // "(no conclusion)" for the apology
};
// Every answer sequence, one line each: "finding y, finding n -> conclusion".
void write_paths(std::ostream& out, const answer_walk& w);
// Reads what write_paths wrote; lines opening with '#' are comments. On a line it cannot read,
// on too many lines and on a line that gives the answers of an earlier one again, says which
// in `error` and returns nothing.
std::optional<std::vector<saved_path>> read_paths(std::istream& in, std::string& error);
// What the tables say, every text and setting (saved_tables.cpp): saved beside the answer-path
// file, so that a change report can name each wording that changed.
struct saved_text {
  std::string kind;                // "question", "advisory page 2", "window title", ...
  std::string key;                 // whose: the finding, the conclusion, the window; may be empty
  std::vector<std::string> lines;  // exactly as the program holds them
};
struct saved_tables {
  std::string program;      // the program's name, "pupil_consult"
  std::string fingerprint;  // its content fingerprint
  std::vector<saved_text> texts;
};
saved_tables tables_of(const answer_walk& w);
// One line per text line: "what<TAB>whose<TAB>text", after the program and its fingerprint.
void write_tables(std::ostream& out, const answer_walk& w);
// Reads what write_tables wrote; on a line it cannot read, on too many lines, on a text taken
// up again after others or a program or fingerprint named twice, or without the program or the
// fingerprint, says why in `error` and returns nothing.
std::optional<saved_tables> read_tables(std::istream& in, std::string& error);
// Whether a kind of text is wording, that the screen or the review document shows (as against a
// setting or a rule).
bool is_wording(std::string_view kind);
// The conclusion a text belongs to (its advisory, title, rules or clinical notes), or empty.
std::string conclusion_of_item(const saved_text& t);

// The change report between what was saved (the tables and every answer sequence) and the
// tables as built: the fingerprint before and after; each wording, setting and rule that
// changed, with its lines before and after, every rule by its number; each move of advice: the
// sequences before that ended in one conclusion, told once by the answers they share as the
// program then asked them, and each conclusion they now reach with the answers that take them
// there (in words too, where the findings have names); the questions now put in another order;
// the conclusions whose sign-off the change voids, each with every reason; the answer sequences
// removed and added; and the count of answer sequences per conclusion. Each conclusion named in
// the moves and the sign-offs is named by its key, its title and the first line of its advice.
// Returns whether anything changed, the order of questions alone included.
bool compare_paths(std::ostream& out, const saved_tables& tables,
                   const std::vector<saved_path>& before, const answer_walk& w);
// --compare FILE: reads the answer-path file `paths_file` and the tables file beside it (the same
// name with its last "paths" read as "tables"), checks that both are of `w`'s program, and writes
// the change report on `out`. Returns 0 when nothing changed, 1 when something did, 2 with the
// reason on `errors` for a file that cannot be read, is empty or is another program's, and for
// one that no --paths or --tables can have written: a directory, a device or another file that
// is not a regular one, a file larger than max_saved_bytes, a line refused as line_fault says.
int compare_files(std::ostream& out, std::ostream& errors, const std::string& paths_file,
                  const answer_walk& w);
// The name of the tables file saved beside `paths_file`, or empty when its name holds no "paths".
std::string tables_file_beside(const std::string& paths_file);

}  // namespace eyecare_consult_paths
