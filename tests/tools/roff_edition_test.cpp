// The printable edition's groff source, written from small review documents whose layout is
// known: what every page carries, what is left out, and how a table too wide is cut.
#include "roff_edition.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string header = "# demo_consult: the rules for review\n\n| | |\n|---|---|\n"
                           "| Program | demo_consult |\n| Version | 2.1 |\n"
                           "| Content fingerprint | `0123456789abcdef` |\n\n";

std::string edition(const std::string& body, const review_print::edition_extras& extras = {}) {
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(review_print::write_roff_edition(out, header + body, extras, error)) << error;
  return out.str();
}

TEST(roff_edition, every_page_is_headed_and_numbered_and_the_last_is_the_sign_off) {
  const std::string roff = edition("## How to read this\n\n- A rule.\n", {{}, 12, "groff 9"});
  EXPECT_THAT(roff, AllOf(HasSubstr(".ds LH demo_consult, version 2.1\n"),
                          HasSubstr(".ds RH content fingerprint \\f(CR0123456789abcdef\\fP\n"),
                          HasSubstr(".ds CF Page % of 12\n"), HasSubstr(".P1\n"),
                          HasSubstr(".pdfinfo /Keywords made with groff 9\n")));
  const std::size_t sign_off = roff.find(".SH 1\nSign-off\n");
  ASSERT_NE(sign_off, std::string::npos);
  EXPECT_THAT(roff.substr(sign_off),
              AllOf(HasSubstr("Content fingerprint signed:\\fP \\f(CB0123456789abcdef"),
                    HasSubstr("Name:\\h'|6.5c'\\l"), HasSubstr("Role:\\h'|6.5c'\\l"),
                    HasSubstr("Date:\\h'|6.5c'\\l"), HasSubstr("Signature:\\h'|6.5c'\\l"),
                    HasSubstr("Fingerprint, copied by hand:\\h'|6.5c'\\l")));
  EXPECT_THAT(edition(""), HasSubstr(".ds CF Page %\n")) << "no count given, none printed";
}

TEST(roff_edition, a_text_without_the_header_fields_is_refused) {
  for (const std::string& text :
       {std::string(), std::string("# x\n\n| Program | p |\n| Version | 1 |\n"),
        std::string("just words\n")}) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(review_print::write_roff_edition(out, text, {}, error)) << text;
    EXPECT_THAT(error, HasSubstr("not a review document"));
    EXPECT_THAT(out.str(), IsEmpty());
  }
}

TEST(roff_edition, markup_becomes_troff_and_nothing_reads_as_a_request) {
  const std::string roff =
      edition("## Contents\n\n- [Findings](#findings)\n\n## Findings\n\n"
              ".a line that opens with a full stop, a \\ and `key_name` and **bold**\n\n"
              "See [notes](clinical-notes.md#a-note) and [pupil.svg](pupil.svg).\n\n"
              "```text\n'quoted screen line\n\n  plain\n```\n\n1. `alpha` **y**: Is alpha seen?\n");
  EXPECT_THAT(roff, Not(HasSubstr("Contents"))) << "a printed page has no links to follow";
  EXPECT_THAT(roff, HasSubstr("\\&.a line that opens with a full stop, a \\e and "
                              "\\f(CRkey_\\:name\\fP and \\fBbold\\fP\n"));
  EXPECT_THAT(roff, HasSubstr("See notes (clinical-notes.md) and pupil.svg.\n"));
  EXPECT_THAT(roff,
              HasSubstr(".DS L\n.ft CR\n.ps 8\n.vs 9.6\n\\&'quoted screen line\n\n  plain\n"));
  EXPECT_THAT(roff, HasSubstr(".IP 1. 4n\n\\f(CRalpha\\fP \\fBy\\fP: Is alpha seen?\n"));
}

TEST(roff_edition, each_diagram_part_on_a_page_of_its_own_at_the_width_given) {
  const std::string roff = edition("", {{"demo-1.pdf,400p", "demo-2.pdf"}, 0, ""});
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 1\nDecision diagram, part 1 of 2\n.LP\n"
                              ".PDFPIC -C demo-1.pdf 400p\n"));
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 1\nDecision diagram, part 2 of 2\n.LP\n"
                              ".PDFPIC -C demo-2.pdf\n"));
}

// Column groups for tables of known widths: each keeps the first and the last column, takes
// every other column exactly once and in order, and fits the budget.
TEST(roff_edition, a_table_too_wide_is_cut_into_groups_that_fit) {
  struct table_case {
    std::vector<std::size_t> widths;
    std::size_t budget;
    std::vector<std::vector<std::size_t>> groups;
  };
  const table_case cases[] = {
      {{4, 10, 10, 6}, 50, {{0, 1, 2, 3}}},                         // fits as it is
      {{4, 10, 10, 10, 10, 6}, 42, {{0, 1, 2, 5}, {0, 3, 4, 5}}},   // 16 kept, 13 a column
      {{4, 10, 10, 10, 6}, 30, {{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}},  // one column a group
      {{4, 30, 6}, 10, {{0, 1, 2}}},                                // nothing to cut
      {{4, 40, 5, 6}, 30, {{0, 1, 3}, {0, 2, 3}}},  // a column wider than the budget goes alone
  };
  for (const table_case& c : cases) {
    const auto groups = review_print::column_groups(c.widths, c.budget);
    EXPECT_EQ(groups, c.groups) << "budget " << c.budget;
  }
}

TEST(roff_edition, the_decision_table_cut_repeats_the_rule_and_the_conclusion_key) {
  std::string table = "| Rule |";
  // Appended piece by piece: g++ 12 warns of overlapping copies (-Wrestrict) on 32-bit targets
  // for a literal + std::to_string + literal expression.
  for (int i = 0; i < 30; ++i) {
    table += " `finding_";
    table += std::to_string(i);
    table += "` |";
  }
  table += " Conclusion |\n|---|\n| 1 |";
  for (int i = 0; i < 30; ++i)
    table += i == 29 ? " 1 y |" : " |";
  table += " [Key: a long title that would make the row high](#conclusion-Key) |\n";
  const std::string roff = edition("## Decision table\n\n" + table);
  EXPECT_THAT(roff, HasSubstr("Columns 2 to "));
  EXPECT_THAT(roff, Not(HasSubstr("a long title")));
  std::size_t tables = 0, keys = 0;
  for (std::size_t at = roff.find(".TS H"); at != std::string::npos;
       at = roff.find(".TS H", at + 1))
    ++tables;
  for (std::size_t at = roff.find("T{\nKey\nT}"); at != std::string::npos;
       at = roff.find("T{\nKey\nT}", at + 1))
    ++keys;
  EXPECT_GT(tables, 1u);
  EXPECT_EQ(keys, tables) << "the conclusion's key in every group";
  EXPECT_THAT(roff, HasSubstr("T{\n1 y\nT}")) << "the last finding's cell is kept";
}

}  // namespace
