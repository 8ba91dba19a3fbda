// What the reviewers of sample_consult read beside its tables, and the program never shows: the
// conclusion titles, the clinical-note links and the findings in words.
#pragma once

#include "consult/engine/review_records.hpp"
#include "sample_questions.hpp"

namespace sample_tables {

inline constexpr consult::conclusion_title sample_titles[] = {
    // conclusion key, title
    {"One", "the first sample conclusion"},
    {"Two", "the second sample conclusion"},
    {"Three", "the third sample conclusion"},
};

// One note, so that the review document's links are made for it as for any program.
inline constexpr consult::review_note sample_notes[] = {
    // conclusion key, anchor of the note in docs/clinical-notes.md
    {"One", "non-answers"},
};

inline constexpr consult::finding_name sample_finding_names[] = {
    // finding key, y, n
    {"first", "first sample finding", "no first sample finding"},
    {"second", "second sample finding", "no second sample finding"},
    {"third", "third sample finding", "no third sample finding"},
    {"fourth", "fourth sample finding", "no fourth sample finding"},
};

static_assert(consult::names_every_finding(sample_questions, sample_finding_names),
              "sample_finding_names: one row for each finding of sample_questions, and no other, "
              "each with its words for y and for n");

}  // namespace sample_tables

using sample_tables::sample_finding_names;
using sample_tables::sample_notes;
using sample_tables::sample_titles;
