// Records that a program's folder keeps for its reviewers only: the programs never show them.
#pragma once

#include <string_view>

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

}  // namespace consult
