// Reading a case's answers.
#include "consult/replay/answer_case.hpp"

namespace consult {

// Consumes the list item by item until only blanks remain or an item fails; pairs read before the
// failure stay in the result, and a trailing comma is accepted.
parsed_answers parse_answers(std::string_view answers, std::span<const question_row> questions) {
  parsed_answers parsed;
  while (parsed.error.empty() && !without_blanks(answers).empty()) {
    // Must be taken before take_answer_item, which advances `answers` past this item; the error
    // message quotes it whole.
    const std::string_view item = without_blanks(answers.substr(0, answers.find(',')));
    const auto [finding, answer] = take_answer_item(answers);
    const question_row* row = find_question(questions, finding);
    // An item without an inner blank, such as "miosis", has an empty answer and fails here, even
    // if its finding is unknown too.
    if (answer != "y" && answer != "n")
      parsed.error.append("\"").append(item).append("\" is answered neither y nor n");
    else if (row == nullptr)
      parsed.error.append("no question row for \"").append(finding).append("\"");
    else {
      parsed.questions.push_back(row->finding_key);
      parsed.keys += answer[0];
    }
  }
  return parsed;
}

}  // namespace consult
