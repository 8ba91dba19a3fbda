// The fact sets of the finding memory.
#include "consult/engine/finding_memory.hpp"

#include <algorithm>

namespace consult {

bool fact_set::contains(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void fact_set::add(std::string_view key) {
  if (!contains(key))
    keys_.insert(keys_.begin(), key);
}

}  // namespace consult
