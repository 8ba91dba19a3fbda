// What the practitioner has answered in the current consultation.
#pragma once

#include <string_view>
#include <vector>

namespace consult {

struct test_access;

// A set of finding keys. Keys are views of the program's constant tables, so they stay valid
// for the whole run. A program has at most a few dozen findings, so a list suffices.
class fact_set {
 public:
  bool contains(std::string_view key) const;
  // Puts `key` at the front unless it is already there.
  void add(std::string_view key);
  void clear() { keys_.clear(); }
  bool empty() const { return keys_.empty(); }

 private:
  friend struct test_access;  // the keys in order, for tests; see consult/replay/test_access.hpp

  std::vector<std::string_view> keys_;
};

// The two fact sets of a consultation. A key is added only when it is in neither set.
struct finding_memory {
  fact_set xpositive;  // the findings answered y in this consultation: they hold
  fact_set xnegative;  // the findings answered n in this consultation: they do not hold

  bool empty() const { return xpositive.empty() && xnegative.empty(); }
};

}  // namespace consult
