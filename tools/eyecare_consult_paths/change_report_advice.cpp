// The change report's answer sequences: the advice that moved from the sequences before to the
// conclusions now, the questions put in another order, the sequences removed and added, their
// count per conclusion, and the sign-offs each of these voids.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "change_report_parts.hpp"

namespace eyecare_consult_paths {

namespace {

// The same answers in the clinician's words ("circumcorneal injection, no cells"), a finding
// with no name as its key and answer; empty for tables whose findings have no names.
std::string answers_in_words(const answer_walk& w,
                             const std::vector<std::pair<std::string, char>>& answers) {
  if (w.finding_names.empty())
    return {};
  std::string text;
  for (const auto& [finding, answer] : answers) {
    const std::string_view words = w.words_of(finding, answer);
    text +=
        (text.empty() ? "" : ", ") + (words.empty() ? finding + ' ' + answer : std::string(words));
  }
  return text;
}

// What the tables as built do with a saved sequence's answers: the question they put that the
// saved sequence never answered, or where they end when they ask only some of its questions.
// Read off the tree of the walk: as many steps as questions, however many sequences there are.
std::string now_with(const answer_walk& w, const saved_path& s) {
  std::map<std::string_view, char> given;
  for (const auto& [finding, answer] : s.answers)
    given[finding] = answer;
  for (const answer_node* at = &w.root;;) {
    if (at->leaf != nullptr) {
      const consult::consultation_record& r = *at->leaf;
      return "now ends in " + std::string(r.rule ? r.conclusion : no_conclusion) + " after only " +
             sequence_text(r);
    }
    const auto found = given.find(at->question);
    if (found == given.end())
      return "now asks " + std::string(at->question) + " as well";
    at = (found->second == 'y' ? at->yes : at->no).get();
  }
}

// An answer sequence with its answers sorted by finding, for telling which sequences before and
// after can be the same patient's.
struct sorted_path {
  const saved_path* path;
  std::vector<std::pair<std::string, char>> sorted;
};

std::vector<sorted_path> sorted_paths(const std::vector<saved_path>& paths) {
  std::vector<sorted_path> out;
  for (const saved_path& p : paths) {
    out.push_back({&p, p.answers});
    std::sort(out.back().sorted.begin(), out.back().sorted.end());
  }
  return out;
}

// Whether no finding is answered y in one and n in the other: then some patient gives both
// sequences' answers, and met the one before the change and meets the other now.
bool compatible(const sorted_path& a, const sorted_path& b) {
  auto i = a.sorted.begin();
  auto j = b.sorted.begin();
  while (i != a.sorted.end() && j != b.sorted.end()) {
    if (i->first < j->first) {
      ++i;
    } else if (j->first < i->first) {
      ++j;
    } else {
      if (i->second != j->second)
        return false;
      ++i, ++j;
    }
  }
  return true;
}

// One move of advice: the sequences before that ended in one conclusion and the sequences now
// that end in another, where some patient gives the answers of both.
struct advice_move {
  std::vector<bool> before, after;  // by the sequences' places in their files
};

// The answers that every one of `paths` marked in `which` gave, in the order the first asked
// them, leaving out those in `known`.
std::vector<std::pair<std::string, char>> shared_answers(
    const std::vector<saved_path>& paths, const std::vector<bool>& which,
    const std::vector<std::pair<std::string, char>>& known = {}) {
  std::vector<std::pair<std::string, char>> shared;
  bool first = true;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!which[i])
      continue;
    const auto& answers = paths[i].answers;
    if (first) {
      shared = answers;
      first = false;
    } else {
      std::erase_if(shared, [&](const auto& a) {
        return std::find(answers.begin(), answers.end(), a) == answers.end();
      });
    }
  }
  std::erase_if(shared, [&](const auto& a) {
    return std::find(known.begin(), known.end(), a) != known.end();
  });
  return shared;
}

}  // namespace

