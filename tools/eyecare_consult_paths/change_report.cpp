// --compare: the change report between the saved sequences and tables and the tables as built.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "change_report.hpp"
#include "path_report.hpp"
#include "paths_file.hpp"
#include "saved_file.hpp"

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

std::string plural(std::size_t n, std::string_view what) {
  return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
}

// Each conclusion as the owner knows it: its key, its title and the first line of its advice,
// as the saved tables (before) or the tables as built (now) have them.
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

  static namings read(const saved_tables& t) {
    namings out;
    for (const saved_text& item : t.texts) {
      const bool advice = item.kind.starts_with("advisory page");
      if (item.kind == "conclusion title" && !item.lines.empty())
        out[item.key].title = item.lines.front();
      if (advice || item.kind == "apology") {
        std::string& opening = out[advice ? item.key : std::string(no_conclusion)].opening;
        for (const std::string& line : item.lines)
          if (opening.empty())
            opening = tidy(line);
      }
    }
    return out;
  }

  // Each part as `first` has it, else as `second` does: a conclusion whose advisory is gone
  // may keep its title.
  static std::string name(const std::string& key, const namings& first, const namings& second) {
    const auto part = [&](std::string naming::*field) {
      for (const namings* n : {&first, &second})
        if (const auto found = n->find(key); found != n->end() && !(found->second.*field).empty())
          return found->second.*field;
      return std::string();
    };
    const std::string title = part(&naming::title);
    const std::string opening = part(&naming::opening);
    std::string name = key;
    if (!title.empty())
      name += ' ' + in_quotes(title);
    if (!opening.empty())
      name += std::string(key == no_conclusion ? " (apology" : " (advice") + " opens " +
              in_quotes(opening) + ")";
    return name;
  }

  namings before_, now_;
};

// One move of advice: the sequences before that ended in one conclusion and the sequences now
// that end in another, where some patient gives the answers of both.
struct advice_move {
  std::vector<bool> before, after;  // by the sequences' places in their files
};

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

// The lines that differ between `before` and `after`, the lines both share at the start and the
// end left out; each line after the label that `label_before` or `label_after` gives its place.
void write_difference(std::vector<std::string>& out, const std::string& header,
                      const std::vector<std::string>& before, const std::vector<std::string>& after,
                      const std::function<std::string(std::size_t)>& label_before = {},
                      const std::function<std::string(std::size_t)>& label_after = {}) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head])
    ++head;
  std::size_t tail = 0;
  while (tail + head < before.size() && tail + head < after.size() &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::size_t last = std::max(before.size(), after.size()) - tail;
  out.push_back(header +
                (label_before ? ""
                 : last - head > 1
                     ? ", lines " + std::to_string(head + 1) + " to " + std::to_string(last)
                     : ", line " + std::to_string(head + 1)) +
                ":");
  for (std::size_t i = head; i + tail < before.size(); ++i)
    out.push_back("  before: " + (label_before ? label_before(i) + ": " : "") +
                  in_quotes(before[i]));
  if (head + tail == before.size())
    out.push_back("  before: (no line)");
  for (std::size_t i = head; i + tail < after.size(); ++i)
    out.push_back("  after:  " + (label_after ? label_after(i) + ": " : "") + in_quotes(after[i]));
  if (head + tail == after.size())
    out.push_back("  after:  (no line)");
}

// The number of the `nth` rule (from 0) of `conclusion` in a rule order, or 0.
std::size_t rule_number(const std::vector<std::string>& order, const std::string& conclusion,
                        std::size_t nth) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == conclusion && nth-- == 0)
      return i + 1;
  return 0;
}

std::string rule_named(std::size_t number, const std::string& conclusion) {
  return "rule " + std::to_string(number) + ' ' + in_quotes(conclusion);
}

