// The review documents of the programs built in: their decision tables and advisory texts
// against the tables and the screens, and the reviewers' records kept beside each program
// (conclusion titles, clinical notes) against the tables and docs/clinical-notes.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "consult/programs.hpp"
#include "path_report.hpp"
#include "review_check.hpp"

#ifndef CONSULT_CLINICAL_NOTES
#error "CONSULT_CLINICAL_NOTES names docs/clinical-notes.md"
#endif

namespace {

std::string review_of(const consult_programs::program& p) {
  std::ostringstream out;
  eyecare_consult_paths::write_review(out, eyecare_consult_paths::answer_walk(*p.profile, p.titles),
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
