// What the practitioner has answered in the current consultation.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace consult {

// A set of finding keys. Keys are views of the program's constant tables, so they stay valid
// for the whole run. A program has at most a few dozen findings, so a list suffices.
class fact_set {
 public:
  bool contains(std::string_view key) const;
  // Puts `key` at the front unless it is already there.
  void add(std::string_view key);
  void clear() { keys_.clear(); }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  const std::vector<std::string_view>& keys() const { return keys_; }

 private:
  std::vector<std::string_view> keys_;
};

// The two fact sets of a consultation. A key is added only when it is in neither set.
struct finding_memory {
  fact_set xpositive;  // answered yes
  fact_set xnegative;  // answered no

  bool empty() const { return xpositive.empty() && xnegative.empty(); }
};

}  // namespace consult
