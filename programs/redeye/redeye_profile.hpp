// The profile that redeye_consult hands to the shell, and the compile-time checks of its data.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/table_check.hpp"
#include "redeye_advisories.hpp"
#include "redeye_questions.hpp"
#include "redeye_rules.hpp"
#include "redeye_screens.hpp"

inline constexpr consult::program_profile redeye_profile{
    .program_name = "redeye_consult",
    .window_titles = {"EVALUATION OF THE RED EYE", "IMPRESSION AND INFORMATION",
                      "INTRODUCTION AND WORKUP SUGGESTIONS"},
    .creation_order = {1, 2, 3},
    .introduction = redeye_screens::introduction,
    .another_consult = redeye_screens::another_consult,
    .credits = redeye_screens::credits,
    .fallback_apology = redeye_screens::fallback_apology,
    .questions = redeye_questions,
    .rules = redeye_rules,
    .advisories = redeye_advisories,
};

static_assert(consult::check_tables(redeye_profile).ok(), "redeye tables are inconsistent");

// Helpers for the checks below: the form of lines and blocks as the screen shows them.
namespace redeye_form {

constexpr int consult_columns = 78;
constexpr int advisory_columns = 77;

// Questions and the another-consult prompt end in a line of 65 characters whose "(y/n)"
// stands in characters 60 to 64, so that the echoed key lands in character 66.
constexpr std::size_t answer_line_length = 65;
constexpr std::size_t answer_column = 59;  // from 0
constexpr std::string_view answer_hint = "(y/n) ";

constexpr std::size_t leading_blanks(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ')
    ++n;
  return n;
}

// Whether a block has `text_lines` lines that are not empty and an empty line after each text
// line numbered in `empty_after` (counted from 1 among the text lines; a number given twice
// stands for two empty lines), and no other empty line.
constexpr bool has_layout(consult::text_block block, std::size_t text_lines,
                          std::initializer_list<std::size_t> empty_after) {
  std::size_t text = 0;
  std::size_t expected_empties = 0;
  for (std::string_view line : block) {
    if (line.empty()) {
      if (expected_empties == 0)
        return false;
      --expected_empties;
      continue;
    }
    if (expected_empties != 0)
      return false;
    ++text;
    for (std::size_t after : empty_after)
      if (after == text)
        ++expected_empties;
  }
  return text == text_lines && expected_empties == 0;
}

// Screen rows a block takes in a window `width` columns wide, by the console's wrap rule.
constexpr int rows_taken(consult::text_block block, int width) {
  int column = 0;
  return consult::rows_advanced(block, width, column);
}

// Whether `line` is a question line: a blank, the question ending in " ?", blanks up to the
// answer column, then "(y/n) ".
constexpr bool is_answer_line(std::string_view line) {
  if (line.size() != answer_line_length || line.substr(answer_column) != answer_hint)
    return false;
  const std::string_view question = line.substr(0, answer_column);
  const std::size_t end = question.find_last_not_of(' ');
  return leading_blanks(line) == 1 && end != std::string_view::npos && end >= 2 &&
         question.substr(end - 1, 2) == " ?";
}

// Whether rule `later` is rule `first` with exactly the condition on `left_out` removed.
constexpr bool leaves_out(const consult::rule& later, const consult::rule& first,
                          std::string_view left_out) {
  const auto l = later.conditions();
  const auto f = first.conditions();
  if (later.conclusion_key != first.conclusion_key || l.size() + 1 != f.size())
    return false;
  std::size_t j = 0;
  bool skipped = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (!skipped && f[i].finding_key == left_out) {
      skipped = true;
      continue;
    }
    if (j == l.size() || l[j].finding_key != f[i].finding_key || l[j].wanted != f[i].wanted)
      return false;
    ++j;
  }
  return skipped && j == l.size();
}

constexpr const consult::advisory& advisory_for(std::string_view key) {
  for (const consult::advisory& a : redeye_advisories)
    if (a.conclusion_key == key)
      return a;
  throw "no advisory with that key";
}
constexpr consult::text_block page(std::string_view key, std::size_t number) {
  return advisory_for(key).pages()[number - 1].lines;
}