// The rules that moved, each with its number before and now and the rules it passed; the rules
// added and those no longer there. The rules kept in place are a longest run of rules kept in
// the same order; where two runs are as long (a rule moved across its neighbour), the rule now
// tried earlier is the one that moved: a rule is moved up above another more often than the
// other down below it. Each rule that moved, came or went voids its conclusion's sign-off.
void write_moved_rules(comparison& c, const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
  std::vector<std::vector<std::size_t>> kept(before.size() + 1,
                                             std::vector<std::size_t>(after.size() + 1, 0));
  for (std::size_t i = before.size(); i-- > 0;)
    for (std::size_t j = after.size(); j-- > 0;)
      kept[i][j] =
          before[i] == after[j] ? kept[i + 1][j + 1] + 1 : std::max(kept[i + 1][j], kept[i][j + 1]);
  constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> now_at(before.size(), none);  // the kept rules' places now
  std::vector<bool> new_kept(after.size());
  for (std::size_t i = 0, j = 0; i < before.size() && j < after.size();) {
    if (before[i] == after[j]) {
      now_at[i] = j;
      new_kept[j] = true;
      ++i, ++j;
    } else if (kept[i + 1][j] > kept[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  std::vector<std::string>& out = c.rules;
  out.push_back("rule order:");
  std::vector<bool> placed(after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (now_at[i] != none)
      continue;
    std::size_t j = 0;
    while (j < after.size() && (new_kept[j] || placed[j] || after[j] != before[i]))
      ++j;
    if (j == after.size()) {
      out.push_back("  " + rule_named(i + 1, before[i]) + ": no longer a rule");
      c.void_sign_off(before[i], rule_named(i + 1, before[i]) + " no longer a rule");
      continue;
    }
    placed[j] = true;
    // The kept rules it passed: before it then and after it now, or the other way round.
    std::vector<std::string> passed;
    for (std::size_t k = 0; k < before.size(); ++k)
      if (now_at[k] != none && (k < i) != (now_at[k] < j))
        passed.push_back(rule_named(k + 1, before[k]));
    std::string past;
    for (std::size_t n = 0; n < passed.size() && n < 3; ++n)
      past += (n == 0 ? "" : ", ") + passed[n];
    if (passed.size() > 3)
      past += " and " + plural(passed.size() - 3, "other rule");
    const std::string moved = rule_named(i + 1, before[i]) + ": now rule " + std::to_string(j + 1);
    out.push_back("  " + moved +
                  (passed.empty()
                       ? ""
                       : std::string(j < i ? ", moved up above " : ", moved down below ") + past));
    c.void_sign_off(before[i], moved);
    c.void_sign_off(after[j], moved);
  }
  for (std::size_t j = 0; j < after.size(); ++j)
    if (!new_kept[j] && !placed[j]) {
      out.push_back("  " + rule_named(j + 1, after[j]) + ": new");
      c.void_sign_off(after[j], rule_named(j + 1, after[j]) + " new");
    }
}

// What a text or setting that every consultation shows belongs to ("the introduction"), or empty:
// a change there voids the sign-off of every conclusion.
std::string program_wide(std::string_view kind) {
  if (kind.starts_with("introduction"))
    return "the introduction";
  if (kind.starts_with("window"))
    return "the windows";
  if (kind.starts_with("another-consult"))
    return "the another-consult prompt";
  if (kind == "credits")
    return "the credits";
  return {};
}

// The findings a rule line of the tables file tests: "alpha y, beta not y".
std::set<std::string> findings_tested(const std::vector<std::string>& rule_lines) {
  std::set<std::string> findings;
  for (const std::string& line : rule_lines) {
    std::string_view rest = line;
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find(", "), rest.size());
      const std::string_view part = rest.substr(0, end);
      findings.emplace(part.substr(0, part.find(' ')));
      rest.remove_prefix(std::min(end + 2, rest.size()));
    }
  }
  return findings;
}

const std::vector<std::string>& lines_of_item(const saved_tables& t, std::string_view kind) {
  static const std::vector<std::string> none;
  for (const saved_text& item : t.texts)
    if (item.kind == kind)
      return item.lines;
  return none;
}

void compare_texts(comparison& c, const saved_tables& before, const saved_tables& after,
                   const std::vector<saved_path>& old_paths, const answer_walk& w) {
  using item_key = std::pair<std::string, std::string>;
  std::map<item_key, const saved_text*> old_items;
  for (const saved_text& t : before.texts)
    old_items[{t.kind, t.key}] = &t;
  std::vector<const saved_text*> items;  // as built, then those no longer there
  std::set<item_key> built;
  for (const saved_text& t : after.texts) {
    items.push_back(&t);
    built.insert({t.kind, t.key});
  }
  for (const saved_text& t : before.texts)
    if (!built.count({t.kind, t.key}))
      items.push_back(&t);
  const std::vector<std::string>& old_order = lines_of_item(before, "rule order");
  const std::vector<std::string>& new_order = lines_of_item(after, "rule order");
  std::set<std::string> program_wide_changes;
  for (const saved_text* item : items) {
    const auto old = old_items.find({item->kind, item->key});
    const bool is_built = built.count({item->kind, item->key}) > 0;
    static const std::vector<std::string> none;
    const std::vector<std::string>& was = old == old_items.end() ? none : old->second->lines;
    const std::vector<std::string>& now = is_built ? item->lines : none;
    if (was == now)
      continue;
    const std::string& key = item->key;
    const std::string whose = key.empty() ? "" : " " + in_quotes(key);
    if (item->kind == "rule order") {
      write_moved_rules(c, was, now);
      continue;
    }
    if (item->kind == "rule") {
      // One line for each rule of the conclusion, in the order tried: each named by its number.
      write_difference(
          c.rules, "rules of " + in_quotes(key), was, now,
          [&](std::size_t i) { return "rule " + std::to_string(rule_number(old_order, key, i)); },
          [&](std::size_t i) { return "rule " + std::to_string(rule_number(new_order, key, i)); });
      std::string numbers;
      for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i)
        if (i >= was.size() || i >= now.size() || was[i] != now[i]) {
          const std::size_t n = rule_number(i < now.size() ? new_order : old_order, key, i);
          numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        }
      c.void_sign_off(key, "the conditions of its rules changed (rule " + numbers + ")");
      continue;
    }
    std::vector<std::string>& list = is_wording(item->kind) ? c.wording : c.settings;
    write_difference(list, item->kind + whose, was, now);
    if (item->kind == "conclusion title") {
      c.void_sign_off(key, "its title changed");
    } else if (item->kind == "clinical note") {
      c.void_sign_off(key, "its links to the clinical notes changed");
    } else if (const std::string conclusion = conclusion_of_item(*item); !conclusion.empty()) {
      c.void_sign_off(conclusion, item->kind + " changed");
    } else if (item->kind == "question" || item->kind == "recorded key") {
      // The question is put, and its answer shown, on the way to each of these.
      const std::string reason = item->kind + whose + " changed";
      for (const saved_path& p : old_paths)
        for (const auto& answer : p.answers)
          if (answer.first == key)
            c.void_sign_off(p.conclusion, reason);
      for (const consult::consultation_record& r : w.paths)
        if (std::find(r.questions.begin(), r.questions.end(), key) != r.questions.end())
          c.void_sign_off(r.rule ? std::string(r.conclusion) : std::string(no_conclusion), reason);
    } else if (item->kind == "finding name") {
      // The words say what the rules that test the finding ask for; the section on answers
      // without a conclusion heads its dead ends with them.
      const std::string reason = "the words of finding" + whose + " changed";
      for (const saved_tables* t : {&before, &after})
        for (const saved_text& rules : t->texts)
          if (rules.kind == "rule" && findings_tested(rules.lines).count(key))
            c.void_sign_off(rules.key, reason);
      for (const saved_path& p : old_paths)
        if (p.conclusion == no_conclusion)
          for (const auto& answer : p.answers)
            if (answer.first == key)
              c.void_sign_off(p.conclusion, reason);
      for (const consult::consultation_record& r : w.paths)
        if (!r.rule && std::find(r.questions.begin(), r.questions.end(), key) != r.questions.end())
          c.void_sign_off(std::string(no_conclusion), reason);
    } else if (item->kind == "apology") {
      c.void_sign_off(std::string(no_conclusion), "the apology changed");
    } else if (const std::string what = program_wide(item->kind); !what.empty()) {
      program_wide_changes.insert(what);
    }
  }
  // Texts that every consultation shows: every conclusion, as before and as now, and the
  // answers without one.
  for (const std::string& what : program_wide_changes) {
    const std::string reason = what + " changed, which every consultation shows";
    for (const std::vector<std::string>* order : {&new_order, &old_order})
      for (const std::string& conclusion : *order)
        c.void_sign_off(conclusion, reason);
    c.void_sign_off(std::string(no_conclusion), reason);
  }
}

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

