// Replaying consultations and walking every sequence of y and n answers of a program.
//
// Both run the program's real tables through the real search on a scripted device: the
// windows are opened as the program opens them and each consultation starts in a blank consult
// window, exactly as in the consultation loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/search_observer.hpp"

namespace consult {

struct consultation_record {
  std::string keys;                         // the keys given to the questions, in order
  std::vector<std::string_view> questions;  // finding keys of the questions put, in order
  std::optional<std::size_t> rule;          // position (from 0) of the rule that held
  std::string_view conclusion;              // its conclusion key; empty for the apology
  bool complete = false;                    // false when the keys ran out at a question
};

// Runs one consultation, answering its questions with `keys` in order and every page break
// with a blank. Keys left over are ignored. `also`, when given, sees the consultation's events
// as they happen.
consultation_record replay(const program_profile& profile, std::string_view keys,
                           search_observer* also = nullptr);

// Visits every distinct sequence of y and n answers that makes a complete consultation, in
// order (y before n at each question). Returns how many there were.
std::size_t walk_answer_paths(const program_profile& profile,
                              const std::function<void(const consultation_record&)>& visit);

// Every complete sequence, gathered.
std::vector<consultation_record> all_answer_paths(const program_profile& profile);

}  // namespace consult
