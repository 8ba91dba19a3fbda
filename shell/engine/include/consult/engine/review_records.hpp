// Records that a program's folder keeps for its reviewers only: the programs never show them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "consult/engine/records.hpp"

namespace consult {

// A point of the clinical notes (docs/clinical-notes.md) that concerns one conclusion: the
// note's anchor there, `<a id="note_id"></a>`.
struct review_note {
  std::string_view conclusion_key;
  std::string_view note_id;
};

// What a conclusion stands for, in a few plain words, for every place a reviewer reads the
// conclusion key: "Horner's syndrome, third-order neuron" beside "HornersIII".
struct conclusion_title {
  std::string_view conclusion_key;
  std::string_view title;
};

// What an answer to a finding's question says, in the clinician's words, for the review
// documents that tell a sequence of answers: "circumcorneal injection" for y, "no circumcorneal
// injection" for n. A test result says what the answer means ("pupil did not dilate to 1%
// Paredrine"), not that the question was answered.
struct finding_name {
  std::string_view finding_key;
  std::string_view yes;
  std::string_view no;
};

// A program's records for its reviewers, kept beside its tables in the profile so that the
// content fingerprint covers them: the owner signs the printed edition, which shows them. The
// shell never shows them.
struct review_records {
  std::span<const conclusion_title> titles;
  std::span<const review_note> notes;
  std::span<const finding_name> finding_names;
};

// Whether every question has exactly one name, with both its words, different and free of
// commas (the documents list answers with commas between), and every name is that of a
// question: for a static_assert beside each program's names.
constexpr bool names_every_finding(std::span<const question_row> questions,
                                   std::span<const finding_name> names) {
  for (const question_row& q : questions) {
    std::size_t rows = 0;
    for (const finding_name& n : names)
      rows += n.finding_key == q.finding_key;
    if (rows != 1)
      return false;
  }
  for (const finding_name& n : names) {
    bool asked = false;
    for (const question_row& q : questions)
      asked = asked || q.finding_key == n.finding_key;
    if (!asked || n.yes.empty() || n.no.empty() || n.yes == n.no ||
        n.yes.find(',') != std::string_view::npos || n.no.find(',') != std::string_view::npos)
      return false;
  }
  return true;
}

}  // namespace consult
