// --paths: every answer sequence as one line of text, and the same lines read again.
#include <algorithm>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "paths_file.hpp"
#include "saved_file.hpp"

namespace eyecare_consult_paths {

// Turns walked consultations into lines of text and parses such lines back into saved_path values.
// Writing takes each record through saved_from and line_of, after one '#' line that read_paths
// skips. Reading goes line by line and gives up at the first bad one, so a caller gets every
// sequence or none. saved_from pairs question i with key i, so a record needs at least as many
// keys as questions.
saved_path saved_from(const consult::consultation_record& r) {
  saved_path s;
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    s.answers.emplace_back(std::string(r.questions[i]), r.keys[i]);
  s.conclusion = r.rule ? std::string(r.conclusion) : std::string(no_conclusion);
  return s;
}

std::string answers_text(const std::vector<std::pair<std::string, char>>& answers) {
  std::string text;
  for (const auto& [finding, answer] : answers)
    text += (text.empty() ? "" : ", ") + finding + ' ' + answer;
  return text;
}

std::string line_of(const saved_path& s) {
  return answers_text(s.answers) + std::string(arrow) + s.conclusion;
}

// The answers regardless of the order they were asked in: what the patient showed.
std::string combination_of(const saved_path& s) {
  std::vector<std::string> parts;
  for (const auto& [finding, answer] : s.answers)
    parts.push_back(finding + ' ' + answer);
  // Sorting makes the order asked irrelevant: "b n, a y" and "a y, b n" both give the key "a y;b
  // n;".
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (const std::string& part : parts)
    key += part + ';';
  return key;
}

void write_paths(std::ostream& out, const answer_walk& w) {
  out << "# " << w.profile.program_name
      << ": every answer sequence, one per line: the findings in the order asked with their "
         "answers, then the conclusion.\n";
  for (const consult::consultation_record& r : w.paths)
    out << line_of(saved_from(r)) << '\n';
}

std::optional<std::vector<saved_path>> read_paths(std::istream& in, std::string& error) {
  std::vector<saved_path> paths;
  std::map<std::string, std::size_t> seen;  // each sequence's answers, by the line that gave them
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    // The assignment also clears `error` on a good line, so nothing stale is left there on
    // success.
    if (error = line_fault(line, number, false); !error.empty())
      return std::nullopt;
    if (line.empty() || line[0] == '#')
      continue;
    // The first arrow splits the line; any later one stays part of the conclusion.
    const std::size_t at = line.find(arrow);
    saved_path s;
    if (at != std::string::npos) {
      s.conclusion = line.substr(at + arrow.size());
      std::string_view rest = std::string_view(line).substr(0, at);
      while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(", "), rest.size());
        const std::string_view part = rest.substr(0, end);
        const std::size_t blank = part.rfind(' ');
        const std::string_view finding = part.substr(0, std::min(blank, part.size()));
        // The answer must be one character after the last blank: in "a y" the blank is at 1 and 1
        // + 2 is the size, 3. Breaking here leaves `rest` non-empty, which sends the line to the
        // error below.
        if (blank == std::string_view::npos || blank == 0 || blank + 2 != part.size() ||
            (part.back() != 'y' && part.back() != 'n') ||
            finding.find_first_of(" ,") != std::string_view::npos)
          break;
        s.answers.emplace_back(std::string(finding), part.back());
        // The last answer has no separator after it, so the step is capped at what remains.
        rest.remove_prefix(std::min(end + 2, rest.size()));
      }
      if (rest.empty() && !s.answers.empty() && !s.conclusion.empty()) {
        // Two lines with the same answers, in any order, are one patient told twice: a
        // file of ours never holds them.
        const auto [earlier, first] = seen.emplace(combination_of(s), number);
        // emplace keeps the existing entry on a repeat, so `earlier` still holds the first line's
        // number for the message.
        if (!first) {
          error = "line " + std::to_string(number) + " gives the answers of line " +
                  std::to_string(earlier->second) + " again: " + in_quotes(excerpt(line));
          return std::nullopt;
        }
        paths.push_back(std::move(s));
        continue;
      }
    }
    error = "line " + std::to_string(number) +
            " is not \"finding y, finding n, ... -> conclusion\": " + in_quotes(excerpt(line));
    return std::nullopt;
  }
  return paths;
}

}  // namespace eyecare_consult_paths
