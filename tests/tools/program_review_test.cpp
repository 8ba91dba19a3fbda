// The review documents of the programs built in: their decision tables and advisory texts
// against the tables and the screens, and the reviewers' records kept beside each program
// (conclusion titles, clinical notes, finding names) against the tables and
// docs/clinical-notes.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consult/programs.hpp"
#include "review_check.hpp"
#include "review_document.hpp"

#ifndef CONSULT_CLINICAL_NOTES
#error "CONSULT_CLINICAL_NOTES names docs/clinical-notes.md"
#endif

namespace {

// The text of the clinical notes as committed; empty when it cannot be read.
std::string clinical_notes_text() {
  std::ifstream in(CONSULT_CLINICAL_NOTES);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The clinical notes as committed, read once.
const std::vector<eyecare_consult_paths::clinical_note>& clinical_notes() {
  static const std::vector<eyecare_consult_paths::clinical_note> notes = [] {
    std::ifstream in(CONSULT_CLINICAL_NOTES);
    std::string error;
    auto read = eyecare_consult_paths::read_clinical_notes(in, error);
    EXPECT_TRUE(read) << CONSULT_CLINICAL_NOTES << ": " << error;
    return read.value_or(std::vector<eyecare_consult_paths::clinical_note>{});
  }();
  return notes;
}

std::string review_of(const consult_programs::program& p) {
  std::ostringstream out;
  eyecare_consult_paths::write_review(
      out, eyecare_consult_paths::answer_walk(*p.profile, p.titles, p.finding_names),
      {p.name, "0", p.notes, clinical_notes()});
  return out.str();
}

TEST(program_review, decision_table_and_advisories_as_the_programs_show_them) {
  for (const consult_programs::program& p : consult_programs::all) {
    SCOPED_TRACE(std::string(p.name));
    const auto doc = review_check::lines_of(review_of(p));
    review_check::expect_decision_table(doc, *p.profile);
    EXPECT_EQ(review_check::expect_advisories_as_run(doc, *p.profile),
              p.profile->advisories.size());
  }
}

// Each rule on its own: headed by its number and conclusion, with the first line of its advice,
// then its tests in the order made, each the finding in words with the answer it needs. A test
// out of order, a y for a "not y", or a finding's words swapped shows here.
TEST(program_review, each_rule_is_told_in_words_with_its_tests_in_order) {
  for (const consult_programs::program& p : consult_programs::all) {
    SCOPED_TRACE(std::string(p.name));
    const auto doc = review_check::lines_of(review_of(p));
    for (std::size_t i = 0; i < p.profile->rules.size(); ++i) {
      const consult::rule& r = p.profile->rules[i];
      const std::string heading =
          "### Rule " + std::to_string(i + 1) + ": " + std::string(r.conclusion_key) + ": " +
          std::string(eyecare_consult_paths::title_in(p.titles, r.conclusion_key));
      const auto lines = review_check::section(doc, heading);
      ASSERT_FALSE(lines.empty()) << heading;
      std::vector<std::string> wanted, told;
      std::size_t order = 0;
      for (const consult::condition& c : r.conditions()) {
        std::string yes;
        for (const consult::finding_name& n : p.finding_names)
          if (n.finding_key == c.finding_key)
            yes = n.yes;
        wanted.push_back(std::to_string(++order) + ". " + yes + ": **" +
                         (c.wanted == consult::polarity::present ? "y" : "not y") + "** (`" +
                         std::string(c.finding_key) + "`)");
      }
      for (const std::string& line : lines)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
          told.push_back(line);
      EXPECT_EQ(told, wanted) << heading;
      EXPECT_THAT(lines,
                  testing::Contains(testing::StartsWith(
                      "Advice: \"" + eyecare_consult_paths::tidy(eyecare_consult_paths::first_line(
                                         *p.profile, r.conclusion_key)))))
          << heading;
    }
  }
}

// What leads to a conclusion, for two reached by many sequences: the counts and the shared
// answers here were read off the answer-path file, apart from the document's own grouping.
TEST(program_review, what_leads_to_a_conclusion_is_the_answers_its_sequences_share) {
  struct leads_case {
    std::string_view program, conclusion;
    std::string line;
  };
  const leads_case cases[] = {
      {"redeye", "Morax",
       "- Rule 24, 216 answer sequences: pupil of normal size, no anterior chamber cells or "
       "flare, no mucopurulent discharge, no itching, no subepithelial infiltrates, redness at "
       "the outer canthus (`pupil_normal` y, `cells` n, `disch_mp` n, `itch` n, `subepi` n, "
       "`angular` y)"},
      {"redeye", "Episcleritis",
       "- Rule 23, 108 answer sequences: pupil of normal size, no anterior chamber cells or "
       "flare, no mucopurulent discharge, no itching, no subepithelial infiltrates, localized "
       "injection, pain with the red eye (`pupil_normal` y, `cells` n, `disch_mp` n, `itch` n, "
       "`subepi` n, `inj_local` y, `pain` y)"},
  };
  for (const leads_case& c : cases) {
    const consult_programs::program* p = consult_programs::find(c.program);
    if (p == nullptr)
      continue;  // a build with fewer programs
    const auto doc = review_check::lines_of(review_of(*p));
    const auto lines = review_check::section(
        doc, "### " + std::string(c.conclusion) + ": " +
                 std::string(eyecare_consult_paths::title_in(p->titles, c.conclusion)));
    EXPECT_THAT(lines, testing::Contains(c.line)) << c.conclusion;
  }
}

// Every dead end shows the apology screen of its own example: the screen lists the answers
// given, so one dead end's screen under another's heading is a wrong page.
TEST(program_review, each_dead_end_shows_the_apology_of_its_own_example) {
  for (const consult_programs::program& p : consult_programs::all) {
    SCOPED_TRACE(std::string(p.name));
    const auto doc = review_check::lines_of(review_of(p));
    EXPECT_GT(review_check::expect_apologies_as_run(doc, *p.profile), 0u);
  }
}

TEST(program_review, every_conclusion_has_one_title_and_every_title_a_conclusion) {
  for (const consult_programs::program& p : consult_programs::all) {
    std::multiset<std::string_view> titled;
    for (const consult::conclusion_title& t : p.titles) {
      titled.insert(t.conclusion_key);
      EXPECT_FALSE(t.title.empty()) << p.name << ": " << t.conclusion_key;
    }
    std::multiset<std::string_view> concluded;
    for (const consult::advisory& a : p.profile->advisories)
      concluded.insert(a.conclusion_key);
    EXPECT_EQ(titled, concluded) << p.name;
  }
}

// Dead ends of the fallback as the clinical owner reads them, the words written out by hand
// from the prompts: a name swapped between two findings, or between y and n, shows here.
TEST(program_review, dead_ends_are_headed_by_the_findings_in_words) {
  struct dead_end_case {
    std::string_view program;
    std::string heading, keys;
  };
  const dead_end_case cases[] = {
      {"redeye",
       "### circumcorneal injection, intraocular pressure not elevated, pupil not miotic, pupil "
       "not of normal size: no conclusion",
       "By finding key: `inj_circum` y, `iop_elev` n, `pupil_miotic` n, `pupil_normal` n."},
      {"redeye",
       "### watery or serous discharge, corneal sensation not reduced, no diffuse superficial "
       "punctate staining, redness not mainly at the superior limbus, no subepithelial "
       "infiltrates, injection not localized, no redness at the outer canthus: no conclusion",
       "By finding key: `disch_water` y, `hypoesth` n, `spk` n, `suplimbus` n, `subepi` n, "
       "`inj_local` n, `angular` n."},
      {"pupil",
       "### suspected pupil of normal size, no afferent pupil, pupil not mid-dilated, not both "
       "pupils affected: no conclusion",
       "By finding key: `normal_size` y, `afferent` n, `mid_dilated` n, `bilateral` n."},
      {"pupil",
       "### pupil fixed to light and accommodation, intraocular pressure not unusually high, not "
       "both pupils affected: no conclusion",
       "By finding key: `pupil_fixed` y, `iop_up` n, `bilateral` n."},
      {"vision", "### vision loss not unilateral, vision loss not bilateral: no conclusion",
       "By finding key: `lateral_unilateral` n, `lateral_bilateral` n."},
  };
  for (const dead_end_case& c : cases) {
    const consult_programs::program* p = consult_programs::find(c.program);
    if (p == nullptr)
      continue;  // a build with fewer programs
    const auto doc = review_check::lines_of(review_of(*p));
    const auto lines = review_check::section(doc, c.heading);
    ASSERT_FALSE(lines.empty()) << c.program << ": no section " << c.heading;
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr(c.keys))) << c.heading;
  }
}

