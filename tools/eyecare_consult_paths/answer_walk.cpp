// The shared walk and the wording of questions and conclusions.
#include "answer_walk.hpp"

#include <algorithm>

namespace eyecare_consult_paths {

namespace {

// An empty line counts as blank too, since the search then finds nothing; a tab does not.
bool blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The line a reader sees first: an advisory or apology may open with empty lines.
std::string_view first_text_line(consult::text_block lines) {
  for (std::string_view line : lines)
    if (!blank(line))
      return line;
  // Empty when every line is blank, which first_line takes as the sign to try the next page.
  return {};
}

}  // namespace

// Merges the paths into one tree and picks an example path per conclusion. Leaves and examples
// point into `paths`, so its elements must stay where they are once this has run.
answer_walk::answer_walk(const consult::program_profile& p,
                         std::span<const consult::conclusion_title> conclusion_titles,
                         std::span<const consult::finding_name> answer_names,
                         std::span<const consult::review_note> review_notes)
    : profile(p),
      titles(conclusion_titles),
      finding_names(answer_names),
      notes(review_notes),
      paths(consult::all_answer_paths(p)) {
  for (const consult::consultation_record& path : paths) {
    answer_node* at = &root;
    // Paths share nodes as far as their answers agree: "yn" and "yy" both use the root and its yes
    // child, and part below that.
    for (std::size_t i = 0; i < path.questions.size(); ++i) {
      at->question = path.questions[i];
      // A reference to the child slot itself, so that a new node is stored in the tree.
      std::unique_ptr<answer_node>& next = path.keys[i] == 'y' ? at->yes : at->no;
      if (!next)
        next = std::make_unique<answer_node>();
      at = next.get();
    }
    at->leaf = &path;
    // A conclusion met for the first time gets a null entry here, and null means no example yet.
    const consult::consultation_record*& best =
        path.rule ? examples[path.conclusion] : fallback_example;
    if (best == nullptr || consult::better_example(path, *best))
      best = &path;
  }
}

std::string_view title_in(std::span<const consult::conclusion_title> titles,
                          std::string_view conclusion) {
  for (const consult::conclusion_title& t : titles)
    if (t.conclusion_key == conclusion)
      return t.title;
  return {};
}

std::string_view answer_walk::title_of(std::string_view conclusion) const {
  return title_in(titles, conclusion);
}

// Any answer other than 'y' gets the "no" wording; an unlisted finding gives an empty view.
std::string_view words_in(std::span<const consult::finding_name> names, std::string_view finding,
                          char answer) {
  for (const consult::finding_name& n : names)
    if (n.finding_key == finding)
      return answer == 'y' ? n.yes : n.no;
  return {};
}

std::string_view answer_walk::words_of(std::string_view finding, char answer) const {
  return words_in(finding_names, finding, answer);
}

// Puts wrapped text on one line: " Is it\n  red? " becomes "Is it red?".
std::string tidy(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const char c = (ch == '\n' || ch == '\t') ? ' ' : ch;
    // Drops leading blanks and all but the first blank of a run.
    if (c == ' ' && (out.empty() || out.back() == ' '))
      continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

std::string prompt_of(const consult::program_profile& p, std::string_view finding) {
  const consult::question_row* row = consult::find_question(p.questions, finding);
  return row ? tidy(row->prompt) : std::string();
}

// Turns "Is the vision loss unilateral (y/n) ? " into "Is the vision loss unilateral?".
std::string short_question(const consult::program_profile& p, std::string_view finding) {
  std::string q = prompt_of(p, finding);
  const std::size_t open = q.rfind('(');
  // Only the last parenthesis is cut, and only when a y follows it, so a closing "(left) ?" keeps
  // its words.
  if (open != std::string::npos && q.find('y', open) != std::string::npos)
    q.erase(open);
  while (!q.empty() && (q.back() == ' ' || q.back() == ',' || q.back() == '?'))
    q.pop_back();
  // Without a prompt, or when nothing is left of it, the finding's key stands in, with no question
  // mark.
  return q.empty() ? std::string(finding) : q + '?';
}

std::string_view first_line(const consult::program_profile& p, std::string_view conclusion) {
  const consult::advisory* a = consult::find_advisory(p.advisories, conclusion);
  if (a == nullptr)
    return {};
  // A page may hold only blank lines, so the search goes on through the later pages.
  for (const consult::advisory_page& page : a->pages())
    if (const std::string_view line = first_text_line(page.lines); !line.empty())
      return line;
  return {};
}

std::string_view apology_line(const consult::program_profile& p) {
  return first_text_line(p.fallback_apology);
}

std::string conclusion_text(const consult::program_profile& p,
                            std::span<const consult::conclusion_title> titles,
                            const consult::consultation_record& r) {
  if (!r.rule)
    return "fallback apology: " + tidy(apology_line(p));
  // Rules are indexed from 0 but told from 1, as in rule_name: index 2 reads "rule 3".
  std::string text = std::string(r.conclusion) + " (rule " + std::to_string(*r.rule + 1);
  if (const std::string_view title = title_in(titles, r.conclusion); !title.empty())
    text.append(", ").append(title);
  return text + "): " + tidy(first_line(p, r.conclusion));
}

// Keys "yn" may read "lateral_unilateral yes, pupil_afferent no"; `keys` needs an entry for each
// question.
std::string sequence_text(const consult::consultation_record& r) {
  std::string out;
  for (std::size_t i = 0; i < r.questions.size(); ++i) {
    if (i)
      out += ", ";
    out += std::string(r.questions[i]) + ' ' + (r.keys[i] == 'y' ? "yes" : "no");
  }
  return out;
}

std::string in_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// `i` counts from 0 and must be below the number of rules.
std::string rule_name(const consult::program_profile& p, std::size_t i) {
  return "rule " + std::to_string(i + 1) + " " + in_quotes(p.rules[i].conclusion_key);
}

}  // namespace eyecare_consult_paths
