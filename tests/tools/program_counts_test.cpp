// The tool's reports on the three programs: counts that agree with the figures their own tests
// check, summaries with text, and diagrams that hold every answer path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "consult/replay/answer_paths.hpp"
#include "dot_check.hpp"
#include "path_report.hpp"
#include "pupil_profile.hpp"
#include "redeye_profile.hpp"
#include "vision_profile.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const consult::program_profile* const programs[] = {&pupil_profile, &vision_profile,
                                                    &redeye_profile};

std::string counts_of(const consult::program_profile& p) {
  std::ostringstream out;
  consult_paths::print_counts(out, p);
  return out.str();
}

TEST(program_counts, agree_with_the_programs_tests) {
  struct expected {
    const consult::program_profile* profile;
    std::size_t apologies, fewest, most;
  };
  const expected cases[] = {
      {&pupil_profile, 14, 2, 16},
      {&vision_profile, 1, 2, 10},
      {&redeye_profile, 221, 3, 21},
  };
  for (const expected& e : cases) {
    const std::size_t sequences = consult::all_answer_paths(*e.profile).size();
    EXPECT_EQ(counts_of(*e.profile),
              "Counts:\n"
              "  answer sequences: " +
                  std::to_string(sequences) + "\n" +
                  "  ending in the fallback apology: " + std::to_string(e.apologies) + "\n" +
                  "  fewest questions: " + std::to_string(e.fewest) + "\n" +
                  "  most questions: " + std::to_string(e.most) + "\n")
        << e.profile->program_name;
  }
  EXPECT_THAT(counts_of(redeye_profile), HasSubstr("answer sequences: 1007\n"));
}

TEST(program_counts, the_programs_tables_draw_no_warning_but_shared_first_lines) {
  for (const consult::program_profile* p : {&pupil_profile, &vision_profile, &redeye_profile}) {
    std::ostringstream out;
    consult_paths::print_warnings(out, *p);
    EXPECT_THAT(out.str(), HasSubstr("rules that can never hold: none\n")) << p->program_name;
    EXPECT_THAT(out.str(), HasSubstr("rules that never win: none\n")) << p->program_name;
    EXPECT_THAT(out.str(), HasSubstr("questions that no sequence asks: none\n")) << p->program_name;
  }
  // The two third-nerve palsy advisories open with the same heading on purpose.
  std::ostringstream pupil;
  consult_paths::print_warnings(pupil, pupil_profile);
  EXPECT_THAT(pupil.str(), HasSubstr("\"III_N_A\" (rule 11), \"III_N_D\" (rule 15)"));
}

TEST(program_reports, every_conclusion_has_a_summary) {
  for (const consult::program_profile* p : programs) {
    std::ostringstream out;
    consult_paths::print_tree(out, *p);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(line.back(), ' ') << p->program_name << ": " << line;
  }
}

TEST(program_reports, diagrams_hold_every_path_and_share_every_repeat) {
  for (const consult::program_profile* p : programs) {
    const auto paths = consult::all_answer_paths(*p);
    for (const auto form :
         {consult_paths::dot_form::decision_diagram, consult_paths::dot_form::full_tree}) {
      std::ostringstream out;
      consult_paths::write_dot(out, *p, form);
      const dot_check::dot_graph g = dot_check::parse(out.str());
      EXPECT_THAT(g.errors, IsEmpty()) << p->program_name;
      EXPECT_THAT(dot_check::paths_missing(g, paths), IsEmpty()) << p->program_name;
      if (form == consult_paths::dot_form::decision_diagram) {
        EXPECT_THAT(dot_check::repeated_nodes(g), IsEmpty()) << p->program_name;
      } else {
        EXPECT_EQ(g.nodes.size(), 2 * paths.size() - 1) << p->program_name;
      }
    }
  }
}

TEST(program_reports, diagrams_in_parts_hold_every_path_and_each_question_once) {
  for (const consult::program_profile* p : programs) {
    const consult_paths::answer_walk walk(*p);
    const std::size_t count = consult_paths::diagram_part_count(walk);
    std::vector<dot_check::dot_graph> parts;
    for (std::size_t part = 0; part < count; ++part) {
      std::ostringstream out;
      consult_paths::write_dot_part(out, walk, part, "x");
      parts.push_back(dot_check::parse(out.str()));
      std::size_t questions = 0;
      for (const auto& [name, n] : parts.back().nodes)
        questions += n.question && !n.link;
      EXPECT_LE(questions, 30u) << p->program_name << " part " << part + 1;
    }
    EXPECT_THAT(dot_check::parts_problems(parts, walk.paths), IsEmpty()) << p->program_name;
  }
}

}  // namespace
