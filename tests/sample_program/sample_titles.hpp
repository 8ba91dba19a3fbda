// What each conclusion of sample_consult stands for, for the review documents and diagrams.
#pragma once

#include "consult/engine/review_records.hpp"

namespace sample_tables {

inline constexpr consult::conclusion_title sample_titles[] = {
    // conclusion key, title
    {"One", "the first sample conclusion"},
    {"Two", "the second sample conclusion"},
    {"Three", "the third sample conclusion"},
};

}  // namespace sample_tables

using sample_tables::sample_titles;
