// The table check: each kind of fault is named, and the row count follows the console.
#include "consult/engine/table_check.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/programs.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/scripted_device.hpp"
#include "fixture_tables.hpp"

namespace {

using consult::present;

// Puts one faulty table at a time into a copy of the fixture profile and compares the problem and
// subject that the check reports. The assertion here proves at compile time that the unchanged
// fixture is sound, so a fault found later comes from the changed table. The remaining tests cover
// the measurements behind the check: which lines are too wide, how many rows a text advances, and
// whether those counts match the cursor of the running shell. The row counts matter most, since a
// wrong one would let a page scroll its first lines away.
static_assert(consult::check_tables(fixture::profile).ok());

// The first four rows keep every finding of the fixture's rules available, so the second "alpha"
// is the only fault.
constexpr consult::question_row repeated_row[] = {{"alpha", " a ?"},
                                                  {"beta", " b ?"},
                                                  {"gamma", " g ?"},
                                                  {"alias", " a2 ?", "alpha"},
                                                  {"alpha", " again ?"}};
// The fixture's rules name the first four findings but not "delta".
constexpr consult::question_row unused_row[] = {
    {"alpha", " a ?"}, {"beta", " b ?"}, {"gamma", " g ?"}, {"alias", " a2 ?"}, {"delta", " d ?"}};
// This single rule also leaves "beta", "gamma" and "alias" unused. The expected result therefore
// requires the check to report a missing question row before an unused one. The next two rule
// tables rely on the same precedence for their own faults.
constexpr consult::rule unknown_finding[] = {{"First", {present("alpha"), present("omega")}}};
constexpr consult::rule unknown_conclusion[] = {{"Firsst", {present("alpha")}}};
constexpr consult::rule no_condition[] = {{"First", {}}};
constexpr consult::advisory repeated_advisory[] = {
    {"First", fixture::first_text},
    {"Second", fixture::second_text},
    {"Paged", {{fixture::paged_one, " more"}, {fixture::paged_two}}},
    {"Alias", fixture::alias_text},
    {"First", fixture::second_text}};
// "Paged" goes on to a second page, but its first page has no text asking for a key.
constexpr consult::advisory break_without_prompt[] = {
    {"First", fixture::first_text},
    {"Second", fixture::second_text},
    {"Paged", {{fixture::paged_one}, {fixture::paged_two}}},
    {"Alias", fixture::alias_text}};
// After the last page comes the another-consult prompt, so a page-break prompt there has no page
// to lead to.
constexpr consult::advisory prompt_on_last_page[] = {
    {"First", fixture::first_text},
    {"Second", fixture::second_text},
    {"Paged", {{fixture::paged_one, " more"}, {fixture::paged_two, " more"}}},
    {"Alias", fixture::alias_text}};

// 19 lines and the two rows of a prompt that breaks its line before the key fill 21 of the
// advisory window's 22 rows; one line more scrolls.
constexpr std::string_view nineteen[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                         "11", "12", "13", "14", "15", "16", "17", "18", "19"};
// With the two-row prompt this advances 20 + 2 = 22 rows. Rows count from 0, so the last of 22
// rows is number 21 and the text scrolls.
constexpr std::string_view twenty[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                       "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
// A page with its page-break prompt needs one row less than with the another-consult prompt.
constexpr std::string_view twenty_one[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",
                                           "8",  "9",  "10", "11", "12", "13", "14",
                                           "15", "16", "17", "18", "19", "20", "21"};
// A 77-character line takes two rows: it fills its row and the line break leaves one empty.
constexpr std::string_view eighteen_and_a_full_line[] = {
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "10",
    "11",
    "12",
    "13",
    "14",
    "15",
    "16",
    "17",
    "18",
    "12345678901234567890123456789012345678901234567890123456789012345678901234567"};

// Files a page under the key "First", so that the tables below can differ in the length of that
// one page and stay sound otherwise.
constexpr consult::advisory with_first(consult::text_block first) {
  return consult::advisory("First", first);
}

// Works on a copy, so the shared fixture stays as it is and no case sees another's change.
// `change` receives the copy by reference and may replace several fields.
consult::program_profile with(auto change) {
  consult::program_profile p = fixture::profile;
  change(p);
  return p;
}

TEST(table_check, names_each_fault) {
  struct fault_case {
    const char* name;
    consult::program_profile profile;
    std::string_view problem;
    std::string_view subject;
  };
  // The limit from below: 19 lines and 2 prompt rows advance 21 rows, which is still the last row.
  static constexpr consult::advisory fits[] = {
      with_first(nineteen),
      {"Second", fixture::second_text},
      {"Paged", {{fixture::paged_one, " more"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text}};
  static constexpr consult::advisory too_long[] = {
      with_first(twenty),
      {"Second", fixture::second_text},
      {"Paged", {{fixture::paged_one, " more"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text}};
  // There are 19 lines here as in `fits`, but the full one counts double: 18 + 2 + 2 = 22, one row
  // too many.
  static constexpr consult::advisory wrapped[] = {
      with_first(eighteen_and_a_full_line),
      {"Second", fixture::second_text},
      {"Paged", {{fixture::paged_one, " more"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text}};
  // A page-break prompt adds one row: 21 + 1 = 22 does not fit, while the 20 + 1 = 21 of the next
  // table does.
  static constexpr consult::advisory long_first_page[] = {
      {"First", fixture::first_text},
      {"Second", fixture::second_text},
      {"Paged", {{twenty_one, " more"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text}};
  static constexpr consult::advisory full_first_page[] = {
      {"First", fixture::first_text},
      {"Second", fixture::second_text},
      {"Paged", {{twenty, " more"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text}};
  static constexpr std::string_view intro_lines[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                     "9",  "10", "11", "12", "13", "14", "15", "16",
                                                     "17", "18", "19", "20", "21", "22"};
  // Differs from `full_intro` only in the fourth value. With true the prompt takes one row more,
  // and after 22 lines that row is no longer there.
  static constexpr consult::introduction_page long_intro[] = {
      {intro_lines, false, " PRESS", true, consult::key_policy::space_continues}};
  static constexpr consult::introduction_page full_intro[] = {
      {intro_lines, false, " PRESS", false, consult::key_policy::space_continues}};

  // An empty problem and subject mean that no fault was found. Otherwise the subject is the key at
  // fault, except for introduction pages, which are numbered from 1, a missing introduction, which
  // gives the program's name, and the creation order, which has no subject.
  const fault_case cases[] = {
      {"sound", fixture::profile, "", ""},
      {"repeated row", with([](auto& p) { p.questions = repeated_row; }),
       "two question rows have the same finding key", "alpha"},
      {"unused row", with([](auto& p) { p.questions = unused_row; }),
       "a question row is named by no rule", "delta"},
      {"unknown finding", with([](auto& p) { p.rules = unknown_finding; }),
       "a condition names a finding without a question row", "omega"},
      {"unknown conclusion", with([](auto& p) { p.rules = unknown_conclusion; }),
       "a rule's conclusion key has no advisory", "Firsst"},
      {"no condition", with([](auto& p) { p.rules = no_condition; }), "a rule has no condition",
       "First"},
      {"repeated advisory", with([](auto& p) { p.advisories = repeated_advisory; }),
       "two advisories have the same conclusion key", "First"},
      {"break without prompt", with([](auto& p) { p.advisories = break_without_prompt; }),
       "an advisory page break has no prompt", "Paged"},
      {"prompt on last page", with([](auto& p) { p.advisories = prompt_on_last_page; }),
       "an advisory's last page has a page-break prompt", "Paged"},
      {"19 lines fit", with([&](auto& p) { p.advisories = fits; }), "", ""},
      {"20 lines scroll", with([&](auto& p) { p.advisories = too_long; }),
       "an advisory page does not fit the advisory window", "First"},
      {"a 77-character line takes two rows", with([&](auto& p) { p.advisories = wrapped; }),
       "an advisory page does not fit the advisory window", "First"},
      {"a prompt without a break before the key saves a row", with([&](auto& p) {
         p.advisories = too_long;
         // The same 20 lines as in the scrolling case, but the prompt now takes one row: 20 + 1 =
         // 21 fits.
         p.another_consult.line_break = consult::prompt_break::none;
       }),
       "", ""},
      {"a first page with its break prompt", with([&](auto& p) { p.advisories = long_first_page; }),
       "an advisory page does not fit the advisory window", "Paged"},
      {"a first page that fills the window with its break prompt",
       with([&](auto& p) { p.advisories = full_first_page; }), "", ""},
      {"introduction too long", with([&](auto& p) { p.introduction = long_intro; }),
       "an introduction page does not fit its window", "1"},
      {"introduction just fits", with([&](auto& p) { p.introduction = full_intro; }), "", ""},
      {"no introduction", with([](auto& p) { p.introduction = {}; }),
       "there is no introduction page", "fixture_consult"},
      {"window opened twice", with([](auto& p) {
         // Window 1 stands here twice and window 3 not at all; the repetition is what gets
         // reported.
         p.creation_order = {1, 1, 2};
       }),
       "the creation order opens a window twice", ""},
  };
  for (const fault_case& c : cases) {
    const consult::table_fault f = consult::check_tables(c.profile);
    EXPECT_EQ(f.problem, c.problem) << c.name;
    EXPECT_EQ(f.subject, c.subject) << c.name;
  }
}

// A line wider than its window's interior counts once, wherever it stands: 78 columns in the
// consult and introduction windows, 77 in the advisory window. Question prompts never count.
TEST(table_check, overlong_lines_counts_lines_wider_than_their_window) {
  // One column more than the consult window's 78. The string views below point into this string
  // and the next, so both must outlive every use of the tables.
  static const std::string consult_wide(79, 'c');
  static const std::string advisory_wide(78, 'a');
  // Cuts the view, not the string: `std::string::substr` would return a temporary, and a view of
  // it would dangle.
  static const std::string_view consult_fits[] = {std::string_view(consult_wide).substr(0, 78)};
  static const std::string_view consult_over[] = {"", consult_wide};
  static const std::string_view advisory_fits[] = {std::string_view(advisory_wide).substr(0, 77)};
  static const std::string_view advisory_over[] = {advisory_wide, "", advisory_wide};
  static const consult::question_row long_prompt[] = {
      {"alpha", consult_wide}, {"beta", " b ?"}, {"gamma", " g ?"}, {"alias", " a ?", "alpha"}};
  // Counts 3: two wide lines in "First", where the empty line between them adds nothing, and the
  // break prompt of "Paged". The line of "Alias" has exactly 77 columns and does not count.
  static const consult::advisory wide_advisory[] = {
      {"First", advisory_over},
      {"Second", fixture::second_text},
      {"Paged", {{fixture::paged_one, advisory_wide}, {fixture::paged_two}}},
      {"Alias", advisory_fits}};
  // Counts 2, one for the wide line and one for the prompt, which is measured like a line.
  static const consult::introduction_page wide_intro[] = {
      {consult_over, false, consult_wide, false, consult::key_policy::space_continues}};
  struct width_case {
    const char* name;
    consult::program_profile profile;
    std::size_t overlong;
  };
  const width_case cases[] = {
      {"the fixture", fixture::profile, 0},
      {"credits of 78 fit", with([](auto& p) { p.credits = consult_fits; }), 0},
      {"credits of 79", with([](auto& p) { p.credits = consult_over; }), 1},
      {"apology of 79", with([](auto& p) { p.fallback_apology = consult_over; }), 1},
      {"introduction line and prompt of 79", with([](auto& p) { p.introduction = wide_intro; }), 2},
      {"advisory lines and break prompt of 78", with([](auto& p) { p.advisories = wide_advisory; }),
       3},
      {"another-consult prompt of 78",
       with([](auto& p) { p.another_consult.text = advisory_wide; }), 1},
      {"a prompt of 79", with([](auto& p) { p.questions = long_prompt; }), 0},
  };
  for (const width_case& c : cases)
    EXPECT_EQ(consult::overlong_lines(c.profile), c.overlong) << c.name;
}

// The row count the check uses must agree with what the console does, or a page that passes
// the check could still scroll.
TEST(table_check, rows_advanced_agrees_with_the_console) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated. Plain remainders
  // keep that true across standard libraries, whose distributions may differ.
  std::mt19937 random(20261222);
  // Besides letters and blanks it holds the characters that move the cursor in special ways, and
  // 0. As a list of characters it has no terminator, so `sizeof` is exactly the number of choices.
  const char alphabet[] = {'a', 'b', ' ', '\t', '\n', '\r', '\0', 'x', 'y'};
  for (int trial = 0; trial < 500; ++trial) {
    std::string text;
    // From 0 to 199 characters, so the empty text can occur too.
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i)
      text += alphabet[random() % sizeof alphabet];
    // Each trial gets its own device and console, so the text starts at the top left of an empty
    // window.
    consult::scripted_device dev;
    consult::console c(dev);
    c.open_window({1, 7, 7, "", 0, 0, 25, 80});  // 23 rows: enough for 200 characters
    c.write_text(text);
    // Goes in as the starting column and comes back as the column after the text, which is
    // compared with the cursor below.
    int column = 0;
    const int rows =
        consult::rows_advanced(text, consult::interior_of(consult::consult_window).columns, column);
    // Past the bottom line the console scrolls and its cursor stays there.
    EXPECT_EQ(c.cursor().row - 1, std::min(rows, 22)) << "text of length " << text.size();
    EXPECT_EQ(c.cursor().column - 1, column) << "text of length " << text.size();
  }
}

// Each row count that the check makes stands for a writer of the shell: the pages of an
// advisory with their page-break prompts, the another-consult prompt after the last page, and
// each introduction page with its continue prompt. On every program's real texts the cursor at
// the key read that follows must stand on the row the count gives.
TEST(table_check, row_counts_agree_with_the_writers) {
  const consult::window_interior intro = consult::interior_of(consult::introduction_window);
  const consult::window_interior advice = consult::interior_of(consult::advisory_window);
  for (const consult_programs::program& program : consult_programs::all) {
    SCOPED_TRACE(std::string(program.name));
    const consult::program_profile& p = *program.profile;
    const std::size_t pages = p.introduction.size();
    // One blank for each page, since a blank satisfies both key policies: any key, and space only.
    const auto at_introduction = consult::screens_at_reads(p, std::string(pages, ' '));
    for (std::size_t i = 0; i < pages; ++i) {
      const int rows = consult::detail::introduction_page_rows(p.introduction[i], intro.columns);
      // Stops the test here, because the next line dereferences the cursor.
      ASSERT_TRUE(at_introduction.at(i).cursor);
      EXPECT_EQ(at_introduction.at(i).cursor->row - intro.top, rows) << "introduction " << i;
    }

    // The rows of the another-consult prompt, which count only towards an advisory's last page.
    const int after_advisory = consult::detail::prompt_rows(p.another_consult, advice.columns);
    for (const auto& [conclusion, path] : consult::shortest_answer_paths(p)) {
      const std::string& answers = path.keys;
      const consult::advisory* a = consult::find_advisory(p.advisories, conclusion);
      if (a == nullptr)
        continue;  // the fallback apology is written in window 1 and needs no count
      const auto advisory_pages = a->pages();
      // Reads follow the keys one to one. With 2 introduction pages, 5 answers and a two-page
      // advisory, 9 keys are sent; read 7, counted from 0, waits at the page break and read 8 at
      // the another-consult prompt.
      const auto reads = consult::screens_at_reads(
          p, std::string(pages, ' ') + answers + std::string(advisory_pages.size(), ' '));
      for (std::size_t i = 0; i < advisory_pages.size(); ++i) {
        // The second argument marks the last page, where the another-consult prompt takes the
        // place of a page-break prompt.
        const int rows = consult::detail::advisory_page_rows(
            advisory_pages[i], i + 1 == advisory_pages.size(), after_advisory, advice.columns);
        const auto& read = reads.at(pages + answers.size() + i);
        ASSERT_TRUE(read.cursor);
        EXPECT_EQ(read.cursor->row - advice.top, rows) << conclusion << " page " << i + 1;
      }
    }
  }
}

}  // namespace