// Each conclusion cites its notes by the number and title the clinical notes give them now, and
// the document prints each of those notes with its questions for the owner. Numbers, titles and
// questions are read here from the file by pattern, apart from the document's own reader.
TEST(program_review, notes_are_cited_by_number_and_title_and_printed_with_their_questions) {
  const std::string notes = clinical_notes_text();
  ASSERT_FALSE(notes.empty()) << CONSULT_CLINICAL_NOTES;
  for (const consult_programs::program& p : consult_programs::all) {
    SCOPED_TRACE(std::string(p.name));
    const auto doc = review_check::lines_of(review_of(p));
    for (const consult::review_note& n : p.notes) {
      const std::regex heading("<a id=\"" + std::string(n.note_id) +
                               "\"></a>\n\n### ([0-9]+)\\. ([^\n]+)\n");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(notes, m, heading)) << n.note_id;
      const std::string citation = "note " + m[1].str() + ": " + m[2].str();
      const auto conclusion = review_check::section(
          doc, "### " + std::string(n.conclusion_key) + ": " +
                   std::string(eyecare_consult_paths::title_in(p.titles, n.conclusion_key)));
      EXPECT_THAT(conclusion, testing::Contains(testing::HasSubstr("[" + citation + "](#note-" +
                                                                   std::string(n.note_id) + ")")))
          << n.conclusion_key;
      const auto printed = review_check::section(doc, "### Note " + m[1].str() + ": " + m[2].str());
      ASSERT_FALSE(printed.empty()) << citation << " is not printed";
      // The owner's questions: the list items that end the note, each opening with "Should".
      const std::size_t from = static_cast<std::size_t>(m.position(0) + m.length(0));
      const std::size_t to = notes.find("<a id=", from);
      std::istringstream lines(notes.substr(from, to == std::string::npos ? to : to - from));
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("- Should", 0) == 0) {
          EXPECT_THAT(printed, testing::Contains(testing::StartsWith(line))) << citation;
        }
      }
    }
  }
}

