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

review_print::edition_extras made_by(std::string tools, std::size_t pages) {
  review_print::edition_extras e;
  e.made_with = std::move(tools);
  e.pages = pages;
  return e;
}

review_print::edition_extras with_diagrams(std::vector<std::string> diagrams) {
  review_print::edition_extras e;
  e.diagrams = std::move(diagrams);
  return e;
}

review_print::edition_extras approved(review_print::edition_extras::approval a,
                                      std::string report) {
  review_print::edition_extras e;
  e.approved = a;
  e.change_report = std::move(report);
  return e;
}

// The groff source from `heading` on, up to the next page break.
std::string page_of(const std::string& roff, const std::string& heading) {
  const std::size_t at = roff.find(heading);
  if (at == std::string::npos)
    return {};
  return roff.substr(at, roff.find(".bp\n", at) - at);
}

TEST(roff_edition, every_page_is_headed_and_numbered_and_the_last_is_the_sign_off) {
  const std::string roff = edition("## How to read this\n\n- A rule.\n", made_by("groff 9", 12));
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

// The parts of the diagram after a heading of their own, each kept whole at the size given
// (as many to a page as fit), or filling a page where no height is given.
TEST(roff_edition, each_diagram_part_is_kept_whole_at_the_size_given) {
  const std::string roff =
      edition("", with_diagrams({"demo-1.pdf,400p,300p", "demo-2.pdf,200p", "demo-3.pdf"}));
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 1\nThe decision diagram, in 3 parts\n"));
  EXPECT_THAT(roff, HasSubstr(".br\n.ne 300p+4v\n.SH 2\nDecision diagram, part 1 of 3\n.LP\n"
                              ".PDFPIC -C demo-1.pdf 400p\n"));
  EXPECT_THAT(roff, HasSubstr(".br\n.bp\n.SH 2\nDecision diagram, part 2 of 3\n.LP\n"
                              ".PDFPIC -C demo-2.pdf 200p\n"));
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 2\nDecision diagram, part 3 of 3\n.LP\n"
                              ".PDFPIC -C demo-3.pdf\n"));
  EXPECT_THAT(edition(""), Not(HasSubstr("decision diagram")));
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

// A table too wide for the page is left out, never cut into pieces to be put together again,
// with a line that says so; one that fits is printed whole, its header repeated on each page.
TEST(roff_edition, a_table_too_wide_for_the_page_is_left_out_and_one_that_fits_printed_whole) {
  std::string wide = "| Rule |";
  // Appended piece by piece: g++ 12 warns of overlapping copies (-Wrestrict) on 32-bit targets
  // for a literal + std::to_string + literal expression.
  for (int i = 0; i < 30; ++i) {
    wide += " `finding_";
    wide += std::to_string(i);
    wide += "` |";
  }
  wide += " Conclusion |\n|---|\n| 1 |";
  for (int i = 0; i < 30; ++i)
    wide += i == 29 ? " 1 y |" : " |";
  wide += " [Key: a title](#conclusion-Key) |\n";
  const std::string left_out = edition("## Decision table\n\n" + wide);
  EXPECT_THAT(left_out, AllOf(HasSubstr("This table has 32 columns, more than a printed page "
                                        "holds across: it is left out"),
                              Not(HasSubstr("T{\n1 y\nT}")), Not(HasSubstr("finding_")),
                              Not(HasSubstr("Columns 2 to "))));
  const std::string fits = edition("## Findings\n\n| Finding | Question |\n|---|---|\n"
                                   "| `alpha` | Is alpha seen (y/n) ? |\n");
  EXPECT_THAT(
      fits, AllOf(HasSubstr(".TS H\nallbox tab(@);\n"), HasSubstr("T{\nIs alpha seen (y/n) ?\nT}"),
                  HasSubstr(".TH\n"), Not(HasSubstr("left out"))));
}

// What must not stand alone at the foot of a page asks for the room of what follows it: a
// section's heading for its first subsection, a line ending in a colon for the screen or
// numbered list it introduces.
TEST(roff_edition, headings_and_captions_keep_the_room_of_what_follows) {
  std::string items;
  for (int i = 1; i <= 10; ++i) {
    items += std::to_string(i);
    items += ". `f";
    items += std::to_string(i);
    items += "` **y**: Is it seen?\n";
  }
  const std::string roff =
      edition("## Conclusions\n\n<a id=\"c\"></a>\n\n### Key: title\n\nExample, 10 questions:\n\n" +
              items + "\nThe advisory as the screen shows it:\n\n```text\n" +
              std::string("a line\n") + "b line\nc line\nd line\ne line\nf line\ng line\n```\n");
  const auto need_before = [&](const std::string& what) {
    const std::size_t at = roff.find(what);
    const std::size_t ne = roff.rfind(".ne ", at);
    return at == std::string::npos || ne == std::string::npos
               ? 0
               : std::stoul(roff.substr(ne + 4, roff.find('v', ne) - ne - 4));
  };
  EXPECT_GE(need_before(".SH 1\nConclusions\n"), need_before(".SH 2\nKey: title\n") + 3);
  EXPECT_GE(need_before(".LP\nExample, 10 questions:\n"), 10 * 3 / 2 + 2u);
  EXPECT_GE(need_before(".LP\nThe advisory as the screen shows it:\n"), 7 + 2u);
}

}  // namespace