void compare_into(comparison& c, const std::vector<saved_path>& before, const answer_walk& w,
                  const conclusion_names& names) {
  std::vector<saved_path> now;
  for (const consult::consultation_record& r : w.paths)
    now.push_back(saved_from(r));

  // Every pair of sequences, before and now, that one patient can give: a move of advice where
  // the conclusions differ, questions in another order where both ask the same two. A sequence
  // whose answers the tables still take to the end is such a pair with that sequence alone.
  std::map<std::string, std::size_t> now_by_combination;
  for (std::size_t j = 0; j < now.size(); ++j)
    now_by_combination.emplace(combination_of(now[j]), j);
  const std::vector<sorted_path> old_sorted = sorted_paths(before);
  const std::vector<sorted_path> new_sorted = sorted_paths(now);
  std::map<std::pair<std::string, std::string>, advice_move> moves;
  std::map<std::pair<std::string, std::string>, std::size_t> flips;  // sequences before
  std::vector<std::pair<std::string, std::string>> flip_reasons;     // told after the moves
  std::vector<std::size_t> all_now(now.size());
  for (std::size_t j = 0; j < now.size(); ++j)
    all_now[j] = j;
  for (std::size_t i = 0; i < before.size(); ++i) {
    std::vector<std::size_t> matched;
    const auto same = now_by_combination.find(combination_of(before[i]));
    const std::vector<std::size_t>& partners =
        same == now_by_combination.end() ? all_now : (matched = {same->second});
    std::set<std::pair<std::string, std::string>> flipped;
    for (const std::size_t j : partners) {
      if (!compatible(old_sorted[i], new_sorted[j]))
        continue;
      const saved_path& was = before[i];
      const saved_path& is = now[j];
      if (was.conclusion != is.conclusion) {
        advice_move& m = moves[{was.conclusion, is.conclusion}];
        m.before.resize(before.size());
        m.after.resize(now.size());
        m.before[i] = true;
        m.after[j] = true;
      }
      for (std::size_t a = 0; a < was.answers.size(); ++a)
        for (std::size_t b = a + 1; b < was.answers.size(); ++b) {
          const auto at = [&](const std::string& finding) {
            return std::find_if(is.answers.begin(), is.answers.end(),
                                [&](const auto& x) { return x.first == finding; });
          };
          const auto first = at(was.answers[a].first);
          const auto second = at(was.answers[b].first);
          if (first != is.answers.end() && second != is.answers.end() && second < first) {
            const std::pair<std::string, std::string> pair{was.answers[a].first,
                                                           was.answers[b].first};
            if (flipped.insert(pair).second)
              ++flips[pair];
            const std::string reason = "questions put in another order: " + pair.second +
                                       " now asked before " + pair.first;
            flip_reasons.emplace_back(was.conclusion, reason);
            flip_reasons.emplace_back(is.conclusion, reason);
          }
        }
    }
  }

  // Moves from the same sequences before are one entry: the sequences told once, then each
  // conclusion they now reach, with the answers that take them there.
  struct move_group {
    std::string from;
    std::vector<bool> before;
    std::vector<std::pair<std::string, const advice_move*>> to;
  };
  std::vector<move_group> groups;
  for (const auto& entry : moves) {
    const auto& conclusions = entry.first;  // a lambda cannot take a structured binding in C++20
    const advice_move& m = entry.second;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const move_group& g) {
      return g.from == conclusions.first && g.before == m.before;
    });
    if (group == groups.end())
      group = groups.insert(groups.end(), {conclusions.first, m.before, {}});
    group->to.emplace_back(conclusions.second, &m);
  }
  const auto first_of = [](const std::vector<bool>& v) {
    return std::find(v.begin(), v.end(), true) - v.begin();
  };
  std::sort(groups.begin(), groups.end(), [&](const move_group& a, const move_group& b) {
    return first_of(a.before) < first_of(b.before);
  });
  for (move_group& g : groups) {
    std::sort(g.to.begin(), g.to.end(), [&](const auto& a, const auto& b) {
      return first_of(a.second->after) < first_of(b.second->after);
    });
    const std::size_t count =
        static_cast<std::size_t>(std::count(g.before.begin(), g.before.end(), true));
    const auto shared = shared_answers(before, g.before);
    c.moves.push_back("from " + names.before(g.from) + ", " + plural(count, "answer sequence") +
                      " before" + (count == 1 ? ":" : ", sharing:"));
    c.moves.push_back(
        "    " + (shared.empty() ? std::string("(no answer in common)") : answers_text(shared)));
    if (const std::string words = answers_in_words(w, shared); !words.empty())
      c.moves.push_back("    in words: " + words);
    for (const auto& [to, m] : g.to) {
      const auto more = shared_answers(now, m->after, shared);
      const std::size_t n =
          static_cast<std::size_t>(std::count(m->after.begin(), m->after.end(), true));
      c.moves.push_back("  now to " + names.now(to) + ", " + plural(n, "answer sequence") +
                        (more.empty() ? "" : ", with " + answers_text(more)));
      if (const std::string words = answers_in_words(w, more); !words.empty())
        c.moves.push_back("      in words: " + words);
    }
  }
  // Each conclusion's moves as one reason: "advice moved to A, B".
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> moved;
  for (const move_group& g : groups)
    for (const auto& [to, m] : g.to) {
      for (auto [list, other] :
           {std::pair{&moved[g.from].first, &to}, {&moved[to].second, &g.from}})
        if (std::find(list->begin(), list->end(), *other) == list->end())
          list->push_back(*other);
    }
  const auto joined = [](const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
      text += (text.empty() ? "" : ", ") + key;
    return text;
  };
  for (const auto& [conclusion, others] : moved) {
    if (!others.second.empty())
      c.void_sign_off(conclusion, "advice moved from " + joined(others.second));
    if (!others.first.empty())
      c.void_sign_off(conclusion, "advice moved to " + joined(others.first));
  }
  for (const auto& [conclusion, reason] : flip_reasons)
    c.void_sign_off(conclusion, reason);
  for (const auto& [findings, count] : flips)
    c.order.push_back(findings.second + " now asked before " + findings.first + " (in " +
                      plural(count, "answer sequence") + " before)");

  std::map<std::string, std::pair<std::size_t, std::size_t>> changed;  // removed, added
  std::map<std::string, const saved_path*> after;
  std::vector<std::string> walked;  // the combinations in the order of the walk
  for (const saved_path& s : now) {
    ++c.counts[s.conclusion].second;
    walked.push_back(combination_of(s));
    after.emplace(walked.back(), &s);
  }
  std::set<std::string> matched;
  for (const saved_path& old : before) {
    ++c.counts[old.conclusion].first;
    const std::string combination = combination_of(old);
    if (after.count(combination)) {
      matched.insert(combination);
      continue;
    }
    c.removed.push_back(line_of(old) + "; " + now_with(w, old));
    ++changed[old.conclusion].first;
  }
  for (const std::string& combination : walked)
    if (!matched.count(combination)) {
      c.added.push_back(line_of(*after.at(combination)));
      ++changed[after.at(combination)->conclusion].second;
    }
  for (const auto& [conclusion, count] : changed)
    c.void_sign_off(conclusion,
                    count.first == 0    ? plural(count.second, "answer sequence") + " added"
                    : count.second == 0 ? plural(count.first, "answer sequence") + " removed"
                                        : plural(count.first, "answer sequence") + " removed, " +
                                              std::to_string(count.second) + " added");
}

}  // namespace eyecare_consult_paths
