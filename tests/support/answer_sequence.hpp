// Answer sequences written as tables show them: "unilateral yes, miosis no, ...".
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/records.hpp"

namespace test_support {

struct answer_sequence {
  std::vector<std::string_view> questions;  // views of the question table's finding keys
  std::string keys;                         // 'y' and 'n', one per question
};

// Parses `text`; every finding must have a row in `questions` and every answer be "yes" or
// "no", else the test fails.
inline answer_sequence parse_answers(std::string_view text,
                                     std::span<const consult::question_row> questions) {
  answer_sequence a;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    while (item.starts_with(' '))
      item.remove_prefix(1);
    const std::size_t blank = item.find(' ');
    const std::string_view key = item.substr(0, blank);
    const std::string_view word = blank == std::string_view::npos ? "" : item.substr(blank + 1);
    EXPECT_TRUE(word == "yes" || word == "no") << item;
    std::string_view row_key;
    for (const consult::question_row& row : questions)
      if (row.finding_key == key)
        row_key = row.finding_key;
    EXPECT_FALSE(row_key.empty()) << "no question row for " << key;
    a.questions.push_back(row_key);
    a.keys += word == "yes" ? 'y' : 'n';
  }
  return a;
}

}  // namespace test_support
