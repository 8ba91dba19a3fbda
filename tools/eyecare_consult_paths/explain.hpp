// --explain: one consultation replayed on the keys given, told question by question, with why
// each rule tried before its conclusion failed.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/review_records.hpp"

namespace eyecare_consult_paths {

// Replays one consultation on `keys` and tells each question with its answer, the conclusion,
// and for every rule tried before it the condition that failed and the answer that failed it.
// `keys` are read as the consultation record writes them (consult::read_record_keys): a
// character for itself, \xhh for a key by its code, \\ for a backslash. Returns false, with the
// reason on `errors` and nothing on `out`, when a backslash begins anything else, or the keys
// end before the consultation does or go on after it ends.
bool explain(std::ostream& out, std::ostream& errors, const consult::program_profile& profile,
             std::string_view keys, std::span<const consult::conclusion_title> titles = {});

}  // namespace eyecare_consult_paths
