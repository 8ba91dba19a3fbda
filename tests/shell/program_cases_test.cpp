// Every program's cases run through its real tables: each case's answers are exactly the
// questions the program puts and reach the case's conclusion, on the screen as well, and every
// conclusion has a case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "consult/program_cases.hpp"
#include "consult/programs.hpp"
#include "consult/replay/answer_case.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/case_check.hpp"
#include "fixture_tables.hpp"
#include "program_run.hpp"
#include "screen_rows.hpp"

namespace {

using consult::answer_case;
using consult::program_profile;

struct program_under_test {
  std::string_view name;
  const program_profile* profile;
  std::span<const answer_case> cases;
  std::span<const consult::question_word> words;
};

std::vector<program_under_test> programs() {
  std::vector<program_under_test> list;
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i)
    list.push_back({consult_programs::all[i].name, consult_programs::all[i].profile,
                    consult_programs::cases[i], consult_programs::question_words[i]});
  return list;
}

void PrintTo(const program_under_test& p, std::ostream* out) {
  *out << p.name;
}

class program_cases : public testing::TestWithParam<program_under_test> {};

// The rows that `block` fills in an interior `width` wide, trailing blanks dropped and empty
// rows left out: a line longer than the width goes on in the row below.
std::vector<std::string> filled_rows(consult::text_block block, int width) {
  std::vector<std::string> rows;
  const auto columns = static_cast<std::size_t>(width);
  for (std::string_view line : block)
    for (std::size_t at = 0; at < line.size(); at += columns)
      if (std::string row = test_support::trimmed(line.substr(at, columns)); !row.empty())
        rows.push_back(row);
  return rows;
}

// The rows of a window's interior that hold anything, top to bottom.
std::vector<std::string> filled_rows(const consult::screen_image& s, consult::window_interior in) {
  std::vector<std::string> rows;
  for (int r = in.top; r < in.top + in.rows; ++r)
    if (std::string row = test_support::row_at(s, r, in.left, in.columns); !row.empty())
      rows.push_back(row);
  return rows;
}

// The bells that ring before the first question: some introductions beep.
std::size_t bells_of_introduction(const program_profile& p) {
  consult::scripted_device dev(std::string(p.introduction.size(), ' '));
  consult::console screen(dev);
  // The keys give out at the first question.
  EXPECT_THROW(consult::run_program(p, screen), consult::input_ended);
  return dev.bell_count();
}

// Runs the whole program through `keys` and checks the screen at the another-consult prompt:
// the last page of the conclusion's advisory alone in the advisory window, after one beep per
// page after the introduction's; or, for the fallback, the apology at the foot of the consult
// window, without a beep.
void expect_shown(const program_profile& p, const answer_case& c, const std::string& keys) {
  const consult::advisory* a = consult::find_advisory(p.advisories, c.conclusion);
  const std::size_t pages = a ? a->pages().size() : 0;
  std::string all(p.introduction.size(), ' ');
  all += keys + std::string(pages == 0 ? 0 : pages - 1, ' ') + "n";
  const auto run = test_support::run_program(p, all);
  ASSERT_FALSE(run->dev.reads().empty());
  const consult::screen_image& at_prompt = run->dev.reads().back().picture;
  EXPECT_EQ(run->dev.bell_count() - bells_of_introduction(p), pages);

  const consult::window_interior in =
      a ? test_support::advisory_interior : test_support::consult_interior;
  std::vector<std::string> expected =
      filled_rows(a ? a->pages().back().lines : p.fallback_apology, in.columns);
  for (std::string_view line : {p.another_consult.lead_in, p.another_consult.text})
    for (std::string& row : filled_rows({&line, 1}, in.columns))
      expected.push_back(row);
  std::vector<std::string> rows = filled_rows(at_prompt, in);
  // The questions may still stand above the apology; the advisory window holds nothing else.
  if (!a && rows.size() > expected.size())
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(rows, expected);

  // The first key read after the answers shows the advisory's first page (or the apology). Its
  // first line is checked against the case's own text, not the advisory table's.
  const std::size_t first_read = p.introduction.size() + keys.size();
  ASSERT_LT(first_read, run->dev.reads().size());
  const std::vector<std::string> first_rows = filled_rows(run->dev.reads()[first_read].picture, in);
  const std::string first_line =
      test_support::trimmed(c.first_line.substr(0, static_cast<std::size_t>(in.columns)));
  ASSERT_FALSE(first_line.empty()) << "the case names no first line";
  if (a) {
    ASSERT_FALSE(first_rows.empty());
    EXPECT_EQ(first_rows.front(), first_line);
  } else {
    // Below the credits and the questions.
    EXPECT_NE(std::find(first_rows.begin(), first_rows.end(), first_line), first_rows.end())
        << first_line;
  }
}

TEST_P(program_cases, each_case_puts_its_questions_and_shows_its_conclusion) {
  const program_profile& p = *GetParam().profile;
  for (const answer_case& c : GetParam().cases) {
    SCOPED_TRACE(std::string(c.conclusion.empty() ? "fallback apology" : c.conclusion) + ": " +
                 std::string(c.answers));
    const consult::parsed_answers a = consult::parse_answers(c.answers, p.questions);
    ASSERT_EQ(a.error, "");
    const consult::consultation_record r = consult::replay(p, a.keys);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.questions, a.questions);
    EXPECT_EQ(r.conclusion, c.conclusion);
    expect_shown(p, c, a.keys);
  }
}

