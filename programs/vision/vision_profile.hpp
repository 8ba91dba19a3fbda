// The profile that vision_consult hands to the shell, and the compile-time checks of its data.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "vision_advisories.hpp"
#include "vision_questions.hpp"
#include "vision_rules.hpp"
#include "vision_screens.hpp"

inline constexpr consult::program_profile vision_profile{
    .program_name = "vision_consult",
    .window_titles = {" EVALUATION OF VISION LOSS", "IMPRESSION AND INFORMATION",
                      "EVALUATION OF VISION LOSS"},
    .creation_order = {3, 1, 2},
    .introduction = vision_screens::introduction,
    .another_consult = vision_screens::another_consult,
    .credits = vision_screens::credits,
    .fallback_apology = vision_screens::fallback_apology,
    .questions = vision_questions,
    .rules = vision_rules,
    .advisories = vision_advisories,
};

static_assert(consult::check_tables(vision_profile).ok(), "vision tables are inconsistent");

// Helpers for the checks below: the form of lines and blocks as the screen shows them.
namespace vision_form {

constexpr std::size_t leading_blanks(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ')
    ++n;
  return n;
}

// Whether a block's lines follow `layout`: runs separated by blanks, each an optional count and
// a kind, T for a text line, E for an empty line, B for a line holding one blank only. "B E 3T"
// is a one-blank line, an empty line, then three text lines.
constexpr bool has_layout(consult::text_block block, std::string_view layout) {
  std::size_t line = 0;
  std::size_t i = 0;
  while (i < layout.size()) {
    if (layout[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t count = 0;
    while (layout[i] >= '0' && layout[i] <= '9')
      count = count * 10 + (layout[i++] - '0');
    if (count == 0)
      count = 1;
    const char kind = layout[i++];
    for (std::size_t k = 0; k < count; ++k, ++line) {
      if (line == block.size())
        return false;
      const std::string_view l = block[line];
      const char actual = l.empty() ? 'E' : (l == " " ? 'B' : 'T');
      if (actual != kind)
        return false;
    }
  }
  return line == block.size();
}

// How many lines of a block are exactly `width` characters long.
constexpr std::size_t lines_of_width(consult::text_block block, std::size_t width) {
  std::size_t n = 0;
  for (std::string_view l : block)
    if (l.size() == width)
      ++n;
  return n;
}

// Screen rows a block takes in a window `width` columns wide, by the console's wrap rule.
constexpr int rows_taken(consult::text_block block, int width) {
  int column = 0;
  return consult::rows_advanced(block, width, column);
}

// Whether every conclusion key of the rules selects exactly one advisory and every advisory
// is selected by exactly one rule.
constexpr bool advisories_match_rules(const consult::program_profile& p) {
  if (p.rules.size() != p.advisories.size())
    return false;
  for (const consult::advisory& a : p.advisories) {
    std::size_t rules = 0;
    for (const consult::rule& r : p.rules)
      if (r.conclusion_key == a.conclusion_key)
        ++rules;
    if (rules != 1)
      return false;
  }
  return true;
}

constexpr bool all_present(const consult::rule& r) {
  for (const consult::condition& c : r.conditions())
    if (c.wanted != consult::polarity::present)
      return false;
  return true;
}

// Whether the rules [first, last) all begin with `finding` and the last of them names it alone.
constexpr bool is_group(std::span<const consult::rule> rules, std::size_t first, std::size_t last,
                        std::string_view finding) {
  for (std::size_t i = first; i < last; ++i)
    if (rules[i].conditions()[0].finding_key != finding)
      return false;
  return rules[last - 1].conditions().size() == 1;
}

// Whether rule `shorter` tests exactly the first conditions of rule `longer`, in order.
constexpr bool is_prefix(const consult::rule& shorter, const consult::rule& longer) {
  const auto s = shorter.conditions();
  const auto l = longer.conditions();
  if (s.size() > l.size())
    return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].finding_key != l[i].finding_key || s[i].wanted != l[i].wanted)
      return false;
  return true;
}

constexpr int consult_columns = 78;
constexpr int advisory_columns = 77;

}  // namespace vision_form

// The question table: seventeen rows, each answer remembered under the row's own key.
static_assert(std::size(vision_questions) == 17);
static_assert([] {
  for (const consult::question_row& q : vision_questions)
    if (q.recorded_key != q.finding_key)
      return false;
  return true;
}());

