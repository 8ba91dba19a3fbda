// Replaying consultations and walking every sequence of y and n answers of a program.
//
// Both run the program's real tables through the real search on a scripted device: the
// windows are opened as the program opens them and each consultation starts in a blank consult
// window, exactly as in the consultation loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/search_observer.hpp"
#include "consult/replay/scripted_device.hpp"

namespace consult {

struct consultation_record {
  std::string keys;                         // the keys given to the questions, in order
  std::vector<std::string_view> questions;  // finding keys of the questions put, in order
  std::optional<std::size_t> rule;          // position (from 0) of the rule that held
  std::string_view conclusion;              // its conclusion key; empty for the apology
  bool complete = false;                    // false when the keys ran out at a question
};

// Runs one consultation, answering its questions with `keys` in order and every page break
// with a blank. Keys left over are ignored. `watcher`, when given, sees every event of the
// consultation as it happens, its end included.
consultation_record replay(const program_profile& profile, std::string_view keys,
                           search_observer* watcher = nullptr);

// Visits every distinct sequence of y and n answers that makes a complete consultation, in
// order (y before n at each question). Returns how many there were.
std::size_t walk_answer_paths(const program_profile& profile,
                              const std::function<void(const consultation_record&)>& visit);

// Runs the whole program, introduction and another-consult prompt included, on a scripted
// device with `keys`, and returns the screen at every key read, up to the read that found no
// key left (when the keys give out before the program ends).
std::vector<scripted_device::snapshot> screens_at_reads(const program_profile& profile,
                                                        std::string_view keys);

// Every complete sequence, gathered.
std::vector<consultation_record> all_answer_paths(const program_profile& profile);

// Whether `a` makes a better example of its conclusion than `b`, the sequence a clinician would
// accept most readily: fewer questions; among the shortest, fewer y answers (each y is a sign
// the patient must show); then the first in n-before-y order.
bool better_example(const consultation_record& a, const consultation_record& b);

// The example sequence to each conclusion reached (the best by `better_example`), under its
// conclusion key, and the one to the fallback apology under the empty key.
std::map<std::string_view, consultation_record> shortest_answer_paths(
    const program_profile& profile);

}  // namespace consult
