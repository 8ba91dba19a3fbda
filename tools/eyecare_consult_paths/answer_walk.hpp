// The one walk over every y/n answer sequence of a program that all of eyecare_consult_paths'
// outputs read, and the wording they share for questions and conclusions.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/review_records.hpp"
#include "consult/replay/answer_paths.hpp"

namespace eyecare_consult_paths {

// The answer paths as a tree: each inner node is a question, each edge an answer.
struct answer_node {
  std::string_view question;
  std::unique_ptr<answer_node> yes, no;
  const consult::consultation_record* leaf = nullptr;
};

// Every complete answer sequence of a program, walked once, as a list and as a tree, with the
// titles that say what each conclusion stands for, the words that say what each answer means
// and the clinical notes that concern each conclusion (none for tables that have none). Made from a
// profile wherever an output takes one, so that a single output can be asked for directly.
struct answer_walk {
  answer_walk(const consult::program_profile& p,  // NOLINT: a profile is read as its walk
              std::span<const consult::conclusion_title> conclusion_titles = {},
              std::span<const consult::finding_name> answer_names = {},
              std::span<const consult::review_note> review_notes = {});

  const consult::program_profile& profile;
  std::span<const consult::conclusion_title> titles;
  std::span<const consult::finding_name> finding_names;
  std::span<const consult::review_note> notes;
  std::vector<consult::consultation_record> paths;
  answer_node root;

  // The example sequence of each conclusion (consult::better_example), and of the apology.
  std::map<std::string_view, const consult::consultation_record*> examples;
  const consult::consultation_record* fallback_example = nullptr;

  // The title of a conclusion, or empty.
  std::string_view title_of(std::string_view conclusion) const;
  // What the answer `answer` ('y' or 'n') to `finding` says in words, or empty when the finding
  // has no name.
  std::string_view words_of(std::string_view finding, char answer) const;
};

// Screen texts are laid out for the screen (column padding, a line feed in a long prompt);
// reviewers read them better on one line with single blanks.
std::string tidy(std::string_view text);

// The question of a finding as the program puts it, tidied; empty when no row asks it.
std::string prompt_of(const consult::program_profile& p, std::string_view finding);

// The question without its "(y/n) ?" ending, as a short question: "Is the pupil miotic?".
std::string short_question(const consult::program_profile& p, std::string_view finding);

// The first line with text of a conclusion's advisory, and of the fallback apology.
std::string_view first_line(const consult::program_profile& p, std::string_view conclusion);
std::string_view apology_line(const consult::program_profile& p);

// "KEY (rule N): first line", with the title when there is one, or the apology's first line.
std::string conclusion_text(const consult::program_profile& p,
                            std::span<const consult::conclusion_title> titles,
                            const consult::consultation_record& r);
inline std::string conclusion_text(const answer_walk& w, const consult::consultation_record& r) {
  return conclusion_text(w.profile, w.titles, r);
}

// The title of a conclusion in `titles`, or empty.
std::string_view title_in(std::span<const consult::conclusion_title> titles,
                          std::string_view conclusion);

// The words of the answer `answer` to `finding` in `names`: its y words for 'y', its n words
// for any other answer; empty when no row names the finding.
std::string_view words_in(std::span<const consult::finding_name> names, std::string_view finding,
                          char answer);

// "alpha yes, beta no".
std::string sequence_text(const consult::consultation_record& r);

// `text` between double quotes. Not named quoted: for a string argument, lookup would also find
// std::quoted, and pick it where <iomanip> is seen.
std::string in_quotes(std::string_view text);

// "rule N \"KEY\"".
std::string rule_name(const consult::program_profile& p, std::size_t i);

}  // namespace eyecare_consult_paths