// Prompt forms: rows 2, 4, 11 and 16 end in "(y/n)?", row 6 in "(y/n) ? ", the others in
// "(y/n) ?"; only row 17 begins with a blank, and with one.
static_assert([] {
  for (std::size_t i = 0; i < std::size(vision_questions); ++i) {
    const std::string_view p = vision_questions[i].prompt;
    const std::size_t row = i + 1;
    const std::string_view ending = (row == 2 || row == 4 || row == 11 || row == 16) ? "(y/n)?"
                                    : row == 6                                       ? "(y/n) ? "
                                                                                     : "(y/n) ?";
    if (!p.ends_with(ending))
      return false;
    if (vision_form::leading_blanks(p) != (row == 17 ? 1 : 0))
      return false;
  }
  return true;
}());

// Row 11 is 84 characters and wraps after the blank that follows "weeks", leaving "(y/n)?" and
// the echo on the next row; every other prompt fits one row of the consult window with its
// echo, which must not land in the last column (that would add an empty row).
static_assert(vision_questions[10].finding_key == "onset_sudden");
static_assert(vision_questions[10].prompt.size() == 84);
static_assert(
    vision_questions[10].prompt.substr(0, vision_form::consult_columns).ends_with("weeks "));
static_assert([] {
  for (std::size_t i = 0; i < std::size(vision_questions); ++i)
    if (i != 10 && vision_questions[i].prompt.size() + 1 >= vision_form::consult_columns)
      return false;
  return true;
}());

// The rule table: two groups, one-eye rules 1 to 13 and both-eye rules 14 to 19, each closed
// by a rule on its first finding alone; every condition wants its finding present.
static_assert(std::size(vision_rules) == 19);
static_assert(vision_form::is_group(vision_rules, 0, 13, "lateral_unilateral"));
static_assert(vision_form::is_group(vision_rules, 13, 19, "lateral_bilateral"));
static_assert([] {
  for (const consult::rule& r : vision_rules)
    if (!vision_form::all_present(r))
      return false;
  return true;
}());
// Rule 2 is rule 1 without its last condition, so "onh_hemorrhages" alone separates them.
static_assert(vision_form::is_prefix(vision_rules[1], vision_rules[0]));
static_assert(vision_rules[0].conditions().size() == 7 && vision_rules[1].conditions().size() == 6);

// Nineteen advisories, one for each rule.
static_assert(std::size(vision_advisories) == 19);
static_assert(vision_form::advisories_match_rules(vision_profile));
static_assert([] {
  for (const consult::advisory& a : vision_advisories)
    if (a.pages().size() != 1)
      return false;
  return true;
}());

// Each advisory's lines, from top to bottom.
static_assert(vision_form::has_layout(optic_neuritis_text, "B E T E 3T E 11T"));
static_assert(vision_form::has_layout(retrobulbar_optic_neuritis_text, "T E 2T E 10T"));
static_assert(vision_form::has_layout(op_neuritis_text, "T E 17T E"));
static_assert(vision_form::has_layout(crao_text, "T E 18T"));
static_assert(vision_form::has_layout(optic_nerve_or_chiasmal_lesion_text, "3T E 15T"));
static_assert(vision_form::has_layout(on_chiasmal_other_text, "6T E 5T E 3T"));
static_assert(vision_form::has_layout(serous_leak_in_the_macula_text, "8T E 9T"));
static_assert(vision_form::has_layout(serous_leak_text, "T E 12T E"));
static_assert(vision_form::has_layout(chiasmal_involvement_text, "T E 4T E 7T E"));
static_assert(vision_form::has_layout(keratoconus_text, "E T E 14T E"));
static_assert(vision_form::has_layout(macular_involvement_text, "E T E 9T E 3T E"));
static_assert(vision_form::has_layout(cataract_text, "E T E 17T"));
static_assert(vision_form::has_layout(on_chias_text, "8T E 5T E 3T"));
static_assert(vision_form::has_layout(optic_nerve_involvement_text, "T E 11T E 2T"));
static_assert(vision_form::has_layout(cone_dystrophy_text, "T E 6T E 5T"));
static_assert(vision_form::has_layout(macular_changes_text, "T E 11T E T E T"));
static_assert(vision_form::has_layout(cat_text, "T E 12T"));
static_assert(vision_form::has_layout(dyst_text, "2T E 11T E 4T"));
static_assert(vision_form::has_layout(on_chiasb_text, "13T"));

// Indented first lines: five blanks for the paragraph style, eight for the centred heading
// of "op_neuritis"; the two headings that end in a blank keep it.
static_assert(vision_form::leading_blanks(op_neuritis_text[0]) == 8 &&
              op_neuritis_text[0].ends_with(". "));
