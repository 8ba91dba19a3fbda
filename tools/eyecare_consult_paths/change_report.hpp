// --compare: the change report between an answer-path file and the tables saved beside it, and
// the program as built.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "answer_walk.hpp"
#include "paths_file.hpp"
#include "saved_tables.hpp"

namespace eyecare_consult_paths {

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
