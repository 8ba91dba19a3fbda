// The points of the clinical notes that concern sample_consult's conclusions: one, so that the
// review document's links are made for it as for any program.
#pragma once

#include "consult/engine/review_records.hpp"

namespace sample_tables {

inline constexpr consult::review_note sample_notes[] = {
    // conclusion key, anchor of the note in docs/clinical-notes.md
    {"One", "non-answers"},
};

}  // namespace sample_tables

using sample_tables::sample_notes;
