// A way to watch a consultation from outside: which questions were put and how rules fared.
#pragma once

#include <cstddef>
#include <cstdint>

#include "consult/engine/finding_memory.hpp"
#include "consult/engine/records.hpp"

namespace consult {

// Every member does nothing unless overridden. The search calls them in the order the events
// happen; an observer must not touch the console.
class search_observer {
 public:
  virtual ~search_observer() = default;
  // A question has been written and is about to wait for its key.
  virtual void question_put(const question_row&) {}
  // The key read for that question.
  virtual void question_answered(const question_row&, std::uint8_t /*key*/) {}
  // Rule `index` failed at its condition `condition_index`.
  virtual void rule_failed(std::size_t /*index*/, std::size_t /*condition_index*/) {}
  // Rule `index` holds; its advisory is about to be shown.
  virtual void rule_held(std::size_t /*index*/) {}
  // The consultation is over and its answers forgotten; `memory` is what is left of them.
  virtual void consultation_ended(const finding_memory& /*memory*/) {}
};

}  // namespace consult