void write_list(std::ostream& out, std::string_view title, const std::vector<std::string>& items) {
  out << title << ": " << (items.empty() ? "none" : std::to_string(items.size())) << '\n';
  for (const std::string& item : items)
    out << "  " << item << '\n';
}

// A list whose entries run over several lines, each entry's first line not indented: counted by
// its entries.
void write_entries(std::ostream& out, std::string_view title,
                   const std::vector<std::string>& lines) {
  const auto entries = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return !l.starts_with(' '); });
  out << title << ": " << (entries == 0 ? "none" : std::to_string(entries)) << '\n';
  for (const std::string& line : lines)
    out << "  " << line << '\n';
}

}  // namespace

bool compare_paths(std::ostream& out, const saved_tables& tables,
                   const std::vector<saved_path>& before, const answer_walk& w) {
  const saved_tables now = tables_of(w);
  const conclusion_names names(tables, now);
  comparison c;
  compare_texts(c, tables, now, before, w);
  compare_into(c, before, w, names);
  const bool print_changed = tables.fingerprint != now.fingerprint;
  out << "Fingerprint: " << tables.fingerprint
      << (print_changed ? std::string(arrow) + now.fingerprint : ", unchanged") << '\n';
  write_entries(out, "Wording changed", c.wording);
  write_entries(out, "Settings changed", c.settings);
  write_entries(out, "Rules changed", c.rules);
  write_entries(out, "Advice moved, from the answer sequences before to the conclusions now",
                c.moves);
  write_list(out, "Questions put in another order", c.order);
  // The conclusions in the order of the rules, those no longer there after them, the answers
  // without one last; each named, then each reason on a line of its own.
  std::vector<std::string> voided;
  const auto write_voided = [&](const std::string& conclusion, std::string_view note) {
    const auto found = c.voided.find(conclusion);
    if (found == c.voided.end())
      return;
    voided.push_back(names.now(conclusion) + std::string(note));
    for (const std::string& reason : found->second)
      voided.push_back("  " + reason);
    c.voided.erase(found);
  };
  for (const consult::rule& r : w.profile.rules)
    write_voided(std::string(r.conclusion_key), "");
  for (const std::string& conclusion : lines_of_item(tables, "rule order"))
    write_voided(conclusion, " (no longer in the tables)");
  write_voided(std::string(no_conclusion), "");
  for (const auto& [conclusion, reasons] : std::map(c.voided))
    write_voided(conclusion, "");
  write_entries(out, "Sign-off voided", voided);
  write_list(out, "Answer sequences removed", c.removed);
  write_list(out, "Answer sequences added", c.added);
  bool counts_changed = false;
  out << "Answer sequences per conclusion (sequences of answers, not patients), before -> "
         "after:\n";
  for (const auto& [conclusion, count] : c.counts) {
    const bool changed = count.first != count.second;
    counts_changed |= changed;
    out << "  " << conclusion << ": " << count.first << arrow << count.second
        << (changed ? "  (changed)" : "") << '\n';
  }
  return print_changed || counts_changed || !voided.empty() || !c.wording.empty() ||
         !c.settings.empty() || !c.rules.empty() || !c.moves.empty() || !c.order.empty() ||
         !c.removed.empty() || !c.added.empty();
}

