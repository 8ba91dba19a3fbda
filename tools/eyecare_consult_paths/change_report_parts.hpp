// What the parts of the change report share: the comparison each fills in, and the names it
// gives the conclusions. For change_report*.cpp alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_walk.hpp"
#include "paths_file.hpp"
#include "saved_tables.hpp"

namespace eyecare_consult_paths {

// "1 answer sequence", "2 answer sequences".
inline std::string plural(std::size_t n, std::string_view what) {
  return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
}

// Each conclusion as the owner knows it: its key, its title and the first line of its advice,
// as the saved tables (before) or the tables as built (now) have them
// (change_report_sign_offs.cpp).
class conclusion_names {
 public:
  conclusion_names(const saved_tables& before, const saved_tables& now)
      : before_(read(before)), now_(read(now)) {}

  // Named as the tables as built name it; one no longer there, as the saved tables did.
  std::string now(const std::string& key) const { return name(key, now_, before_); }
  std::string before(const std::string& key) const { return name(key, before_, now_); }

 private:
  struct naming {
    std::string title, opening;
  };
  using namings = std::map<std::string, naming>;

  static namings read(const saved_tables& t);

  // Each part as `first` has it, else as `second` does: a conclusion whose advisory is gone
  // may keep its title.
  static std::string name(const std::string& key, const namings& first, const namings& second);

  namings before_, now_;
};

// What changed, each list as the report writes it, filled in by the comparisons below.
struct comparison {
  std::vector<std::string> wording, settings, rules, moves, order, removed, added;
  // Each conclusion whose sign-off is voided, with every reason, in the order found.
  std::map<std::string, std::vector<std::string>> voided;
  std::map<std::string, std::pair<std::size_t, std::size_t>> counts;  // before, after

  void void_sign_off(const std::string& conclusion, const std::string& reason) {
    std::vector<std::string>& reasons = voided[conclusion];
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
      reasons.push_back(reason);
  }
};

// The texts, settings and rules that changed between the saved tables and the tables as built
// (change_report_tables.cpp): into the wording, settings and rules of `c`, each voiding the
// sign-offs it concerns, `old_paths` and `w` telling which conclusions a question leads to.
void compare_texts(comparison& c, const saved_tables& before, const saved_tables& after,
                   const std::vector<saved_path>& old_paths, const answer_walk& w);
// The answer sequences before against those now (change_report_advice.cpp): into the moves,
// the questions put in another order, the sequences removed and added and the counts of `c`,
// each voiding the sign-offs it concerns; `names` names the conclusions in the moves.
void compare_into(comparison& c, const std::vector<saved_path>& before, const answer_walk& w,
                  const conclusion_names& names);
// The conclusions whose sign-off `c` voids, taken out of it (change_report_sign_offs.cpp): in
// the order of the rules, those no longer there after them, the answers without one last; each
// named as `names` names it now, then each reason on a line of its own.
std::vector<std::string> voided_sign_offs(comparison& c, const conclusion_names& names,
                                          const saved_tables& tables, const answer_walk& w);

}  // namespace eyecare_consult_paths
