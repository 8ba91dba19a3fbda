// The knowledge-base records that each program fills: question rows, rules, advisories, texts.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace consult {

// An ordered list of lines; each is written exactly, blanks included, and followed by a line
// break. An empty line is a line break alone. Texts are code page 437 bytes.
using text_block = std::span<const std::string_view>;

// One finding the program can ask about. The answer is remembered under `recorded_key`, which
// is the finding key itself unless a row names another.
struct question_row {
  std::string_view finding_key;
  std::string_view prompt;  // may hold a line feed, which starts a new line on the screen
  std::string_view recorded_key;

  constexpr question_row(std::string_view key, std::string_view prompt_text)
      : finding_key(key), prompt(prompt_text), recorded_key(key) {}
  constexpr question_row(std::string_view key, std::string_view prompt_text,
                         std::string_view recorded)
      : finding_key(key), prompt(prompt_text), recorded_key(recorded) {}
};

enum class polarity { present, absent };

// A finding test within a rule: `present` passes when the finding holds, `absent` when it does
// not (the question may still be put first).
struct condition {
  std::string_view finding_key;
  polarity wanted = polarity::present;
};

constexpr condition present(std::string_view finding_key) {
  return {finding_key, polarity::present};
}
constexpr condition absent(std::string_view finding_key) {
  return {finding_key, polarity::absent};
}

inline constexpr std::size_t max_conditions = 8;

// A conclusion rule: its conditions are tested in order and the first that fails ends it.
class rule {
 public:
  std::string_view conclusion_key;

  // More than `max_conditions` conditions cannot be built (at compile time: the build fails).
  constexpr rule(std::string_view key, std::initializer_list<condition> conds)
      : conclusion_key(key), count_(conds.size()) {
    if (conds.size() > max_conditions)
      throw "a rule has more conditions than max_conditions";
    std::size_t i = 0;
    for (const condition& c : conds)
      store_[i++] = c;
  }

  constexpr std::span<const condition> conditions() const { return {store_.data(), count_}; }

 private:
  std::array<condition, max_conditions> store_{};
  std::size_t count_ = 0;
};

// One page of an advisory. `break_prompt` is the prompt line of the page break that follows
// this page; it is empty on the last page.
struct advisory_page {
  text_block lines;
  std::string_view break_prompt{};
};

inline constexpr std::size_t max_advisory_pages = 4;

// The text shown for one conclusion key, in one or more pages.
class advisory {
 public:
  std::string_view conclusion_key;

  constexpr advisory(std::string_view key, text_block only_page) : conclusion_key(key), count_(1) {
    store_[0] = {only_page, {}};
  }
  constexpr advisory(std::string_view key, std::initializer_list<advisory_page> pages)
      : conclusion_key(key), count_(pages.size()) {
    if (pages.size() > max_advisory_pages)
      throw "an advisory has more pages than max_advisory_pages";
    std::size_t i = 0;
    for (const advisory_page& p : pages)
      store_[i++] = p;
  }

  constexpr std::span<const advisory_page> pages() const { return {store_.data(), count_}; }

 private:
  std::array<advisory_page, max_advisory_pages> store_{};
  std::size_t count_ = 0;
};

}  // namespace consult
