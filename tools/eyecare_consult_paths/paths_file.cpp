// --paths and --compare: every answer sequence as one line of text, and the change report
// between a saved list and the tables as built.
#include <algorithm>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "path_report.hpp"

namespace eyecare_consult_paths {

namespace {

constexpr std::string_view arrow = " -> ";
constexpr std::string_view no_conclusion = "(no conclusion)";

saved_path saved_from(const consult::consultation_record& r) {
  saved_path s;
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    s.answers.emplace_back(std::string(r.questions[i]), r.keys[i]);
  s.conclusion = r.rule ? std::string(r.conclusion) : std::string(no_conclusion);
  return s;
}

std::string answers_text(const saved_path& s) {
  std::string text;
  for (const auto& [finding, answer] : s.answers)
    text += (text.empty() ? "" : ", ") + finding + ' ' + answer;
  return text;
}

std::string line_of(const saved_path& s) {
  return answers_text(s) + std::string(arrow) + s.conclusion;
}

// The answers regardless of the order they were asked in: what the patient showed.
std::string combination_of(const saved_path& s) {
  std::vector<std::string> parts;
  for (const auto& [finding, answer] : s.answers)
    parts.push_back(finding + ' ' + answer);
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (const std::string& part : parts)
    key += part + ';';
  return key;
}

// What the tables as built do with a saved sequence's answers: the question they put that the
// saved sequence never answered, or where they end when they ask only some of its questions.
std::string now_with(const answer_walk& w, const saved_path& s) {
  std::map<std::string_view, char> given;
  for (const auto& [finding, answer] : s.answers)
    given[finding] = answer;
  std::string keys;
  for (;;) {
    const consult::consultation_record r = consult::replay(w.profile, keys);
    if (r.complete)
      return "now ends in " + std::string(r.rule ? r.conclusion : no_conclusion) + " after only " +
             sequence_text(r);
    const auto found = given.find(r.questions.back());
    if (found == given.end())
      return "now asks " + std::string(r.questions.back()) + " as well";
    keys += found->second;
  }
}

struct comparison {
  std::vector<std::string> advice, order, removed, added;
  std::map<std::string, std::pair<std::size_t, std::size_t>> counts;  // before, after
};

void compare_into(comparison& c, const std::vector<saved_path>& before, const answer_walk& w) {
  std::map<std::string, saved_path> after;
  std::vector<std::string> walked;  // the combinations in the order of the walk
  for (const consult::consultation_record& r : w.paths) {
    saved_path s = saved_from(r);
    ++c.counts[s.conclusion].second;
    walked.push_back(combination_of(s));
    after.emplace(walked.back(), std::move(s));
  }
  std::set<std::string> matched;
  for (const saved_path& old : before) {
    ++c.counts[old.conclusion].first;
    const std::string combination = combination_of(old);
    const auto found = after.find(combination);
    if (found == after.end()) {
      c.removed.push_back(line_of(old) + "; " + now_with(w, old));
      continue;
    }
    matched.insert(combination);
    const saved_path& now = found->second;
    if (now.conclusion != old.conclusion)
      c.advice.push_back(answers_text(old) + ": " + old.conclusion + std::string(arrow) +
                         now.conclusion);
    else if (now.answers != old.answers)
      c.order.push_back(answers_text(old) + " now asked as " + answers_text(now));
  }
  for (const std::string& combination : walked)
    if (!matched.count(combination))
      c.added.push_back(line_of(after.at(combination)));
}

void write_list(std::ostream& out, std::string_view title, const std::vector<std::string>& items) {
  out << title << ": " << (items.empty() ? "none" : std::to_string(items.size())) << '\n';
  for (const std::string& item : items)
    out << "  " << item << '\n';
}

}  // namespace

void write_paths(std::ostream& out, const answer_walk& w) {
  out << "# " << w.profile.program_name
      << ": every answer sequence, one per line: the findings in the order asked with their "
         "answers, then the conclusion.\n";
  for (const consult::consultation_record& r : w.paths)
    out << line_of(saved_from(r)) << '\n';
}

std::optional<std::vector<saved_path>> read_paths(std::istream& in, std::string& error) {
  std::vector<saved_path> paths;
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#')
      continue;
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
        if (blank == std::string_view::npos || blank == 0 || blank + 2 != part.size() ||
            (part.back() != 'y' && part.back() != 'n') ||
            finding.find_first_of(" ,") != std::string_view::npos)
          break;
        s.answers.emplace_back(std::string(finding), part.back());
        rest.remove_prefix(std::min(end + 2, rest.size()));
      }
      if (rest.empty() && !s.answers.empty() && !s.conclusion.empty()) {
        paths.push_back(std::move(s));
        continue;
      }
    }
    error = "line " + std::to_string(number) +
            " is not \"finding y, finding n, ... -> conclusion\": " + line;
    return std::nullopt;
  }
  return paths;
}

bool compare_paths(std::ostream& out, const std::vector<saved_path>& before, const answer_walk& w) {
  comparison c;
  compare_into(c, before, w);
  write_list(out, "Advice changed for the same answers", c.advice);
  write_list(out, "Same answers and advice, questions in another order", c.order);
  write_list(out, "Sequences removed", c.removed);
  write_list(out, "Sequences added", c.added);
  bool counts_changed = false;
  out << "Sequences per conclusion, before -> after:\n";
  for (const auto& [conclusion, count] : c.counts) {
    const bool changed = count.first != count.second;
    counts_changed |= changed;
    out << "  " << conclusion << ": " << count.first << arrow << count.second
        << (changed ? "  (changed)" : "") << '\n';
  }
  return counts_changed || !c.advice.empty() || !c.order.empty() || !c.removed.empty() ||
         !c.added.empty();
}

}  // namespace eyecare_consult_paths
