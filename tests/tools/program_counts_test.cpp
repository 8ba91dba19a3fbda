// The tool's reports on every program on the list: no warning but the intended one, summaries with
// text, and diagrams that hold every answer path. Each program's counts stand in its generated
// review document; path_report_test.cpp checks how they are counted, on a fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consult/programs.hpp"
#include "consult/replay/answer_paths.hpp"
#include "diagram.hpp"
#include "dot_check.hpp"
#include "paths_file.hpp"
#include "pupil_profile.hpp"
#include "saved_file.hpp"
#include "saved_tables.hpp"
#include "text_report.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every program on the list of programs.
const std::vector<const consult::program_profile*> programs = [] {
  std::vector<const consult::program_profile*> list;
  for (const consult_programs::program& p : consult_programs::all)
    list.push_back(p.profile);
  return list;
}();

// The number, from 1, by which the review tool names the first rule with `conclusion`.
std::string rule_number(std::span<const consult::rule> rules, std::string_view conclusion) {
  std::size_t i = 0;
  while (i < rules.size() && rules[i].conclusion_key != conclusion)
    ++i;
  return std::to_string(i + 1);
}

TEST(program_counts, the_programs_tables_draw_no_warning_but_shared_first_lines) {
  for (const consult::program_profile* p : programs) {
    std::ostringstream out;
    eyecare_consult_paths::print_warnings(out, *p);
    EXPECT_THAT(out.str(), HasSubstr("rules that can never hold: none\n")) << p->program_name;
    EXPECT_THAT(out.str(), HasSubstr("rules that never win: none\n")) << p->program_name;
    EXPECT_THAT(out.str(), HasSubstr("questions that no sequence asks: none\n")) << p->program_name;
  }
  // The two third-nerve palsy advisories open with the same heading on purpose.
  std::ostringstream pupil;
  eyecare_consult_paths::print_warnings(pupil, pupil_profile);
  EXPECT_THAT(pupil.str(),
              HasSubstr("\"III_N_A\" (rule " + rule_number(pupil_rules, "III_N_A") +
                        "), \"III_N_D\" (rule " + rule_number(pupil_rules, "III_N_D") + ")"));
}

TEST(program_reports, every_conclusion_has_a_summary) {
  for (const consult::program_profile* p : programs) {
    std::ostringstream out;
    eyecare_consult_paths::print_tree(out, *p);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(line.back(), ' ') << p->program_name << ": " << line;
  }
}

TEST(program_reports, diagrams_hold_every_path_and_share_every_repeat) {
  for (const consult::program_profile* p : programs) {
    const auto paths = consult::all_answer_paths(*p);
    for (const auto form : {eyecare_consult_paths::dot_form::decision_diagram,
                            eyecare_consult_paths::dot_form::full_tree}) {
      std::ostringstream out;
      eyecare_consult_paths::write_dot(out, *p, form);
      const dot_check::dot_graph g = dot_check::parse(out.str());
      EXPECT_THAT(g.errors, IsEmpty()) << p->program_name;
      EXPECT_THAT(dot_check::paths_missing(g, paths), IsEmpty()) << p->program_name;
      if (form == eyecare_consult_paths::dot_form::decision_diagram) {
        EXPECT_THAT(dot_check::repeated_nodes(g), IsEmpty()) << p->program_name;
      } else {
        EXPECT_EQ(g.nodes.size(), 2 * paths.size() - 1) << p->program_name;
      }
    }
  }
}

