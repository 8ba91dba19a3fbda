// What leads to a conclusion, in fewest words: its answer sequences grouped by the rule that
// holds, each group told by the answers that all its sequences share.
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "review_document.hpp"

namespace eyecare_consult_paths {

std::vector<answer_combination> combinations_to(const answer_walk& w, std::string_view conclusion) {
  // By rule: the answers shared so far, in the order the group's first sequence asks them.
  std::map<std::size_t, answer_combination> by_rule;
  for (const consult::consultation_record& r : w.paths) {
    if (!r.rule || r.conclusion != conclusion)
      continue;
    answer_combination& c = by_rule[*r.rule];
    c.rule = *r.rule;
    std::vector<std::pair<std::string_view, char>> answers;
    for (std::size_t i = 0; i < r.questions.size(); ++i)
      answers.emplace_back(r.questions[i], r.keys[i]);
    if (c.sequences++ == 0) {
      c.answers = std::move(answers);
      continue;
    }
    const std::set<std::pair<std::string_view, char>> these(answers.begin(), answers.end());
    std::erase_if(c.answers, [&](const auto& a) { return these.count(a) == 0; });
  }
  std::vector<answer_combination> out;
  for (auto& [rule, c] : by_rule)
    out.push_back(std::move(c));
  return out;
}

}  // namespace eyecare_consult_paths
