// The printable edition's groff source, written from small review documents whose layout is
// known, block by block: what every page carries, what is left out, and how a table too wide
// is cut.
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

using eyecare_consult_paths::block;
using eyecare_consult_paths::code;
using eyecare_consult_paths::link;
using eyecare_consult_paths::rich_text;
using eyecare_consult_paths::strong;
using eyecare_consult_paths::text;

// Small review documents, block by block.
block heading(block::kind what, rich_text words, std::string id = {}) {
  block b;
  b.what = what;
  b.text = std::move(words);
  b.id = std::move(id);
  return b;
}
block section(std::string id, std::string words) {
  return heading(block::kind::section, {text(std::move(words))}, std::move(id));
}
block sub(rich_text words) {
  return heading(block::kind::subsection, std::move(words));
}
block para(rich_text words) {
  return heading(block::kind::paragraph, std::move(words));
}
block anchor(std::string id) {
  return heading(block::kind::anchor, {}, std::move(id));
}
// A list: numbered from 1 when `numbered`, else of bullets.
block list(std::vector<rich_text> items, bool numbered = false) {
  block b;
  b.what = block::kind::list;
  for (rich_text& words : items)
    b.items.push_back({numbered ? b.items.size() + 1 : 0, 0, std::move(words)});
  return b;
}
block screen(std::vector<std::string> lines) {
  block b;
  b.what = block::kind::screen;
  b.lines = std::move(lines);
  return b;
}
block table(std::vector<std::vector<rich_text>> rows) {
  block b;
  b.what = block::kind::table;
  b.rows = std::move(rows);
  return b;
}

std::string edition(std::vector<block> body, const review_print::edition_extras& extras = {}) {
  std::ostringstream out;
  review_print::write_roff_edition(
      out, {"demo_consult", "2.1", "0123456789abcdef", std::move(body)}, extras);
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
  const std::string roff =
      edition({section("how-to-read-this", "How to read this"), list({{text("A rule.")}})},
              made_by("groff 9", 12));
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
  EXPECT_THAT(edition({}), HasSubstr(".ds CF Page %\n")) << "no count given, none printed";
}

TEST(roff_edition, markup_becomes_troff_and_nothing_reads_as_a_request) {
  const std::string roff =
      edition({section("contents", "Contents"), list({{link({text("Findings")}, "#findings")}}),
               section("findings", "Findings"),
               para({text(".a line that opens with a full stop, a \\ and "),
                     code("key_name"),
                     text(" and "),
                     strong("bold"),
                     text(" and "),
                     {eyecare_consult_paths::span::kind::emphasis, "a title", {}, {}}}),
               para({text("See "), link({text("notes")}, "clinical-notes.md#a-note"), text(" and "),
                     link({text("pupil.svg")}, "pupil.svg"), text(".")}),
               screen({"'quoted screen line", "", "  plain"}),
               list({{code("alpha"), text(" "), strong("y"), text(": Is alpha seen?")}}, true)});
  EXPECT_THAT(roff, Not(HasSubstr("Contents"))) << "a printed page has no links to follow";
  EXPECT_THAT(roff, HasSubstr("\\&.a line that opens with a full stop, a \\e and "
                              "\\f(CRkey_\\:name\\fP and \\fBbold\\fP and \\fIa title\\fP\n"));
  EXPECT_THAT(roff, HasSubstr("See notes (clinical-notes.md) and pupil.svg.\n"));
  EXPECT_THAT(roff,
              HasSubstr(".DS L\n.ft CR\n.ps 8\n.vs 9.6\n\\&'quoted screen line\n\n  plain\n"));
  EXPECT_THAT(roff, HasSubstr(".IP 1. 4n\n\\f(CRalpha\\fP \\fBy\\fP: Is alpha seen?\n"));
}

// The parts of the diagram after a heading of their own, each kept whole at the size given
// (as many to a page as fit), or filling a page where no height is given.
TEST(roff_edition, each_diagram_part_is_kept_whole_at_the_size_given) {
  const std::string roff =
      edition({}, with_diagrams({"demo-1.pdf,400p,300p", "demo-2.pdf,200p", "demo-3.pdf"}));
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 1\nThe decision diagram, in 3 parts\n"));
  EXPECT_THAT(roff, HasSubstr(".br\n.ne 300p+4v\n.SH 2\nDecision diagram, part 1 of 3\n.LP\n"
                              ".PDFPIC -C demo-1.pdf 400p\n"));
  EXPECT_THAT(roff, HasSubstr(".br\n.bp\n.SH 2\nDecision diagram, part 2 of 3\n.LP\n"
                              ".PDFPIC -C demo-2.pdf 200p\n"));
  EXPECT_THAT(roff, HasSubstr(".bp\n.SH 2\nDecision diagram, part 3 of 3\n.LP\n"
                              ".PDFPIC -C demo-3.pdf\n"));
  EXPECT_THAT(edition({}), Not(HasSubstr("decision diagram")));
}