// How many lines of a block are wider than `width` characters.
constexpr std::size_t lines_wider_than(consult::text_block block, std::size_t width) {
  std::size_t n = 0;
  for (std::string_view line : block)
    if (line.size() > width)
      ++n;
  return n;
}

}  // namespace redeye_form

// The question table: 24 rows, each answer remembered under the row's own key.
static_assert(std::size(redeye_questions) == 24);
static_assert([] {
  for (const consult::question_row& q : redeye_questions)
    if (q.recorded_key != q.finding_key)
      return false;
  return true;
}());

// Every prompt ends in an answer line; exactly three have a first line of their own, ended by
// the line feed and ending in a blank.
static_assert([] {
  std::size_t two_line = 0;
  for (const consult::question_row& q : redeye_questions) {
    const std::size_t feed = q.prompt.find('\n');
    const std::string_view last =
        feed == std::string_view::npos ? q.prompt : q.prompt.substr(feed + 1);
    if (!redeye_form::is_answer_line(last) || last.find('\n') != std::string_view::npos)
      return false;
    if (feed != std::string_view::npos) {
      ++two_line;
      if (q.prompt[feed - 1] != ' ' || redeye_form::leading_blanks(q.prompt) != 1)
        return false;
    }
  }
  return two_line == 3;
}());
static_assert(redeye_questions[0].prompt ==
              " Is the pupil normal size ?                                (y/n) ");
static_assert(redeye_questions[16].finding_key == "evert_pap" &&
              redeye_questions[16].prompt.find('\n') == 57);
static_assert(redeye_questions[18].finding_key == "hypoesth" &&
              redeye_questions[18].prompt.find('\n') == 53);
static_assert(redeye_questions[20].finding_key == "lymph" &&
              redeye_questions[20].prompt.find('\n') == 55);

// The rule table: 24 rules of 2 to 5 conditions, all wanting their finding present; the first
// condition names the size of the pupil.
static_assert(std::size(redeye_rules) == 24);
static_assert([] {
  for (std::size_t i = 0; i < std::size(redeye_rules); ++i) {
    const auto conds = redeye_rules[i].conditions();
    if (conds.size() < 2 || conds.size() > 5)
      return false;
    for (const consult::condition& c : conds)
      if (c.wanted != consult::polarity::present)
        return false;
    const std::string_view pupil = i < 2 ? "pupil_mid" : i < 5 ? "pupil_miotic" : "pupil_normal";
    if (conds[0].finding_key != pupil)
      return false;
  }
  return true;
}());
// Rules sharing a conclusion: each later one is an earlier one with one condition left out.
static_assert(redeye_form::leaves_out(redeye_rules[1], redeye_rules[0], "inj_circum"));
static_assert(redeye_form::leaves_out(redeye_rules[3], redeye_rules[2], "cells"));
static_assert(redeye_form::leaves_out(redeye_rules[4], redeye_rules[2], "inj_circum"));
static_assert(redeye_form::leaves_out(redeye_rules[6], redeye_rules[5], "inj_circum"));
static_assert(redeye_form::leaves_out(redeye_rules[8], redeye_rules[7], "membrane"));
static_assert(redeye_form::leaves_out(redeye_rules[10], redeye_rules[9], "petechiae"));
static_assert(redeye_form::leaves_out(redeye_rules[18], redeye_rules[16], "lymph"));
// Sixteen conclusions: every advisory is named by at least one rule.
static_assert([] {
  for (const consult::advisory& a : redeye_advisories) {
    bool named = false;
    for (const consult::rule& r : redeye_rules)
      if (r.conclusion_key == a.conclusion_key)
        named = true;
    if (!named)
      return false;
  }
  return true;
}());

// Sixteen advisories, five of them with one page break.
static_assert(std::size(redeye_advisories) == 16);
static_assert([] {
  std::size_t paged = 0;
  for (const consult::advisory& a : redeye_advisories) {
    if (a.pages().size() > 2)
      return false;
    if (a.pages().size() == 2)
      ++paged;
  }
  return paged == 5;
}());

// Page-break prompts, exactly.
static_assert(redeye_form::advisory_for("Iritis").pages()[0].break_prompt ==
              " PRESS THE SPACE BAR FOR MORE INFORMATION ");
static_assert(redeye_form::advisory_for("Pneu_weeks").pages()[0].break_prompt ==
              " PRESS SPACE BAR TO CONTINUE");