TEST_P(program_cases, every_conclusion_and_the_fallback_have_a_case) {
  std::set<std::string_view> with_case;
  for (const answer_case& c : GetParam().cases)
    with_case.insert(c.conclusion);
  std::set<std::string_view> conclusions{consult::fallback_apology_case};
  for (const consult::rule& r : GetParam().profile->rules)
    conclusions.insert(r.conclusion_key);
  EXPECT_EQ(with_case, conclusions);
}

// A key that is no answer records nothing, so it fails each rule at its first condition (all
// rules begin with a finding wanted present) and the next rule asks that finding again.
TEST_P(program_cases, keys_that_are_no_answer_put_each_rules_first_question) {
  const program_profile& p = *GetParam().profile;
  std::vector<std::string_view> firsts;
  std::string keys;
  for (const consult::rule& r : p.rules) {
    ASSERT_EQ(r.conditions()[0].wanted, consult::polarity::present)
        << "a rule that begins with a finding wanted absent goes on past a key that is no answer";
    firsts.push_back(r.conditions()[0].finding_key);
    keys += "YN\r\x1b \0x"[keys.size() % 7];
  }
  const consult::consultation_record r = consult::replay(p, keys);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.questions, firsts);
  EXPECT_EQ(r.keys, keys);
  EXPECT_EQ(r.conclusion, consult::fallback_apology_case);
}

// Questions easily taken for one another keep their own words: "UNRESPONSIVE" is not "CONSTRICT".
TEST_P(program_cases, findings_easily_confused_ask_their_own_question) {
  const program_profile& p = *GetParam().profile;
  ASSERT_FALSE(GetParam().words.empty());
  for (const consult::question_word& w : GetParam().words) {
    const consult::question_row* row = consult::find_question(p.questions, w.finding_key);
    ASSERT_NE(row, nullptr) << w.finding_key;
    EXPECT_NE(row->prompt.find(w.word), std::string_view::npos)
        << w.finding_key << " asks \"" << row->prompt << "\", without \"" << w.word << '"';
  }
}

// The walk that checks the cases at build time agrees with the engine on every answer path of
// `p`, and tells each way a case can go wrong from the others.
void expect_check_agrees_on_every_path(const program_profile& p) {
  const auto answers_of = [](const consult::consultation_record& r, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += (i ? ", " : "") + std::string(r.questions[i]) + ' ' + r.keys[i];
    return text;
  };
  for (const consult::consultation_record& r : consult::all_answer_paths(p)) {
    const std::string all = answers_of(r, r.questions.size());
    SCOPED_TRACE(all);
    const std::string_view other = r.conclusion == p.rules[0].conclusion_key
                                       ? p.rules[p.rules.size() - 1].conclusion_key
                                       : p.rules[0].conclusion_key;
    struct variant {
      std::string answers;
      std::string_view conclusion;
      consult::case_verdict verdict;
    };
    std::vector<variant> variants{
        {all, r.conclusion, consult::case_verdict::agrees},
        {all, other, consult::case_verdict::another_conclusion},
        {answers_of(r, r.questions.size() - 1), r.conclusion,
         consult::case_verdict::too_few_answers},
        {all + ", " + std::string(r.questions[0]) + " y", r.conclusion,
         consult::case_verdict::too_many_answers},
        {all + " maybe", r.conclusion, consult::case_verdict::unreadable},
    };
    if (r.questions.size() > 1) {
      // The first two answers in each other's place: the first question is then another's.
      std::string swapped = std::string(r.questions[1]) + ' ' + r.keys[1] + ", " +
                            std::string(r.questions[0]) + ' ' + r.keys[0];
      if (r.questions.size() > 2)
        swapped += all.substr(answers_of(r, 2).size());
      variants.push_back({swapped, r.conclusion, consult::case_verdict::another_question});
    }
    for (const variant& v : variants)
      EXPECT_EQ(consult::check_case(p, {v.conclusion, "", v.answers}), v.verdict) << v.answers;
  }
}

TEST_P(program_cases, the_build_time_check_agrees_with_the_engine_on_every_path) {
  expect_check_agrees_on_every_path(*GetParam().profile);
}

// The fixture has what the programs lack: a question whose answer is remembered under another
// finding's key, and a rule that tests it.
TEST(answer_case, the_build_time_check_agrees_with_the_engine_on_a_shared_answer) {
  expect_check_agrees_on_every_path(fixture::profile);
}

INSTANTIATE_TEST_SUITE_P(programs, program_cases, testing::ValuesIn(programs()),
                         [](const testing::TestParamInfo<program_under_test>& p) {
                           return std::string(p.param.name);
                         });

// The notation is read strictly, so that a case with a typo fails instead of passing short.
TEST(answer_case, answers_are_findings_of_the_table_each_with_y_or_n) {
  const consult::program_profile& p = *consult_programs::all[0].profile;
  const std::string_view first = p.questions[0].finding_key;
  const std::string_view second = p.questions[1].finding_key;
  const consult::parsed_answers ok =
      consult::parse_answers(std::string(first) + " y, " + std::string(second) + " n", p.questions);
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.questions, (std::vector<std::string_view>{first, second}));
  EXPECT_EQ(ok.keys, "yn");
  for (const std::string& bad : {std::string(first) + " yes", std::string(first),
                                 std::string(first) + " Y", std::string("no_such_finding y"),
                                 std::string(first) + " y,, " + std::string(second) + " n"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(consult::parse_answers(bad, p.questions).error, "");
  }
}

}  // namespace
