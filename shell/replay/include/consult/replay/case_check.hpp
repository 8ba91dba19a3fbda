// A program's cases checked against its rules while the program is compiled: the consultation
// that each case's answers make, worked out by the rules the way the engine tries them, without
// a screen or a key, so that a case table that no longer matches the rules stops the build
// rather than a test run. The test program_cases_test.cpp holds this walk to the engine's on
// every answer path of every program.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/records.hpp"
#include "consult/replay/answer_case.hpp"

namespace consult {

enum class case_verdict {
  agrees,              // the questions put are the case's, in its order, and end in its conclusion
  unreadable,          // an item is not "finding y" or "finding n", or names no question
  another_question,    // the tables put a question other than the case's next one
  too_few_answers,     // the tables put a question after the case's last answer
  too_many_answers,    // the consultation ends with answers of the case left over
  another_conclusion,  // it ends in another conclusion (or the apology where the case has one)
};

namespace case_check_detail {

// The answers of one consultation as the engine keeps them: each recorded key at most once.
class memory {
 public:
  // 1 when `key` was answered y, 0 when n, -1 when not answered.
  constexpr int known(std::string_view key) const {
    for (std::size_t i = 0; i < size_; ++i)
      if (keys_[i] == key)
        return yes_[i] ? 1 : 0;
    return -1;
  }
  constexpr bool add(std::string_view key, bool yes) {
    if (known(key) >= 0)
      return true;
    if (size_ == keys_.size())
      return false;
    keys_[size_] = key;
    yes_[size_++] = yes;
    return true;
  }

 private:
  std::array<std::string_view, 256> keys_{};
  std::array<bool, 256> yes_{};
  std::size_t size_ = 0;
};

}  // namespace case_check_detail

// What becomes of the case `c` in the tables of `p`: the rules tried in order, each condition
// answered from the answers given so far (by its finding key, then by its question's recorded
// key) or else by the case's next answer, which must be to that question; the first rule whose
// conditions all hold and whose conclusion has an advisory ends it.
constexpr case_verdict check_case(const program_profile& p, const answer_case& c) {
  std::string_view rest = c.answers;
  case_check_detail::memory given;
  case_verdict trouble = case_verdict::agrees;
  // The case's next answer, to the question `row`; false, with `trouble` set, when it is not.
  const auto next_answer = [&](const question_row& row, bool& yes) {
    if (without_blanks(rest).empty()) {
      trouble = case_verdict::too_few_answers;
      return false;
    }
    const auto [finding, answer] = take_answer_item(rest);
    const std::size_t at = question_index(p.questions, finding);
    if ((answer != "y" && answer != "n") || at == p.questions.size()) {
      trouble = case_verdict::unreadable;
      return false;
    }
    if (p.questions[at].finding_key != row.finding_key) {
      trouble = case_verdict::another_question;
      return false;
    }
    yes = answer == "y";
    return true;
  };
  // Whether the finding holds, as the engine's check_finding decides it.
  const auto holds = [&](std::string_view finding, bool& result) {
    if (const int k = given.known(finding); k >= 0) {
      result = k == 1;
      return true;
    }
    const std::size_t at = question_index(p.questions, finding);
    if (at == p.questions.size()) {
      result = false;
      return true;
    }
    const question_row& row = p.questions[at];
    if (const int k = given.known(row.recorded_key); k >= 0) {
      result = k == 1;
      return true;
    }
    if (!next_answer(row, result))
      return false;
    if (!given.add(row.recorded_key, result)) {  // more answers than any program has questions
      trouble = case_verdict::unreadable;
      return false;
    }
    return true;
  };
  std::string_view reached = fallback_apology_case;
  for (const rule& r : p.rules) {
    bool all_hold = true;
    for (const condition& cond : r.conditions()) {
      bool result = false;
      if (!holds(cond.finding_key, result))
        return trouble;
      if (result != (cond.wanted == polarity::present)) {
        all_hold = false;
        break;
      }
    }
    if (all_hold && advisory_index(p.advisories, r.conclusion_key) < p.advisories.size()) {
      reached = r.conclusion_key;
      break;
    }
  }
  if (!without_blanks(rest).empty())
    return case_verdict::too_many_answers;
  return reached == c.conclusion ? case_verdict::agrees : case_verdict::another_conclusion;
}

// Where the first case that does not agree with the tables stands, or the number of cases when
// all agree.
constexpr std::size_t first_case_off_the_rules(const program_profile& p,
                                               std::span<const answer_case> cases) {
  std::size_t i = 0;
  while (i < cases.size() && check_case(p, cases[i]) == case_verdict::agrees)
    ++i;
  return i;
}

// True, or a build that stops here: the compiler names the template's arguments, so the message
// gives the place (from 0) of the first case off the rules, and the number of cases.
template <std::size_t first_case_off, std::size_t case_count>
constexpr bool every_case_agrees() {
  static_assert(first_case_off == case_count,
                "the case at place first_case_off (from 0) no longer matches the rules: the "
                "questions put, their order or the conclusion differ");
  return true;
}

}  // namespace consult
