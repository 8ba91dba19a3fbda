// The findings that sample_consult can ask about, with the prompt put for each.
#pragma once

#include "consult/engine/records.hpp"

namespace sample_tables {

inline constexpr consult::question_row sample_questions[] = {
    // finding key, prompt
    {"first", " Is the first sample finding present (y/n) ?"},
    {"second", " Is the second sample finding present (y/n) ?"},
    {"third", " Is the third sample finding present (y/n) ?"},
    {"fourth", " Is the fourth sample finding present (y/n) ?"},
};

}  // namespace sample_tables

using sample_tables::sample_questions;
