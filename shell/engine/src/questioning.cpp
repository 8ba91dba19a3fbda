// Finding tests and the questions they put.
#include "consult/engine/questioning.hpp"

namespace consult {

namespace {

// Writes the prompt, reads one key, echoes it, ends the line and records the answer.
answer ask_question(run_state& s, const question_row& row) {
  s.display.write_text(row.prompt);
  if (s.observer)
    s.observer->question_put(row);
  const std::uint8_t key = s.display.read_key();
  if (s.observer)
    s.observer->question_answered(row, key);
  s.display.write_char(key);
  s.display.new_line();
  return record_answer(s.memory, row.recorded_key, key);
}

}  // namespace

bool check_finding(run_state& s, std::string_view finding_key,
                   std::span<const question_row> questions) {
  if (s.memory.xpositive.contains(finding_key))
    return true;
  if (s.memory.xnegative.contains(finding_key))
    return false;
  const question_row* row = find_question(questions, finding_key);
  if (row == nullptr)
    return false;
  return ask_finding(s, *row);
}

bool ask_finding(run_state& s, const question_row& row) {
  // The row's own recorded key decides; it differs from the finding key only when a table
  // wants two findings to share one answer.
  if (s.memory.xpositive.contains(row.recorded_key))
    return true;
  if (s.memory.xnegative.contains(row.recorded_key))
    return false;
  return ask_question(s, row) == answer::yes;
}

answer record_answer(finding_memory& memory, std::string_view recorded_key, std::uint8_t key) {
  // A key already known is never recorded again, so it stays in at most one set.
  const bool known =
      memory.xpositive.contains(recorded_key) || memory.xnegative.contains(recorded_key);
  if (key == key_yes) {
    if (!known)
      memory.xpositive.add(recorded_key);
    return answer::yes;
  }
  if (key == key_no) {
    if (!known)
      memory.xnegative.add(recorded_key);
    return answer::no;
  }
  return answer::none;
}

void forget_findings(finding_memory& memory) {
  memory.xpositive.clear();
  memory.xnegative.clear();
}

}  // namespace consult
