// The profile of pupil_consult: its windows, texts and tables, checked when it is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "pupil_advisories.hpp"
#include "pupil_questions.hpp"
#include "pupil_rules.hpp"
#include "pupil_screens.hpp"

inline constexpr consult::program_profile pupil_profile{
    .program_name = "pupil_consult",
    .window_titles = {"PUPIL ANOMALIES", "IMPRESSION AND INFORMATION",
                      "EVALUATION OF PUPIL ANOMALIES"},
    .creation_order = {1, 2, 3},
    .introduction = pupil_screens::introduction,
    .another_consult = pupil_screens::another_consult,
    .credits = pupil_screens::credits,
    .fallback_apology = pupil_screens::fallback_apology,
    .questions = pupil_questions,
    .rules = pupil_rules,
    .advisories = pupil_advisories,
};

static_assert(consult::check_tables(pupil_profile).ok(),
              "pupil tables: run consult::check_tables(pupil_profile) to see what is wrong");

// Compile-time checks of the layout and wording rules that the texts and tables must keep.
namespace pupil_checks {

using consult::text_block;

constexpr std::size_t leading_blanks(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ')
    ++n;
  return n;
}

constexpr std::size_t text_lines(text_block block) {
  std::size_t n = 0;
  for (std::string_view line : block)
    if (!line.empty())
      ++n;
  return n;
}

// `runs` describes a block from the top: a positive entry is that many lines of text, a
// negative one that many empty lines, and 0 ends the description.
template <std::size_t n>
constexpr bool laid_out_as(text_block block, const std::array<int, n>& runs) {
  std::size_t at = 0;
  for (int run : runs) {
    if (run == 0)
      break;
    const bool empty = run < 0;
    for (int i = 0; i < (empty ? -run : run); ++i, ++at)
      if (at == block.size() || block[at].empty() != empty)
        return false;
  }
  return at == block.size();
}

// Lines of running text are indented, so only the heading decides the left edge it shows.
constexpr bool body_indented(text_block block) {
  for (std::size_t i = 1; i < block.size(); ++i)
    if (!block[i].empty() && block[i][0] != ' ')
      return false;
  return true;
}

// --- Question table -------------------------------------------------------------------------

inline constexpr int consult_columns = 78;  // interior width of the consult window

constexpr bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

constexpr bool prompts_well_formed() {
  int double_blanks = 0;
  for (const consult::question_row& q : pupil_questions) {
    if (q.recorded_key != q.finding_key || leading_blanks(q.prompt) != 1)
      return false;
    const bool odd_one = q.finding_key == "normal_response";
    if (!ends_with(q.prompt, odd_one ? "(y/n/) ?" : "(y/n) ?"))
      return false;
    if (q.prompt.find("  ") != std::string_view::npos)
      ++double_blanks;
    // With the echoed key each prompt takes one row, except the one that is known to wrap.
    if (q.finding_key != "poor_consensual" && q.prompt.size() + 1 > consult_columns)
      return false;
  }
  return double_blanks == 2;
}

constexpr std::string_view prompt_of(std::string_view key) {
  for (const consult::question_row& q : pupil_questions)
    if (q.finding_key == key)
      return q.prompt;
  return {};
}

static_assert(std::size(pupil_questions) == 29);
static_assert(prompts_well_formed());
static_assert(prompt_of("poor_consensual").size() == 83);
static_assert(prompt_of("poor_consensual").find("response  from") != std::string_view::npos);
static_assert(prompt_of("exo").find("eye  out") != std::string_view::npos);
static_assert(ends_with(prompt_of("exo"), ", (y/n) ?"));
// With its echoed key this prompt fills its row of the consult window exactly.
static_assert(prompt_of("pilo2test").size() + 1 == consult_columns);

// --- Rule table -----------------------------------------------------------------------------

constexpr bool rules_well_formed() {
  int with_absent = 0;
  for (std::size_t i = 0; i < std::size(pupil_rules); ++i) {
    const auto conds = pupil_rules[i].conditions();
    if (conds.size() < 2 || conds.size() > 5)
      return false;
    // One side per rule: the first 18 rules are about one pupil, the rest about both.
    if (conds[0].finding_key != (i < 18 ? "unilateral" : "bilateral") ||
        conds[0].wanted != consult::polarity::present)
      return false;
    // An absent condition may only close a rule.
    for (std::size_t c = 0; c + 1 < conds.size(); ++c)
      if (conds[c].wanted == consult::polarity::absent)
        return false;
    if (conds.back().wanted == consult::polarity::absent) {
      ++with_absent;
      const std::string_view key = pupil_rules[i].conclusion_key;
      if (key != "HornersI_II" && key != "UniDrug?")
        return false;
    }
    // Only the catch-all rule that closes a size group tests side and size alone.
    const bool catch_all = i == 4 || i == 15 || i == 21 || i == 26;
    if (catch_all != (conds.size() == 2))
      return false;
  }
  return with_absent == 2;
}

static_assert(std::size(pupil_rules) == 27);
static_assert(rules_well_formed());

// --- Advisories -----------------------------------------------------------------------------

inline constexpr std::size_t advisory_columns = 77;  // interior width of the advisory window

struct advisory_layout {
  std::string_view key;
  std::size_t heading_indent;
  std::size_t lines;
  std::size_t text;
  std::array<int, 8> runs;  // as for laid_out_as
};

inline constexpr advisory_layout advisory_layouts[] = {
    {"HornersIII", 5, 17, 15, {1, -1, 10, -1, 4}},
    {"HornersI_II", 5, 16, 12, {1, -1, 8, -1, 1, -1, 2, -1}},
    {"Horners", 4, 15, 12, {1, -1, 4, -1, 7, -1}},
    {"Iritis", 6, 17, 15, {1, -1, 14, -1}},
    {"Subclinic", 5, 18, 16, {1, 7, -1, 8, -1}},
    {"Adies", 4, 19, 17, {1, -1, 11, -1, 5}},
    {"Iridoplegia", 3, 15, 12, {1, -1, 9, -1, 2, -1}},
    {"Iridoplegia2", 4, 14, 12, {1, -1, 11, -1}},
    {"Hutch", 4, 11, 8, {1, 1, -1, 5, -1, 1, -1}},
    {"Amaurotic", 3, 10, 9, {1, 8, -1}},
    {"III_N_A", 5, 8, 6, {1, -1, 5, -1}},
    {"UniDrug", 4, 13, 11, {1, 5, -1, 5, -1}},
    {"UniNeuro", 3, 10, 8, {1, -1, 7, -1}},
    {"UniDrug?", 4, 13, 10, {1, -1, 5, -1, 4, -1}},
    {"III_N_D", 5, 12, 10, {1, -1, 9, -1}},
    {"SubclinicD", 5, 14, 13, {1, 12, -1}},
    {"MG", 5, 17, 15, {1, -1, 14, -1}},
    {"NAG", 4, 13, 11, {1, -1, 10, -1}},
    {"AR", 6, 7, 6, {1, 5, -1}},
    {"Drug", 4, 15, 13, {1, 9, -1, 3, -1}},
    {"Pontine", 5, 14, 11, {1, 2, -1, 6, -1, 2, -1}},
    {"SubclinicB", 4, 14, 11, {1, 2, -1, 6, -1, 2, -1}},
    {"MaybeNeuro", 5, 16, 13, {1, -1, 6, -1, 6, -1}},
    {"NeuroDilated", 4, 9, 8, {1, 7, -1}},
    {"DrugL", 5, 10, 9, {1, 8, -1}},
    {"Midbrain", 4, 9, 7, {1, -1, 6, -1}},
    {"SubclinicBM", 3, 11, 9, {1, 6, -1, 2, -1}},
};

constexpr text_block advisory_text(std::string_view key) {
  for (const consult::advisory& a : pupil_advisories)
    if (a.conclusion_key == key)
      return a.pages()[0].lines;
  return {};
}

constexpr bool advisories_laid_out() {
  if (std::size(advisory_layouts) != std::size(pupil_advisories))
    return false;
  for (const advisory_layout& l : advisory_layouts) {
    const text_block block = advisory_text(l.key);
    if (block.empty() || block.size() != l.lines || text_lines(block) != l.text ||
        !laid_out_as(block, l.runs) || leading_blanks(block[0]) != l.heading_indent ||
        !body_indented(block) || consult::widest_line(block) > advisory_columns)
      return false;
  }
  for (const consult::advisory& a : pupil_advisories)
    if (a.pages().size() != 1)
      return false;
  return true;
}

constexpr std::size_t widest_advisory_line() {
  std::size_t widest = 0;
  for (const consult::advisory& a : pupil_advisories)
    if (consult::widest_line(a.pages()[0].lines) > widest)
      widest = consult::widest_line(a.pages()[0].lines);
  return widest;
}

constexpr std::size_t longest_advisory() {
  std::size_t longest = 0;
  for (const consult::advisory& a : pupil_advisories)
    if (a.pages()[0].lines.size() > longest)
      longest = a.pages()[0].lines.size();
  return longest;
}

static_assert(std::size(pupil_advisories) == 27);
static_assert(advisories_laid_out());
static_assert(widest_advisory_line() == advisory_columns);
static_assert(advisory_text("Horners")[0].size() == advisory_columns);
// With the two lines of the another-consult prompt below it, the longest advisory fills 21 of
// the advisory window's 22 rows; the table check above makes sure that nothing scrolls.
static_assert(longest_advisory() == 19);
static_assert(advisory_text("III_N_A")[0] == advisory_text("III_N_D")[0]);
// These two headings run on into their second line after one blank.
static_assert(ends_with(advisory_text("Hutch")[0], "a ") &&
              !ends_with(advisory_text("Hutch")[0], "  "));
static_assert(ends_with(advisory_text("Amaurotic")[0], "an ") &&
              !ends_with(advisory_text("Amaurotic")[0], "  "));

// --- Screens --------------------------------------------------------------------------------

// No line of the consult and introduction windows fills its row, so each takes exactly one row.
static_assert(consult::widest_line(pupil_screens::introduction_text) < consult_columns);
static_assert(consult::widest_line(pupil_screens::credits) < consult_columns);
static_assert(consult::widest_line(pupil_screens::fallback_apology) < consult_columns);

static_assert(std::size(pupil_screens::introduction) == 1);
static_assert(std::size(pupil_screens::introduction_text) == 20);
static_assert(laid_out_as(pupil_screens::introduction_text, std::array{16, -1, 2, -1}));
static_assert(leading_blanks(pupil_screens::introduction_text[0]) == 5);
static_assert(body_indented(pupil_screens::introduction_text));
static_assert(leading_blanks(pupil_screens::introduction[0].continue_prompt) == 2);
static_assert(ends_with(pupil_screens::introduction[0].continue_prompt, "EXIT"));
static_assert(!pupil_screens::introduction[0].line_break_after_prompt);
static_assert(!pupil_screens::introduction[0].beep_before_prompt);
static_assert(pupil_screens::introduction[0].policy == consult::key_policy::space_continues);

constexpr bool shade_box_line(std::string_view line) {
  constexpr std::string_view left = "      \xB2\xB2\xB2\xB1\xB1\xB1  ";
  constexpr std::string_view right = "\xB1\xB1\xB1\xB2\xB2\xB2";
  return line.size() == 61 && line.substr(0, left.size()) == left && ends_with(line, right) &&
         line.size() - left.size() - right.size() == 41;
}

static_assert(std::size(pupil_screens::credits) == 12);
static_assert(laid_out_as(pupil_screens::credits, std::array{-1, 2, -1, 1, -2, 4, -1}));
static_assert(leading_blanks(pupil_screens::credits[1]) == 6);   // author
static_assert(leading_blanks(pupil_screens::credits[2]) == 6);   // location
static_assert(leading_blanks(pupil_screens::credits[4]) == 11);  // rights notice
static_assert(shade_box_line(pupil_screens::credits[7]) &&
              shade_box_line(pupil_screens::credits[8]) &&
              shade_box_line(pupil_screens::credits[9]) &&
              shade_box_line(pupil_screens::credits[10]));

constexpr bool apology_indented() {
  for (std::string_view line : pupil_screens::fallback_apology)
    if (!line.empty() && leading_blanks(line) != 1)
      return false;
  return true;
}

static_assert(std::size(pupil_screens::fallback_apology) == 10);
static_assert(laid_out_as(pupil_screens::fallback_apology, std::array{-1, 8, -1}));
static_assert(apology_indented());

static_assert(pupil_screens::another_consult.lead_in.empty());
static_assert(leading_blanks(pupil_screens::another_consult.text) == 0);
static_assert(ends_with(pupil_screens::another_consult.text, "(y/n) ?"));
static_assert(pupil_screens::another_consult.line_break == consult::prompt_break::before_key);

}  // namespace pupil_checks
