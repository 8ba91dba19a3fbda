// --tables: what a program's tables say, every text and setting, saved beside its answer-path
// file so that --compare can name each wording that changed, not only the advice.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_walk.hpp"

namespace eyecare_consult_paths {

// One text or setting of the tables; and all of them, with the program and its fingerprint.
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
// The lines of the first text of kind `kind`, or none.
const std::vector<std::string>& lines_of_item(const saved_tables& t, std::string_view kind);
// Whether a kind of text is wording, that the screen or the review document shows (as against a
// setting or a rule).
bool is_wording(std::string_view kind);
// The conclusion a text belongs to (its advisory, title, rules or clinical notes), or empty.
std::string conclusion_of_item(const saved_text& t);

}  // namespace eyecare_consult_paths