static_assert(redeye_form::advisory_for("Bact").pages()[0].break_prompt ==
              " PRESS THE SPACE BAR TO CONTINUE");
static_assert(redeye_form::advisory_for("Herpes_s").pages()[0].break_prompt ==
              " PRESS THE SPACE BAR TO CONTINIUE ");
static_assert(redeye_form::advisory_for("Adenoviral").pages()[0].break_prompt ==
              " PRESS THE SPACE BAR TO CONTINUE");

// First lines of the advisories and of their second pages.
static_assert(redeye_form::page("Nag", 1)[0] == "     You have described NARROW ANGLE GLAUCOMA. ");
static_assert(redeye_form::page("Iritis", 1)[0] == "   The impression here is IRITIS. ");
static_assert(redeye_form::page("Pneu_weeks", 1)[0] ==
              "     You have described a bacterial infection that may be either ");
static_assert(redeye_form::page("Chlamydia", 1)[0] ==
              "   Your differential  diagnosis  should  include  CHLAMYDIA  in  this  case.");
static_assert(redeye_form::page("Bact", 1)[0] ==
              "     BACTERIAL infection is your first consideration here.");
static_assert(redeye_form::page("Gono", 1)[0] == "   This may be a case of GONOCOCCUS.");
static_assert(redeye_form::page("GPC", 1)[0] ==
              "   You have described a common contact lens complication called GPC.");
static_assert(redeye_form::page("Vernal", 1)[0] ==
              "     You have described VERNAL CONJUNCTIVITIS. ");
static_assert(redeye_form::page("Allergic", 1)[0] ==
              "    ALLERGIC CONJUNCTIVITIS is your differential diagnosis here.");
static_assert(redeye_form::page("Herpes_s", 1)[0] == "    HERPES SIMPLEX may be your cause.");
static_assert(redeye_form::page("Adenoviral", 1)[0] == "     Your input suggests an ADENOVIRUS. ");
static_assert(redeye_form::page("SLK", 1)[0] ==
              "     Your differential diagnosis should include SLK.");
static_assert(redeye_form::page("Viral", 1)[0] ==
              "     The differential diagnosis includes VIRAL in this case.");
static_assert(redeye_form::page("Episcleritis", 1)[0] == "     EPISCLERITIS is considered here.");
static_assert(redeye_form::page("Morax", 1)[0] ==
              "     Consider MORAX-AXENFELD diplobacillus in this case.");
static_assert(redeye_form::page("Toxic", 1)[0] == "    This condition may be a TOXIC reaction.");
static_assert(redeye_form::page("Iritis", 2)[0] ==
              "   Treatment involves dilation to reduce synechiae formation, cycloplegia");
static_assert(redeye_form::page("Pneu_weeks", 2)[0] ==
              "     Finally, pneumococcus is found in the normal flora of the conjunctiva");
static_assert(redeye_form::page("Bact", 2)[0] ==
              " Review the signs and symptoms again and return to  this  program  with");
static_assert(redeye_form::page("Herpes_s", 2)[0] ==
              "      You may want to  consider  having  a  corneal specialist evaluate the");
static_assert(redeye_form::page("Adenoviral", 2)[0] ==
              "     The common  findings  are  follicles,  subepithelial  infiltrates   and ");

