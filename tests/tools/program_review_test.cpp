// The review documents of the programs built in: their decision tables and advisory texts
// against the tables and the screens, and the reviewers' records kept beside each program
// (conclusion titles, clinical notes, finding names) against the tables and
// docs/clinical-notes.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

std::string review_of(const consult_programs::program& p) {
  std::ostringstream out;
  eyecare_consult_paths::write_review(
      out, eyecare_consult_paths::answer_walk(*p.profile, p.titles, p.finding_names),
      {p.name, "0", p.notes});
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
  std::ifstream in(CONSULT_CLINICAL_NOTES);
  ASSERT_TRUE(in) << CONSULT_CLINICAL_NOTES;
  std::stringstream text;
  text << in.rdbuf();
  const std::string notes = text.str();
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
