// Compile-time checks of a program's tables and texts, for use in a static_assert.
//
//   static_assert(consult::check_tables(pupil_profile).ok(), "pupil tables");
//
// The same function runs at run time in tests, where `problem` and `subject` tell what failed.
#pragma once

#include <cstddef>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/window_layout.hpp"

namespace consult {

struct table_fault {
  std::string_view problem;  // empty when the tables are sound
  std::string_view subject;  // the key or first line concerned
  constexpr bool ok() const { return problem.empty(); }
};

// Follows the console's wrap rule: writes `text` into an interior `width` columns wide from
// `column`, and returns how many times the cursor moved down. `column` is updated.
constexpr int rows_advanced(std::string_view text, int width, int& column) {
  int rows = 0;
  auto put = [&] {
    if (++column == width) {
      column = 0;
      ++rows;
    }
  };
  for (char ch : text) {
    if (ch == '\n') {
      column = 0;
      ++rows;
    } else if (ch == '\r') {
      continue;
    } else if (ch == '\t') {
      do
        put();
      while (column % 8 != 0);
    } else {
      put();
    }
  }
  return rows;
}

// Cursor moves for a text block written from the left edge, each line ended by a line break.
constexpr int rows_advanced(text_block block, int width, int& column) {
  int rows = 0;
  for (std::string_view line : block) {
    rows += rows_advanced(line, width, column);
    column = 0;
    ++rows;
  }
  return rows;
}

// The length of the longest line of a block.
constexpr std::size_t widest_line(text_block block) {
  std::size_t widest = 0;
  for (std::string_view line : block)
    if (line.size() > widest)
      widest = line.size();
  return widest;
}

namespace detail {

// Interior sizes of the three windows.
constexpr int interior_rows(int window) {
  return window_places[window - 1].height - 2;
}
constexpr int interior_columns(int window) {
  return window_places[window - 1].width - 2;
}

// Cursor moves of the another-consult prompt up to the key read.
constexpr int prompt_rows(const another_consult_prompt& p, int width) {
  int column = 0;
  int rows = rows_advanced(p.lead_in, width, column);
  column = 0;
  ++rows;
  rows += rows_advanced(p.text, width, column);
  if (p.line_break == prompt_break::before_key)
    ++rows;
  return rows;
}

}  // namespace detail

// Checks that:
// - every rule has at least one condition, and its conclusion key exactly one advisory;
// - advisory keys and question finding keys are unique;
// - every condition names a question row and every row is named by some condition;
// - every advisory has at least one page, and only its last page lacks a page-break prompt;
// - every advisory page, with what follows it up to the next key read (its page-break prompt,
//   or the another-consult prompt), fits the advisory window without scrolling, rows counted
//   by the console's wrap rule; likewise every introduction page with its continue prompt;
// - the windows are opened once each, and there is at least one introduction page.
constexpr table_fault check_tables(const program_profile& p) {
  const auto& questions = p.questions;
  for (std::size_t i = 0; i < questions.size(); ++i)
    for (std::size_t j = i + 1; j < questions.size(); ++j)
      if (questions[i].finding_key == questions[j].finding_key)
        return {"two question rows have the same finding key", questions[i].finding_key};

  for (std::size_t i = 0; i < p.advisories.size(); ++i)
    for (std::size_t j = i + 1; j < p.advisories.size(); ++j)
      if (p.advisories[i].conclusion_key == p.advisories[j].conclusion_key)
        return {"two advisories have the same conclusion key", p.advisories[i].conclusion_key};

  for (const rule& r : p.rules) {
    if (r.conditions().empty())
      return {"a rule has no condition", r.conclusion_key};
    bool has_advisory = false;
    for (const advisory& a : p.advisories)
      if (a.conclusion_key == r.conclusion_key)
        has_advisory = true;
    if (!has_advisory)
      return {"a rule's conclusion key has no advisory", r.conclusion_key};
    for (const condition& c : r.conditions()) {
      bool has_row = false;
      for (const question_row& q : questions)
        if (q.finding_key == c.finding_key)
          has_row = true;
      if (!has_row)
        return {"a condition names a finding without a question row", c.finding_key};
    }
  }

  for (const question_row& q : questions) {
    bool named = false;
    for (const rule& r : p.rules)
      for (const condition& c : r.conditions())
        if (c.finding_key == q.finding_key)
          named = true;
    if (!named)
      return {"a question row is named by no rule", q.finding_key};
  }

  const int advisory_rows = detail::interior_rows(advisory_window);
  const int advisory_columns = detail::interior_columns(advisory_window);
  const int after_advisory = detail::prompt_rows(p.another_consult, advisory_columns);
  for (const advisory& a : p.advisories) {
    const auto pages = a.pages();
    if (pages.empty())
      return {"an advisory has no page", a.conclusion_key};
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const bool last = i + 1 == pages.size();
      if (last != pages[i].break_prompt.empty())
        return {last ? "an advisory's last page has a page-break prompt"
                     : "an advisory page break has no prompt",
                a.conclusion_key};
      int column = 0;
      int rows = rows_advanced(pages[i].lines, advisory_columns, column);
      if (last) {
        rows += after_advisory;
      } else {
        rows += rows_advanced(pages[i].break_prompt, advisory_columns, column) + 1;
      }
      if (rows > advisory_rows - 1)
        return {"an advisory page does not fit the advisory window", a.conclusion_key};
    }
  }

  if (p.introduction.empty())
    return {"there is no introduction page", p.program_name};
  const int intro_rows = detail::interior_rows(introduction_window);
  const int intro_columns = detail::interior_columns(introduction_window);
  for (const introduction_page& page : p.introduction) {
    int column = 0;
    int rows = rows_advanced(page.lines, intro_columns, column);
    rows += rows_advanced(page.continue_prompt, intro_columns, column);
    if (page.line_break_after_prompt)
      ++rows;
    if (rows > intro_rows - 1)
      return {"an introduction page does not fit its window",
              page.lines.empty() ? page.continue_prompt : page.lines[0]};
  }

  for (std::size_t i = 0; i < p.creation_order.size(); ++i) {
    const int w = p.creation_order[i];
    if (w < 1 || w > 3)
      return {"the creation order names a window other than 1, 2, 3", {}};
    for (std::size_t j = i + 1; j < p.creation_order.size(); ++j)
      if (p.creation_order[j] == w)
        return {"the creation order opens a window twice", {}};
  }
  return {};
}

}  // namespace consult