// Each page's text lines and the text lines that an empty line follows.
static_assert(redeye_form::has_layout(redeye_form::page("Nag", 1), 15, {1, 6, 10, 15}));
static_assert(redeye_form::has_layout(redeye_form::page("Iritis", 1), 10, {1, 10}));
static_assert(redeye_form::has_layout(redeye_form::page("Iritis", 2), 8, {5, 8}));
static_assert(redeye_form::has_layout(redeye_form::page("Pneu_weeks", 1), 15, {2, 15}));
static_assert(redeye_form::has_layout(redeye_form::page("Pneu_weeks", 2), 5, {5}));
static_assert(redeye_form::has_layout(redeye_form::page("Chlamydia", 1), 13, {1, 13}));
static_assert(redeye_form::has_layout(redeye_form::page("Bact", 1), 12, {1, 7, 12}));
static_assert(redeye_form::has_layout(redeye_form::page("Bact", 2), 6, {5}));
static_assert(redeye_form::has_layout(redeye_form::page("Gono", 1), 11, {1, 9, 11}));
static_assert(redeye_form::has_layout(redeye_form::page("GPC", 1), 16, {1, 10, 16}));
static_assert(redeye_form::has_layout(redeye_form::page("Vernal", 1), 13, {1, 13}));
static_assert(redeye_form::has_layout(redeye_form::page("Allergic", 1), 12, {1, 5, 12}));
static_assert(redeye_form::has_layout(redeye_form::page("Herpes_s", 1), 18, {1, 5}));
static_assert(redeye_form::has_layout(redeye_form::page("Herpes_s", 2), 8, {3, 8}));
static_assert(redeye_form::has_layout(redeye_form::page("Adenoviral", 1), 12, {1, 7, 12}));
static_assert(redeye_form::has_layout(redeye_form::page("Adenoviral", 2), 5, {}));
static_assert(redeye_form::has_layout(redeye_form::page("SLK", 1), 7, {1, 7}));
static_assert(redeye_form::has_layout(redeye_form::page("Viral", 1), 16, {1, 4, 16}));
static_assert(redeye_form::has_layout(redeye_form::page("Episcleritis", 1), 10, {1, 6, 10}));
static_assert(redeye_form::has_layout(redeye_form::page("Morax", 1), 7, {1, 7}));
static_assert(redeye_form::has_layout(redeye_form::page("Toxic", 1), 16, {1, 11, 15, 16}));

// Widths: only line 8 of "Chlamydia" and line 10 of "Allergic" (78 characters, the last one
// wrapping alone) and the first line of page 2 of "Adenoviral" (77, filling its row) reach the
// advisory window's last column; no advisory line or page-break prompt is wider than 78.
static_assert(redeye_form::page("Chlamydia", 1)[8].size() == 78);
static_assert(redeye_form::page("Allergic", 1)[11].size() == 78);
static_assert(redeye_form::page("Adenoviral", 2)[0].size() == 77);
static_assert([] {
  std::size_t wide = 0;
  for (const consult::advisory& a : redeye_advisories)
    for (const consult::advisory_page& p : a.pages()) {
      if (consult::widest_line(p.lines) > 78 || p.break_prompt.size() > 76)
        return false;
      wide += redeye_form::lines_wider_than(p.lines, 76);
    }
  return wide == 3;
}());

// Rows: page 1 of "Herpes_s" ends on a text line and takes 21 rows with its page-break prompt;
// "Toxic" takes 20, so the another-consult prompt lands on the advisory window's last row.
static_assert(redeye_form::page("Herpes_s", 1).back() != "");
static_assert(redeye_form::rows_taken(redeye_form::page("Herpes_s", 1),
                                      redeye_form::advisory_columns) +
                  1 ==
              21);
static_assert(redeye_form::rows_taken(redeye_form::page("Toxic", 1),
                                      redeye_form::advisory_columns) == 20);
static_assert(redeye_form::rows_taken(redeye_form::page("Chlamydia", 1),
                                      redeye_form::advisory_columns) == 16);
static_assert(redeye_form::rows_taken(redeye_form::page("Allergic", 1),
                                      redeye_form::advisory_columns) == 16);

// The introduction: two pages in window 3. Page 1 beeps and any key turns it; page 2 takes only
// the space bar. No line is wider than 77, so none wraps.
static_assert(std::size(redeye_screens::introduction) == 2);
static_assert(redeye_screens::introduction[0].beep_before_prompt &&
              !redeye_screens::introduction[1].beep_before_prompt);
static_assert(redeye_screens::introduction[0].continue_prompt ==
              " PRESS THE SPACE BAR TO CONTINUE ");
static_assert(redeye_screens::introduction[1].continue_prompt ==
              " PRESS THE SPACE BAR TO CONTINUE, ANY KEY WILL EXIT.");
static_assert(redeye_screens::introduction[0].line_break_after_prompt &&
              redeye_screens::introduction[1].line_break_after_prompt);
static_assert(redeye_screens::introduction[0].policy == consult::key_policy::any_key_continues &&
              redeye_screens::introduction[1].policy == consult::key_policy::space_continues);
static_assert(redeye_form::has_layout(redeye_screens::introduction_page_1, 18, {5, 11, 18}));
static_assert(redeye_form::has_layout(redeye_screens::introduction_page_2, 10, {2, 5, 7, 10}));
static_assert(redeye_screens::introduction_page_1[0] ==
              "     This exercise  deals  with  the  evaluation  of the red eye, the common");
