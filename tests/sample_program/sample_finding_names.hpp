// What each answer to a sample_consult question says, for the review documents.
#pragma once

#include "consult/engine/review_records.hpp"
#include "sample_questions.hpp"

namespace sample_tables {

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
