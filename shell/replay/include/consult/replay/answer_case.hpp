// A program's cases: each conclusion with the answers that reach it, written as tables show
// them, "unilateral y, miosis n, ...": the findings in the order the program asks them, each
// answered y or n.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/records.hpp"

namespace consult {

struct answer_case {
  std::string_view conclusion;  // the conclusion key; `fallback_apology_case` when no rule holds
  // The first line holding text of the advisory (or of the apology) as the screen must show it,
  // written from the clinical source rather than read from the advisory table, so that a text
  // filed under the wrong conclusion shows up.
  std::string_view first_line;
  std::string_view answers;  // "finding y, finding n, ..."
};

// A finding whose question is easily taken for another's ("pilo2" and "pilo2yes"), with a word
// that its prompt must contain, so that two prompts swapped between their keys show up.
struct question_word {
  std::string_view finding_key;
  std::string_view word;  // compared exactly, case included
};

// The conclusion of a case that ends in the fallback apology.
inline constexpr std::string_view fallback_apology_case{};

struct parsed_answers {
  std::vector<std::string_view> questions;  // the finding keys, views of the question table
  std::string keys;                         // 'y' or 'n', one per question
  std::string error;                        // empty when every item was read
};

// `text` without the blanks at its start and its end.
constexpr std::string_view without_blanks(std::string_view text) {
  while (text.starts_with(' '))
    text.remove_prefix(1);
  while (text.ends_with(' '))
    text.remove_suffix(1);
  return text;
}

// One item of a case's answers, "finding y", as written: the answer may be anything.
struct answer_item {
  std::string_view finding;
  std::string_view answer;
};

// Takes the first item off `answers` (up to its comma) and reads it.
constexpr answer_item take_answer_item(std::string_view& answers) {
  const std::size_t comma = answers.find(',');
  const std::string_view item = without_blanks(answers.substr(0, comma));
  answers = comma == std::string_view::npos ? std::string_view{} : answers.substr(comma + 1);
  const std::size_t blank = item.rfind(' ');
  return {without_blanks(item.substr(0, blank)),
          blank == std::string_view::npos ? std::string_view{} : item.substr(blank + 1)};
}

// Reads `answers`. Every finding needs a row in `questions` and every answer must be y or n;
// the first item that breaks this is named in `error`.
parsed_answers parse_answers(std::string_view answers, std::span<const question_row> questions);

}  // namespace consult
