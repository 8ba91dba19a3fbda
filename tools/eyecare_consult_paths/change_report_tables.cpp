// The change report's wording, settings and rules: each text or setting that changed with its
// lines before and after, each rule by its number, the rules that moved, came or went, and the
// sign-offs each change voids.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "change_report_parts.hpp"

namespace eyecare_consult_paths {

namespace {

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

}  // namespace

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

}  // namespace eyecare_consult_paths
