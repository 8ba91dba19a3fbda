// --paths: every answer sequence of a program as one line of text, "finding y, finding n ->
// conclusion", as the tool writes it and as --compare reads it again.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_walk.hpp"

namespace eyecare_consult_paths {

// One line of the file: an answer sequence as it was saved.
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
// What a line holds between the answers and the conclusion, and the conclusion it names for
// answers that end in the apology.
inline constexpr std::string_view arrow = " -> ";
inline constexpr std::string_view no_conclusion = "(no conclusion)";
// A walked answer sequence as a line of the file holds it.
saved_path saved_from(const consult::consultation_record& r);
// "finding y, finding n".
std::string answers_text(const std::vector<std::pair<std::string, char>>& answers);
// The whole line: "finding y, finding n -> conclusion".
std::string line_of(const saved_path& s);
// The answers regardless of the order they were asked in: what the patient showed.
std::string combination_of(const saved_path& s);

}  // namespace eyecare_consult_paths
