// The compile-time checks of a program's tables and texts, the one place for them: what only
// the compiler can guard before anything runs. Each profile states them the same way:
//
//   static_assert(consult::check_tables(pupil_profile).ok(), "pupil tables");
//   static_assert(consult::overlong_lines(pupil_profile) == 0);
//
// The same functions run at run time in tests, where `problem` and `subject` tell what failed.
// What the screens show, word for word, is pinned by the golden screens instead.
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

namespace detail {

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

// Cursor moves of an introduction page with its continue prompt, up to the key read.
constexpr int introduction_page_rows(const introduction_page& page, int width) {
  int column = 0;
  int rows = rows_advanced(page.lines, width, column);
  rows += rows_advanced(page.continue_prompt, width, column);
  return page.line_break_after_prompt ? rows + 1 : rows;
}

// Cursor moves of an advisory page up to the key read that follows it: its page-break prompt
// and line break, or, after the last page, the another-consult prompt (`after_last` rows).
constexpr int advisory_page_rows(const advisory_page& page, bool last, int after_last, int width) {
  int column = 0;
  const int rows = rows_advanced(page.lines, width, column);
  if (last)
    return rows + after_last;
  return rows + rows_advanced(page.break_prompt, width, column) + 1;
}

// Advisory keys and question finding keys are unique.
constexpr table_fault unique_keys(const program_profile& p) {
  const auto& questions = p.questions;
  for (std::size_t i = 0; i < questions.size(); ++i)
    for (std::size_t j = i + 1; j < questions.size(); ++j)
      if (questions[i].finding_key == questions[j].finding_key)
        return {"two question rows have the same finding key", questions[i].finding_key};
  for (std::size_t i = 0; i < p.advisories.size(); ++i)
    for (std::size_t j = i + 1; j < p.advisories.size(); ++j)
      if (p.advisories[i].conclusion_key == p.advisories[j].conclusion_key)
        return {"two advisories have the same conclusion key", p.advisories[i].conclusion_key};
  return {};
}

// Every rule has a condition and an advisory, and every condition a question row.
constexpr table_fault rules_resolve(const program_profile& p) {
  for (const rule& r : p.rules) {
    if (r.conditions().empty())
      return {"a rule has no condition", r.conclusion_key};
    if (advisory_index(p.advisories, r.conclusion_key) == p.advisories.size())
      return {"a rule's conclusion key has no advisory", r.conclusion_key};
    for (const condition& c : r.conditions())
      if (question_index(p.questions, c.finding_key) == p.questions.size())
        return {"a condition names a finding without a question row", c.finding_key};
  }
  return {};
}

// Every question row is named by some condition.
constexpr table_fault rows_named(const program_profile& p) {
  for (const question_row& q : p.questions) {
    bool named = false;
    for (const rule& r : p.rules)
      for (const condition& c : r.conditions())
        named = named || c.finding_key == q.finding_key;
    if (!named)
      return {"a question row is named by no rule", q.finding_key};
  }
  return {};
}

// Every advisory page, with what follows it up to the next key read, fits window 2 without
// scrolling; only the last page lacks a page-break prompt.
constexpr table_fault advisory_pages_fit(const program_profile& p) {
  const window_interior interior = interior_of(advisory_window);
  const int after_advisory = prompt_rows(p.another_consult, interior.columns);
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
      if (advisory_page_rows(pages[i], last, after_advisory, interior.columns) > interior.rows - 1)
        return {"an advisory page does not fit the advisory window", a.conclusion_key};
    }
  }
  return {};
}

// There is an introduction, and each page with its continue prompt fits window 3.
constexpr table_fault introduction_fits(const program_profile& p) {
  if (p.introduction.empty())
    return {"there is no introduction page", p.program_name};
  const window_interior interior = interior_of(introduction_window);
  for (const introduction_page& page : p.introduction) {
    if (introduction_page_rows(page, interior.columns) > interior.rows - 1)
      return {"an introduction page does not fit its window",
              page.lines.empty() ? page.continue_prompt : page.lines[0]};
  }
  return {};
}

// The windows are opened once each.
constexpr table_fault windows_opened_once(const program_profile& p) {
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

}  // namespace detail

// Checks, in this order, and reports the first fault found:
// - advisory keys and question finding keys are unique;
// - every rule has at least one condition, its conclusion key an advisory, and every condition
//   a question row;
// - every question row is named by some condition;
// - every advisory has at least one page, and only its last page lacks a page-break prompt;
//   every advisory page, with what follows it up to the next key read (its page-break prompt,
//   or the another-consult prompt), fits the advisory window without scrolling, rows counted
//   by the console's wrap rule;
// - there is at least one introduction page, and each with its continue prompt fits;
// - the windows are opened once each.
constexpr table_fault check_tables(const program_profile& p) {
  constexpr table_fault (*checks[])(const program_profile&) = {
      detail::unique_keys,        detail::rules_resolve,     detail::rows_named,
      detail::advisory_pages_fit, detail::introduction_fits, detail::windows_opened_once,
  };
  for (auto check : checks)
    if (const table_fault fault = check(p); !fault.ok())
      return fault;
  return {};
}

// How many lines of the texts are wider than the interior of the window that shows them, and so
// run on into a second row: credits and apology in window 1, introduction pages and their
// prompts in window 3, advisory pages, their page-break prompts and the another-consult prompt
// in window 2. Question prompts are not counted: a few are meant to wrap. A program states its
// figure, nearly always 0, so that a line that wraps by mistake fails the build.
constexpr std::size_t overlong_lines(const program_profile& p) {
  std::size_t count = 0;
  auto count_in = [&count](text_block block, int window) {
    for (std::string_view line : block)
      if (line.size() > static_cast<std::size_t>(interior_of(window).columns))
        ++count;
  };
  count_in(p.credits, consult_window);
  count_in(p.fallback_apology, consult_window);
  for (const introduction_page& page : p.introduction) {
    count_in(page.lines, introduction_window);
    count_in({&page.continue_prompt, 1}, introduction_window);
  }
  for (const advisory& a : p.advisories)
    for (const advisory_page& page : a.pages()) {
      count_in(page.lines, advisory_window);
      count_in({&page.break_prompt, 1}, advisory_window);
    }
  count_in({&p.another_consult.lead_in, 1}, advisory_window);
  count_in({&p.another_consult.text, 1}, advisory_window);
  return count;
}

}  // namespace consult