namespace {

// The sign-off carries the decision: a box for each of the approvals log's decisions, and for
// each clinical note printed a box for each decision on it and a line for the guideline
// versions checked; notes elsewhere in the document are not the printed notes.
TEST(roff_edition, the_sign_off_has_a_box_for_each_decision_and_each_note_printed) {
  const std::string roff =
      edition("## Conclusions\n\n### Key: a conclusion\n\nClinical notes: none.\n\n"
              "## Clinical notes\n\n<a id=\"note-a\"></a>\n\n### Note 4: First `key` point\n\n"
              "Text.\n\n- Should it?\n\n### Note 17: Second point\n\nText.\n\n"
              "## Checks\n\n### Not a note\n");
  const std::string sign_off = roff.substr(roff.find(".SH 1\nSign-off\n"));
  const std::string box = "\\Z'\\v'.1m'\\D'p .7m 0 0 -.8m -.7m 0''\\h'1.1m'";
  EXPECT_THAT(sign_off,
              AllOf(HasSubstr("\\fBNote 4: First \\f(CBkey\\fP point\\fR\n.br\n" + box +
                              "accept\\h'2m'" + box + "change\\h'2m'" + box + "withdraw\n"),
                    HasSubstr("\\fBNote 17: Second point\\fR\n"),
                    HasSubstr("Guideline versions checked:\\h'|6.5c'\\l"),
                    HasSubstr("\\fBDecision:\\fP\\h'|3c'" + box + "approved\\h'2m'" + box +
                              "approved with conditions\\h'2m'" + box + "rejected\n"),
                    HasSubstr("Conditions:"), Not(HasSubstr("Not a note")),
                    Not(HasSubstr("Key: a conclusion"))));
  EXPECT_LT(sign_off.find("Note 17"), sign_off.find("Decision:"));
  EXPECT_THAT(edition("## Findings\n\nNo notes.\n"),
              AllOf(Not(HasSubstr("withdraw")), HasSubstr("rejected\n")));
}

// The page of changes since the approved content comes before the sign-off whatever the
// record says: that there is none, that nothing changed, or the changes, with the report's
// lines as written (a long one broken after a blank and indented).
TEST(roff_edition, the_changes_since_the_approved_content_are_on_a_page_of_their_own) {
  using approval = review_print::edition_extras::approval;
  const std::string long_line =
      "    before: \"A line of advice that runs on for a long while, longer than the page, "
      "so that it has to be broken\"";
  struct changes_case {
    approval state;
    std::string report;
    std::vector<std::string> wanted;
  };
  const changes_case cases[] = {
      {approval::no_record, "", {"No approved content is on record for this program."}},
      {approval::unchanged,
       "Fingerprint: 0123456789abcdef, unchanged\nSign-off voided: none\n",
       {"Nothing has changed since the approved content",
        ".nf\n.ft CR\n.ps 8\n.vs 9.6\nFingerprint: 0123456789abcdef, unchanged\n"
        "Sign-off voided: none\n.ft\n.ps\n.vs\n.fi\n"}},
      {approval::changed,
       "Fingerprint: 0123456789abcdef -> fedcba9876543210\nWording changed: 1\n" + long_line + "\n",
       {"differs from the approved content",
        "Wording changed: 1\n    before: \"A line of advice that runs on for a long while, "
        "longer than the page, so that it\n        has to be broken\"\n"}},
  };
  for (const changes_case& c : cases) {
    const std::string roff = edition("## Findings\n\nText.\n", approved(c.state, c.report));
    const std::string page = page_of(roff, ".SH 1\nChanges since the approved content\n");
    ASSERT_FALSE(page.empty()) << c.report;
    for (const std::string& w : c.wanted)
      EXPECT_THAT(page, HasSubstr(w));
    EXPECT_LT(roff.find("Changes since the approved content"), roff.find("Sign-off"));
  }
}

}  // namespace