static_assert(vision_form::leading_blanks(cat_text[0]) == 5 && cat_text[0].ends_with(". "));
static_assert(vision_form::leading_blanks(on_chiasmal_other_text[0]) == 5);
static_assert(vision_form::leading_blanks(serous_leak_text[0]) == 5);
static_assert(vision_form::leading_blanks(on_chias_text[0]) == 5);
static_assert(vision_form::leading_blanks(dyst_text[0]) == 5);
static_assert(vision_form::leading_blanks(on_chiasb_text[0]) == 5);

// Exactly two advisory lines fill the advisory window's width: line 10 of "Retrobulbar Optic
// Neuritis" and line 11 of "Serous Leak In The Macula"; each is followed by an empty row.
static_assert(retrobulbar_optic_neuritis_text[9].size() == 77);
static_assert(serous_leak_in_the_macula_text[10].size() == 77);
static_assert([] {
  std::size_t full = 0;
  for (const consult::advisory& a : vision_advisories) {
    const consult::text_block lines = a.pages()[0].lines;
    if (consult::widest_line(lines) > 77)
      return false;
    full += vision_form::lines_of_width(lines, 77);
  }
  return full == 2;
}());
static_assert(vision_form::rows_taken(retrobulbar_optic_neuritis_text,
                                      vision_form::advisory_columns) == 16);
static_assert(vision_form::rows_taken(serous_leak_in_the_macula_text,
                                      vision_form::advisory_columns) == 19);

// The longest advisories take 20 rows, so with the two lines of the another-consult prompt
// they fill the 22 rows of the advisory window exactly.
static_assert(std::size(op_neuritis_text) == 20 && std::size(crao_text) == 20 &&
              std::size(cataract_text) == 20);
static_assert([] {
  for (const consult::advisory& a : vision_advisories)
    if (vision_form::rows_taken(a.pages()[0].lines, vision_form::advisory_columns) > 20)
      return false;
  return true;
}());

// The introduction: 21 lines and the continue prompt, no line wider than 76; the numbered
// work-up items " 1. " to " 9. " stand between the two inner empty lines.
static_assert(std::size(vision_screens::introduction) == 1);
static_assert(vision_form::has_layout(vision_screens::introduction_text, "3T E 4T 9T E 3T"));
static_assert(vision_form::leading_blanks(vision_screens::introduction_text[0]) == 4);
static_assert(consult::widest_line(vision_screens::introduction_text) <= 76);
static_assert(vision_screens::introduction[0].continue_prompt.size() <= 76);
static_assert([] {
  for (char n = '1'; n <= '9'; ++n) {
    const std::string_view line = vision_screens::introduction_text[8 + (n - '1')];
    if (line.size() < 4 || line[0] != ' ' || line[1] != n || line.substr(2, 2) != ". ")
      return false;
  }
  return true;
}());

// The credits block: 12 lines with the author and location lines indented by four blanks,
// the rights line by nine, then the four 58-character lines of the shaded box.
static_assert(vision_form::has_layout(vision_screens::credits, "E 2T E T E E 4T E"));
static_assert(vision_form::leading_blanks(vision_screens::credits[1]) == 4);
static_assert(vision_form::leading_blanks(vision_screens::credits[2]) == 4);
static_assert(vision_form::leading_blanks(vision_screens::credits[4]) == 9);
static_assert(consult::widest_line(vision_screens::credits) < vision_form::consult_columns);
static_assert([] {
  for (std::size_t i = 7; i < 11; ++i) {
    const std::string_view line = vision_screens::credits[i];
    if (line.size() != 58)
      return false;
    if (line.substr(0, 11) != "    \xB2\xB2\xB2\xB1\xB1\xB1 ")
      return false;
    if (line.substr(51) != " \xB1\xB1\xB1\xB2\xB2\xB2")
      return false;
  }
  return true;
}());
// With the empty line the consultation adds, the first question stands on the 14th line.
static_assert(vision_form::rows_taken(vision_screens::credits, vision_form::consult_columns) + 1 ==
              13);

// The fallback apology: a line holding one blank, seven text lines, an empty line.
static_assert(vision_form::has_layout(vision_screens::fallback_apology, "B 7T E"));
static_assert(vision_screens::fallback_apology[1].starts_with(" Sorry, Doctor,"));
static_assert(consult::widest_line(vision_screens::fallback_apology) <
              vision_form::consult_columns);

// The another-consult prompt: a line holding one blank, then the question with no blank at
// either end; the line break follows the key.
static_assert(vision_screens::another_consult.lead_in == " ");
static_assert(vision_form::leading_blanks(vision_screens::another_consult.text) == 0 &&
              vision_screens::another_consult.text.ends_with("?"));
static_assert(vision_screens::another_consult.text.size() < vision_form::advisory_columns);
static_assert(vision_screens::another_consult.line_break == consult::prompt_break::after_key);
