// Reading a case's answers.
#include "consult/replay/answer_case.hpp"

namespace consult {

namespace {

// Strips spaces only, so a tab stays part of the item; text that is all spaces comes back empty.
std::string_view without_blanks(std::string_view text) {
  while (text.starts_with(' '))
    text.remove_prefix(1);
  while (text.ends_with(' '))
    text.remove_suffix(1);
  return text;
}

}  // namespace

parsed_answers parse_answers(std::string_view answers, std::span<const question_row> questions) {
  parsed_answers parsed;
  // Stops at the first bad item, keeping those read before it. A trailing comma is accepted, but
  // an empty item between two commas is an error.
  while (parsed.error.empty() && !without_blanks(answers).empty()) {
    const std::size_t comma = answers.find(',');
    const std::string_view item = without_blanks(answers.substr(0, comma));
    // Without the npos test, comma + 1 would wrap to 0 and the last item would be read forever.
    answers = comma == std::string_view::npos ? std::string_view{} : answers.substr(comma + 1);
    // Splitting at the last blank lets a finding key contain blanks itself.
    const std::size_t blank = item.rfind(' ');
    const std::string_view finding = without_blanks(item.substr(0, blank));
    const std::string_view answer = blank == std::string_view::npos ? "" : item.substr(blank + 1);
    const question_row* row = find_question(questions, finding);
    if (answer != "y" && answer != "n")
      parsed.error.append("\"").append(item).append("\" is answered neither y nor n");
    else if (row == nullptr)
      parsed.error.append("no question row for \"").append(finding).append("\"");
    else {
      // Stores the table's key rather than the parsed piece, so the result does not depend on the
      // lifetime of the answers text.
      parsed.questions.push_back(row->finding_key);
      parsed.keys += answer[0];
    }
  }
  return parsed;
}

}  // namespace consult