// The build-time check of the finding names: every question named once, with two different
// words free of commas, and no name for a finding that is not asked.
TEST(program_review, the_check_of_finding_names_finds_each_fault) {
  constexpr consult::question_row questions[] = {{"alpha", " Alpha (y/n) ?"},
                                                 {"beta", " Beta (y/n) ?"}};
  struct names_case {
    const char* what;
    std::vector<consult::finding_name> names;
    bool sound;
  };
  const names_case cases[] = {
      {"each question once", {{"alpha", "alpha", "no alpha"}, {"beta", "beta", "no beta"}}, true},
      {"a question unnamed", {{"alpha", "alpha", "no alpha"}}, false},
      {"a name of no question",
       {{"alpha", "alpha", "no alpha"}, {"beta", "beta", "no beta"}, {"gamma", "g", "no g"}},
       false},
      {"a question named twice",
       {{"alpha", "alpha", "no alpha"}, {"beta", "beta", "no beta"}, {"beta", "b", "no b"}},
       false},
      {"no words for n", {{"alpha", "alpha", ""}, {"beta", "beta", "no beta"}}, false},
      {"the same words for y and n",
       {{"alpha", "alpha", "alpha"}, {"beta", "beta", "no beta"}},
       false},
      {"a comma in the words",
       {{"alpha", "alpha, left", "no alpha"}, {"beta", "beta", "no beta"}},
       false},
  };
  for (const names_case& c : cases)
    EXPECT_EQ(consult::names_every_finding(questions, c.names), c.sound) << c.what;
}

// Each note a program names is an anchor of the clinical notes and concerns a conclusion of that
// program; each anchor there is named by some program.
TEST(program_review, notes_and_the_clinical_notes_anchors_match) {
  const std::string notes = clinical_notes_text();
  ASSERT_FALSE(notes.empty()) << CONSULT_CLINICAL_NOTES;
  static const std::regex anchor(R"re(<a id="([^"]+)"></a>)re");
  std::set<std::string> anchors;
  for (auto m = std::sregex_iterator(notes.begin(), notes.end(), anchor);
       m != std::sregex_iterator(); ++m)
    EXPECT_TRUE(anchors.insert((*m)[1]).second) << "anchor twice: " << (*m)[1];
  ASSERT_FALSE(anchors.empty());
  std::set<std::string> named;
  for (const consult_programs::program& p : consult_programs::all)
    for (const consult::review_note& n : p.notes) {
      named.insert(std::string(n.note_id));
      EXPECT_TRUE(anchors.count(std::string(n.note_id))) << p.name << ": " << n.note_id;
      EXPECT_NE(consult::find_advisory(p.profile->advisories, n.conclusion_key), nullptr)
          << p.name << ": " << n.conclusion_key;
    }
  EXPECT_EQ(named, anchors);
}

}  // namespace