std::string tables_file_beside(const std::string& paths_file) {
  const std::size_t slash = paths_file.rfind('/');
  const std::size_t at = paths_file.rfind("paths");
  if (at == std::string::npos || (slash != std::string::npos && at < slash))
    return {};
  return paths_file.substr(0, at) + "tables" + paths_file.substr(at + 5);
}

int compare_files(std::ostream& out, std::ostream& errors, const std::string& paths_file,
                  const answer_walk& w) {
  const std::string name(w.profile.program_name);
  const auto trouble = [&](const std::string& file, const std::string& why) {
    errors << "eyecare_consult_paths: " << escaped(file) << ": " << why << '\n';
    return 2;
  };
  const auto unreadable = [&](const std::string& file, std::string_view what) {
    errors << "eyecare_consult_paths: cannot read '" << escaped(file) << "'" << what << ": "
           << std::strerror(errno) << '\n';
    return 2;
  };
  std::string why;
  bool system_error = false;
  const auto paths_text = read_saved(paths_file, "--paths", why, system_error);
  if (!paths_text)
    return system_error ? unreadable(paths_file, "") : trouble(paths_file, why);
  std::istringstream paths_in(*paths_text);
  std::string first;
  if (!std::getline(paths_in, first))
    return trouble(paths_file, "is empty, not a file written by --paths");
  const std::string header = "# " + name + ": ";
  if (!first.starts_with(header)) {
    const std::size_t colon = first.find(": ");
    return trouble(paths_file, first.starts_with("# ") && colon != std::string::npos
                                   ? "is the answer-path file of " +
                                         excerpt(first.substr(2, colon - 2)) + ", not of " + name
                                   : "is not a file written by --paths for " + name);
  }
  paths_in.seekg(0);  // read again from the top, so that lines are numbered as in the file
  std::string error;
  const auto saved = read_paths(paths_in, error);
  if (!saved)
    return trouble(paths_file, error);
  if (saved->empty())
    return trouble(paths_file, "holds no answer sequence");
  const std::string tables_file = tables_file_beside(paths_file);
  if (tables_file.empty())
    return trouble(paths_file,
                   "its name holds no \"paths\", so the tables saved beside it cannot be found");
  const auto tables_text = read_saved(tables_file, "--tables", why, system_error);
  if (!tables_text)
    return system_error ? unreadable(tables_file, ", the tables saved beside the answer sequences")
                        : trouble(tables_file, why);
  std::istringstream tables_in(*tables_text);
  const auto tables = read_tables(tables_in, error);
  if (!tables)
    return trouble(tables_file, error);
  if (tables->program != name)
    return trouble(tables_file,
                   "holds the tables of " + excerpt(tables->program) + ", not of " + name);
  return compare_paths(out, *tables, *saved, w) ? 1 : 0;
}

}  // namespace eyecare_consult_paths