// Column groups for tables of known widths: each keeps the first and the last column, takes
// every other column exactly once and in order, and fits the budget.
TEST(roff_edition, a_table_too_wide_is_cut_into_groups_that_fit) {
  struct table_case {
    std::vector<std::size_t> widths;
    std::size_t budget;
    std::vector<std::vector<std::size_t>> groups;
  };
  // Worked for budget 42: the outer columns take 4 + 3 + 6 + 3 = 16 and each inner one 10 + 3 =
  // 13, so two inner columns make exactly 42, which still fits, and a third would make 55.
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
  std::vector<std::vector<rich_text>> wide(2);
  wide[0].push_back({text("Rule")});
  wide[1].push_back({text("1")});
  for (int i = 0; i < 30; ++i) {
    wide[0].push_back({code(std::string("finding_").append(std::to_string(i)))});
    wide[1].push_back(i == 29 ? rich_text{text("1 y")} : rich_text{});
  }
  wide[0].push_back({text("Conclusion")});
  wide[1].push_back({link({text("Key: a title")}, "#conclusion-Key")});
  const std::string left_out = edition({section("decision-table", "Decision table"), table(wide)});
  EXPECT_THAT(left_out, AllOf(HasSubstr("This table has 32 columns, more than a printed page "
                                        "holds across: it is left out"),
                              Not(HasSubstr("T{\n1 y\nT}")), Not(HasSubstr("finding_")),
                              Not(HasSubstr("Columns 2 to "))));
  const std::string fits = edition({section("findings", "Findings"),
                                    table({{{text("Finding")}, {text("Question")}},
                                           {{code("alpha")}, {text("Is alpha seen (y/n) ?")}}})});
  EXPECT_THAT(
      fits, AllOf(HasSubstr(".TS H\nallbox tab(@);\n"), HasSubstr("T{\nIs alpha seen (y/n) ?\nT}"),
                  HasSubstr(".TH\n"), Not(HasSubstr("left out"))));
}

// What must not stand alone at the foot of a page asks for the room of what follows it: a
// section's heading for its first subsection, a line ending in a colon for the screen or
// numbered list it introduces.
TEST(roff_edition, headings_and_captions_keep_the_room_of_what_follows) {
  std::vector<rich_text> items;
  for (int i = 1; i <= 10; ++i)
    items.push_back({code(std::string("f").append(std::to_string(i))), text(" "), strong("y"),
                     text(": Is it seen?")});
  const std::string roff =
      edition({section("conclusions", "Conclusions"), anchor("c"), sub({text("Key: title")}),
               para({text("Example, 10 questions:")}), list(items, true),
               para({text("The advisory as the screen shows it:")}),
               screen({"a line", "b line", "c line", "d line", "e line", "f line", "g line"})});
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
  const std::string roff = edition(
      {section("conclusions", "Conclusions"), sub({text("Key: a conclusion")}),
       para({text("Clinical notes: none.")}), section("clinical-notes", "Clinical notes"),
       anchor("note-a"), sub({text("Note 4: First "), code("key"), text(" point")}),
       para({text("Text.")}), list({{text("Should it?")}}), sub({text("Note 17: Second point")}),
       para({text("Text.")}), section("checks", "Checks"), sub({text("Not a note")})});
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
  EXPECT_THAT(edition({section("findings", "Findings"), para({text("No notes.")})}),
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
    const std::string roff = edition({section("findings", "Findings"), para({text("Text.")})},
                                     approved(c.state, c.report));
    const std::string page = page_of(roff, ".SH 1\nChanges since the approved content\n");
    ASSERT_FALSE(page.empty()) << c.report;
    for (const std::string& w : c.wanted)
      EXPECT_THAT(page, HasSubstr(w));
    EXPECT_LT(roff.find("Changes since the approved content"), roff.find("Sign-off"));
  }
}

}  // namespace

namespace {

// The clinical notes' own Markdown read into spans: each look found where it is written, the
// rest plain, and written back as it was.
TEST(roff_edition, the_notes_markdown_is_read_into_spans_and_written_back_as_it_was) {
  using kind = eyecare_consult_paths::span::kind;
  struct markdown_case {
    std::string line;
    std::vector<kind> kinds;
    std::string plain;
  };
  const markdown_case cases[] = {
      {"**At stake.** Death", {kind::strong, kind::text}, "At stake. Death"},
      {"*Head injury* (2023) and `Hutch`",
       {kind::emphasis, kind::text, kind::code},
       "Head injury (2023) and Hutch"},
      {"the [hazard log](safety/hazard-log.txt).",
       {kind::text, kind::link, kind::text},
       "the hazard log (safety/hazard-log.txt)."},
      {"[pupil.svg](pupil.svg) and [Urgent](#urgent)",
       {kind::link, kind::text, kind::link},
       "pupil.svg and Urgent"},
      {"2 * 3 is not * emphasis, nor a lone ` or [",
       {kind::text},
       "2 * 3 is not * emphasis, nor a lone ` or ["},
  };
  for (const markdown_case& c : cases) {
    block b = para(eyecare_consult_paths::spans_of_markdown(c.line));
    std::vector<kind> kinds;
    for (const eyecare_consult_paths::span& s : b.text)
      kinds.push_back(s.what);
    EXPECT_EQ(kinds, c.kinds) << c.line;
    EXPECT_EQ(eyecare_consult_paths::plain_of(b.text), c.plain);
    EXPECT_EQ(eyecare_consult_paths::markdown_lines(b), std::vector<std::string>{c.line});
  }
}

}  // namespace