static_assert(redeye_screens::introduction_page_2[0] ==
              "     If you suspect Herpes simplex,  check  corneal  sensitivity  before any");
static_assert(consult::widest_line(redeye_screens::introduction_page_1) <= 77 &&
              consult::widest_line(redeye_screens::introduction_page_2) <= 77);
// Page 1 with its prompt and the line break after it takes 22 of the window's 23 rows.
static_assert(redeye_form::rows_taken(redeye_screens::introduction_page_1,
                                      redeye_form::consult_columns) +
                  1 ==
              22);
// Text lines 8 to 11 of page 1 (lines 9 to 12 of the block) hold the numbered work-up list in
// two columns, the odd numbers on the left.
static_assert([] {
  std::size_t right = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view line = redeye_screens::introduction_page_1[8 + i];
    const char left_number[] = {static_cast<char>('1' + 2 * i), '.', ' ', '\0'};
    const char right_number[] = {static_cast<char>('2' + 2 * i), '.', ' ', '\0'};
    if (line.find(left_number) != 5)
      return false;
    const std::size_t at = line.find(right_number);
    if (at == std::string_view::npos || (right != 0 && at != right))
      return false;
    right = at;
  }
  return true;
}());

// The credits block: a line holding one blank, the author and location lines indented by
// four blanks, the rights line by nine, two empty lines, the four 60-character lines of the
// disclaimer box and an empty line; 8 lines and 4 empty ones.
static_assert(redeye_form::has_layout(redeye_screens::credits, 8, {3, 4, 4, 8}));
static_assert(redeye_screens::credits[0] == " ");
static_assert(redeye_form::leading_blanks(redeye_screens::credits[1]) == 4);
static_assert(redeye_form::leading_blanks(redeye_screens::credits[2]) == 4);
static_assert(redeye_form::leading_blanks(redeye_screens::credits[4]) == 9);
static_assert(redeye_screens::credits[1].find("redeye_consult") != std::string_view::npos);
static_assert(redeye_screens::credits[4].find("MIT License") != std::string_view::npos);
static_assert(consult::widest_line(redeye_screens::credits) <= redeye_form::consult_columns);
static_assert([] {
  constexpr std::string_view texts[] = {
      "  This  program is provided as a guide only ",
      "  and not as a final definitive  diagnosis. ",
      "  Since I am a computer and not a doctor, I ",
      "  can only help and provide suggestions.    ",
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view line = redeye_screens::credits[7 + i];
    if (line.size() != 60 || texts[i].size() != 44)
      return false;
    if (line.substr(0, 10) != "    \xB2\xB2\xB2\xB1\xB1\xB1" || line.substr(10, 44) != texts[i] ||
        line.substr(54) != "\xB1\xB1\xB1\xB2\xB2\xB2")
      return false;
  }
  return true;
}());
// With the line break the consultation adds, two empty rows stand between the box and the
// first question, which comes on the 14th row.
static_assert(redeye_form::rows_taken(redeye_screens::credits, redeye_form::consult_columns) + 1 ==
              13);

// The fallback apology: a line holding one blank, four text lines and an empty line.
static_assert(redeye_form::has_layout(redeye_screens::fallback_apology, 5, {5}));
static_assert(redeye_screens::fallback_apology[0] == " ");
static_assert(redeye_screens::fallback_apology[1] ==
              "   Sorry Doctor, with  the  information  given  I do  not seem to");
static_assert(consult::widest_line(redeye_screens::fallback_apology) <
              redeye_form::consult_columns);

// The another-consult prompt: after a line break of its own, 65 characters with "(y/n)" in the
// questions' answer column; the key is read right behind the trailing blank.
static_assert(redeye_screens::another_consult.lead_in.empty());
static_assert(redeye_screens::another_consult.text.size() == redeye_form::answer_line_length);
static_assert(redeye_screens::another_consult.text.substr(redeye_form::answer_column) ==
              redeye_form::answer_hint);
static_assert(redeye_screens::another_consult.text.substr(54, 5) == "?    ");
static_assert(redeye_screens::another_consult.line_break == consult::prompt_break::none);