TEST(program_reports, diagrams_in_parts_hold_every_path_and_each_question_once) {
  for (const consult::program_profile* p : programs) {
    const eyecare_consult_paths::answer_walk walk(*p);
    const std::size_t count = eyecare_consult_paths::diagram_part_count(walk);
    std::vector<dot_check::dot_graph> parts;
    std::vector<std::string> titles;
    for (std::size_t part = 0; part < count; ++part) {
      std::ostringstream out;
      eyecare_consult_paths::write_dot_part(out, walk, part, "x");
      const std::string text = out.str();
      const std::size_t label = text.find("label=\"");
      titles.push_back(
          label == std::string::npos ? "" : text.substr(label, text.find('"', label + 7) - label));
      parts.push_back(dot_check::parse(text));
      std::size_t questions = 0;
      for (const auto& [name, n] : parts.back().nodes)
        questions += n.question && !n.link;
      EXPECT_LE(questions, 30u) << p->program_name << " part " << part + 1;
    }
    EXPECT_THAT(dot_check::parts_problems(parts, walk.paths), IsEmpty()) << p->program_name;
    // Every part names in its title the parts that link into it, and only those.
    for (std::size_t part = 0; part < count; ++part) {
      std::set<std::string> drawn_here;
      for (const auto& [name, n] : parts[part].nodes)
        if (n.question && !n.link)
          drawn_here.insert(name);
      std::vector<int> expected;
      for (std::size_t from = 0; from < count; ++from) {
        bool links_here = false;
        for (const auto& [name, n] : parts[from].nodes)
          links_here = links_here || (n.link && drawn_here.count(name) > 0);
        if (links_here)
          expected.push_back(static_cast<int>(from + 1));
      }
      // The part numbers after "reached from part", up to the key to the colours.
      std::vector<int> named;
      // The title's lines joined: a line may break inside a phrase.
      std::string title;
      for (std::size_t i = 0; i < titles[part].size(); ++i) {
        const bool line_break =
            titles[part][i] == '\\' && i + 1 < titles[part].size() && titles[part][i + 1] == 'n';
        title += line_break ? ' ' : titles[part][i];
        i += line_break;
      }
      const std::size_t at = title.find("reached from part");
      // Part numbers of more than one digit are read whole.
      for (std::size_t i = at == std::string::npos ? title.size() : at;
           i < title.size() && title[i] != '('; ++i)
        if (std::isdigit(static_cast<unsigned char>(title[i]))) {
          int number = 0;
          for (; i < title.size() && std::isdigit(static_cast<unsigned char>(title[i])); ++i)
            number = number * 10 + (title[i] - '0');
          named.push_back(number);
          --i;
        }
      EXPECT_TRUE(part == 0 || !expected.empty()) << p->program_name << " part " << part + 1;
      EXPECT_EQ(named, expected) << p->program_name << " part " << part + 1 << ": " << titles[part];
    }
  }
}

// What the tables file saves of each program reads back line for line, and holds every question
// and every advisory page exactly as the program holds them: a text that the file's form cannot
// carry (a tab, a line feed in an advisory) shows up here rather than in a change report.
TEST(program_counts, the_tables_file_holds_every_question_and_advisory_page) {
  for (const consult::program_profile* p : programs) {
    SCOPED_TRACE(std::string(p->program_name));
    std::ostringstream out;
    eyecare_consult_paths::write_tables(out, *p);
    std::istringstream in(out.str());
    std::string error;
    const auto saved = eyecare_consult_paths::read_tables(in, error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_EQ(saved->program, p->program_name);
    const auto lines_of = [&](std::string_view kind, std::string_view key) {
      for (const eyecare_consult_paths::saved_text& t : saved->texts)
        if (t.kind == kind && t.key == key)
          return t.lines;
      return std::vector<std::string>{};
    };
    for (const consult::question_row& q : p->questions) {
      std::string joined;
      for (const std::string& line : lines_of("question", q.finding_key))
        joined += (joined.empty() ? "" : "\n") + line;
      EXPECT_EQ(joined, q.prompt) << q.finding_key;
    }
    for (const consult::advisory& a : p->advisories)
      for (std::size_t i = 0; i < a.pages().size(); ++i)
        EXPECT_EQ(lines_of("advisory page " + std::to_string(i + 1), a.conclusion_key),
                  std::vector<std::string>(a.pages()[i].lines.begin(), a.pages()[i].lines.end()))
            << a.conclusion_key;
  }
}

// The bounds on what --compare reads stand far above what each program writes: sixteen times
// its largest file, its most lines and its longest line, so that a program that grows meets
// this test long before its own files are refused.
TEST(program_counts, the_saved_files_stay_far_within_what_compare_reads) {
  for (const consult_programs::program& p : consult_programs::all) {
    SCOPED_TRACE(std::string(p.name));
    const eyecare_consult_paths::answer_walk walk(*p.profile, p.titles, p.finding_names, p.notes);
    std::ostringstream paths, tables;
    eyecare_consult_paths::write_paths(paths, walk);
    eyecare_consult_paths::write_tables(tables, walk);
    for (const std::string& file : {paths.str(), tables.str()}) {
      std::size_t lines = 0, longest = 0;
      std::istringstream in(file);
      for (std::string line; std::getline(in, line); ++lines)
        longest = std::max(longest, line.size());
      EXPECT_LE(16 * file.size(), eyecare_consult_paths::max_saved_bytes);
      EXPECT_LE(16 * lines, eyecare_consult_paths::max_saved_lines);
      EXPECT_LE(16 * longest, eyecare_consult_paths::max_saved_line_bytes);
    }
  }
}

}  // namespace
