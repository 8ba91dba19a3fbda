// --paths and --compare: every answer sequence as one line of text, and the change report
// between the saved sequences and tables and the tables as built.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "path_report.hpp"

namespace eyecare_consult_paths {

namespace {

// line_of writes this mark and read_paths splits lines at it, so changing it makes files saved
// earlier unreadable.
constexpr std::string_view arrow = " -> ";
// This text is saved in files and compared with what is read back, so it stands for the missing
// conclusion throughout the report and must not be the key of a real one.
constexpr std::string_view no_conclusion = "(no conclusion)";

saved_path saved_from(const consult::consultation_record& r) {
  saved_path s;
  // Question i is paired with key i. The record must be complete: an unfinished one holds a
  // question more than it has keys.
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    s.answers.emplace_back(std::string(r.questions[i]), r.keys[i]);
  s.conclusion = r.rule ? std::string(r.conclusion) : std::string(no_conclusion);
  return s;
}

std::string answers_text(const std::vector<std::pair<std::string, char>>& answers) {
  std::string text;
  for (const auto& [finding, answer] : answers)
    text += (text.empty() ? "" : ", ") + finding + ' ' + answer;
  return text;
}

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

std::string answers_text(const saved_path& s) {
  return answers_text(s.answers);
}

// The form read_paths takes apart again, for example "a y, b n -> c".
std::string line_of(const saved_path& s) {
  return answers_text(s) + std::string(arrow) + s.conclusion;
}

// The answers regardless of the order they were asked in: what the patient showed.
std::string combination_of(const saved_path& s) {
  std::vector<std::string> parts;
  for (const auto& [finding, answer] : s.answers)
    parts.push_back(finding + ' ' + answer);
  // Sorting makes the order of asking disappear: "b n, a y" and "a y, b n" both give "a y;b n;".
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (const std::string& part : parts)
    key += part + ';';
  return key;
}

// What the tables as built do with a saved sequence's answers: the question they put that the
// saved sequence never answered, or where they end when they ask only some of its questions.
std::string now_with(const answer_walk& w, const saved_path& s) {
  // The finding names are views into the saved sequence. If a finding stands in it twice, the
  // later answer holds.
  std::map<std::string_view, char> given;
  for (const auto& [finding, answer] : s.answers)
    given[finding] = answer;
  std::string keys;
  // Each round replays from the start with one more key, so the tables as built choose the next
  // question and the saved answers only reply to it. The loop ends when they reach an end or ask
  // something the sequence has no answer for.
  for (;;) {
    const consult::consultation_record r = consult::replay(w.profile, keys);
    if (r.complete)
      return "now ends in " + std::string(r.rule ? r.conclusion : no_conclusion) + " after only " +
             sequence_text(r);
    // In an unfinished record the last question is the one still waiting for its key.
    const auto found = given.find(r.questions.back());
    if (found == given.end())
      return "now asks " + std::string(r.questions.back()) + " as well";
    keys += found->second;
  }
}

// An answer sequence with its answers sorted by finding, for telling which sequences before and
// after can be the same patient's.
struct sorted_path {
  // Points into the vector given to sorted_paths, which must outlive this and must not grow
  // meanwhile.
  const saved_path* path;
  std::vector<std::pair<std::string, char>> sorted;
};

std::vector<sorted_path> sorted_paths(const std::vector<saved_path>& paths) {
  std::vector<sorted_path> out;
  for (const saved_path& p : paths) {
    // The copy is sorted and the sequence itself left alone, since the order of asking is still
    // needed to find questions that changed places.
    out.push_back({&p, p.answers});
    std::sort(out.back().sorted.begin(), out.back().sorted.end());
  }
  return out;
}

// Whether no finding is answered y in one and n in the other: then some patient gives both
// sequences' answers, and met the one before the change and meets the other now.
bool compatible(const sorted_path& a, const sorted_path& b) {
  // Both lists are walked side by side, which works only because they are sorted by finding. {a y,
  // b n} and {b n, c y} meet at b alone and agree, so they are compatible; with b y in the second
  // they are not. Two lists with no finding in common are compatible.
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

// The answers of both sequences together: the later one's in the order asked, then the rest.
std::vector<std::pair<std::string, char>> joined(const saved_path& before, const saved_path& now) {
  std::vector<std::pair<std::string, char>> answers = now.answers;
  // In a compatible pair a finding asked in both has the same answer, so comparing whole pairs is
  // enough to add it once: before "a y, b n" and now "b n, c y" give "b n, c y, a y".
  for (const auto& answer : before.answers)
    if (std::find(answers.begin(), answers.end(), answer) == answers.end())
      answers.push_back(answer);
  return answers;
}

std::string plural(std::size_t n, std::string_view what) {
  return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
}

// The sequences are held as sets of pointers because one sequence can be part of many pairs and
// must be counted once.
struct advice_move {
  std::vector<std::pair<std::string, char>> shared;  // the answers every sequence moved has
  std::set<const saved_path*> before, after;
};

// Everything the report will print, filled by compare_texts and compare_into. The voided list
// holds ready sentences about changes that touch every conclusion, while voided_conclusions holds
// single names that compare_paths puts in order later.
struct comparison {
  std::vector<std::string> wording, settings, rules, moves, order, voided, removed, added;
  std::set<std::string> voided_conclusions;
  // A conclusion found on one side only keeps 0 for the other, as new entries start from zero.
  std::map<std::string, std::pair<std::size_t, std::size_t>> counts;  // before, after
};

// The lines that differ between `before` and `after`, the lines both share at the start and the
// end left out.
void write_difference(std::vector<std::string>& out, const std::string& name,
                      const std::vector<std::string>& before,
                      const std::vector<std::string>& after) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head])
    ++head;
  std::size_t tail = 0;
  while (tail + head < before.size() && tail + head < after.size() &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::size_t last = std::max(before.size(), after.size()) - tail;
  out.push_back(name +
                (last - head > 1
                     ? ", lines " + std::to_string(head + 1) + " to " + std::to_string(last)
                     : ", line " + std::to_string(head + 1)) +
                ":");
  for (std::size_t i = head; i + tail < before.size(); ++i)
    out.push_back("  before: " + in_quotes(before[i]));
  // Start and end together cover the whole old text, so lines were only added.
  if (head + tail == before.size())
    out.push_back("  before: (no line)");
  for (std::size_t i = head; i + tail < after.size(); ++i)
    out.push_back("  after:  " + in_quotes(after[i]));
  if (head + tail == after.size())
    out.push_back("  after:  (no line)");
}

// The rules that moved: those outside a longest run of rules kept in the same order, each with
// its number before and now. A rule moved up shifts those it passes by one; they did not move.
void write_moved_rules(std::vector<std::string>& out, const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
  // kept[i][j] is the length of the longest run, gaps allowed, that the old rules from i on and
  // the new rules from j on have in common. The extra row and column of zeros stand for a list
  // used up, so the last rules need no special case.
  std::vector<std::vector<std::size_t>> kept(before.size() + 1,
                                             std::vector<std::size_t>(after.size() + 1, 0));
  // Filled from the end, because each cell reads the ones below it and to its right.
  for (std::size_t i = before.size(); i-- > 0;)
    for (std::size_t j = after.size(); j-- > 0;)
      kept[i][j] =
          before[i] == after[j] ? kept[i + 1][j + 1] + 1 : std::max(kept[i + 1][j], kept[i][j + 1]);
  std::vector<bool> old_kept(before.size()), new_kept(after.size());
  // Follows the table from the top and marks one longest run. For A, B, C turned into C, A, B it
  // passes over the new C, keeps A and B, and so reports only C, from rule 3 to rule 1.
  for (std::size_t i = 0, j = 0; i < before.size() && j < after.size();) {
    if (before[i] == after[j]) {
      old_kept[i++] = true;
      new_kept[j++] = true;
    } else if (kept[i + 1][j] >= kept[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  out.push_back("rule order:");
  // A name can occur more than once in the list. Marking the places taken matches each old rule to
  // a new place of its own.
  std::vector<bool> placed(after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (old_kept[i])
      continue;
    std::string now = "no longer a rule";
    for (std::size_t j = 0; j < after.size(); ++j)
      if (!new_kept[j] && !placed[j] && after[j] == before[i]) {
        placed[j] = true;
        now = "now rule " + std::to_string(j + 1);
        break;
      }
    out.push_back("  rule " + std::to_string(i + 1) + ' ' + in_quotes(before[i]) + ": " + now);
  }
  // The places neither kept nor claimed by an old rule belong to rules that were added.
  for (std::size_t j = 0; j < after.size(); ++j)
    if (!new_kept[j] && !placed[j])
      out.push_back("  rule " + std::to_string(j + 1) + ' ' + in_quotes(after[j]) + ": new");
}

// What a text or setting that every consultation shows belongs to ("the introduction"), or empty:
// a change there voids the sign-off of every conclusion.
std::string program_wide(std::string_view kind) {
  // Matched by its beginning, so that kinds with more words after it count as well.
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

void compare_texts(comparison& c, const saved_tables& before, const saved_tables& after,
                   const std::vector<saved_path>& old_paths, const answer_walk& w) {
  using item_key = std::pair<std::string, std::string>;
  // Kind and key together identify a text. The pointers here and in items lead into before and
  // after, which outlive this call.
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
  std::set<std::string> reasons;
  for (const saved_text* item : items) {
    const auto old = old_items.find({item->kind, item->key});
    const bool is_built = built.count({item->kind, item->key}) > 0;
    // A named empty list lets the two choices below be references, with no text copied. It stands
    // for the side an item is missing from.
    static const std::vector<std::string> none;
    const std::vector<std::string>& was = old == old_items.end() ? none : old->second->lines;
    const std::vector<std::string>& now = is_built ? item->lines : none;
    // An item with no lines on one side and missing on the other counts as unchanged.
    if (was == now)
      continue;
    const bool rule = item->kind == "rule" || item->kind == "rule order";
    std::vector<std::string>& list = rule                     ? c.rules
                                     : is_wording(item->kind) ? c.wording
                                                              : c.settings;
    // The order is told by moves, because a comparison line by line would show one rule moved to
    // the top as a change in each line it passed.
    if (item->kind == "rule order")
      write_moved_rules(list, was, now);
    else
      write_difference(list, item->kind + (item->key.empty() ? "" : " " + in_quotes(item->key)),
                       was, now);
    // The rest decides whose sign-off falls. A text that belongs to one conclusion voids that one
    // alone; the branches after it handle texts with a wider reach.
    if (const std::string conclusion = conclusion_of_item(*item); !conclusion.empty()) {
      c.voided_conclusions.insert(conclusion);
    } else if (item->kind == "question" || item->kind == "recorded key" ||
               item->kind == "finding name") {
      // A question touches the conclusions it leads to, so the sequences that ask it are searched
      // both as saved and as built. A finding asked on one side only is caught as well.
      for (const saved_path& p : old_paths)
        for (const auto& answer : p.answers)
          if (answer.first == item->key)
            c.voided_conclusions.insert(p.conclusion);
      for (const consult::consultation_record& r : w.paths)
        if (std::find(r.questions.begin(), r.questions.end(), item->key) != r.questions.end())
          c.voided_conclusions.insert(r.rule ? std::string(r.conclusion)
                                             : std::string(no_conclusion));
    } else if (item->kind == "apology") {
      c.voided_conclusions.insert(std::string(no_conclusion));
    } else if (item->kind == "rule order") {
      // Compared place by place, so this reaches further than the moves reported: A, B, C turned
      // into C, A, B differs in all three places and voids all three, though only C moved.
      for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i)
        if (i >= was.size() || i >= now.size() || was[i] != now[i]) {
          if (i < was.size())
            c.voided_conclusions.insert(was[i]);
          if (i < now.size())
            c.voided_conclusions.insert(now[i]);
        }
    } else if (const std::string what = program_wide(item->kind); !what.empty()) {
      // A set, so that several changed windows give a single line.
      reasons.insert(what);
    }
  }
  for (const std::string& what : reasons)
    c.voided.push_back("every conclusion and the answers without one: " + what + " changed");
}

void compare_into(comparison& c, const std::vector<saved_path>& before, const answer_walk& w) {
  // Filled completely before the sorted lists, the moves and the maps below take pointers into it;
  // growing it later would leave them dangling.
  std::vector<saved_path> now;
  for (const consult::consultation_record& r : w.paths)
    now.push_back(saved_from(r));

  // Every pair of sequences, before and now, that one patient can give: a move of advice where
  // the conclusions differ, questions in another order where both ask the same two.
  const std::vector<sorted_path> old_sorted = sorted_paths(before);
  const std::vector<sorted_path> new_sorted = sorted_paths(now);
  std::map<std::pair<std::string, std::string>, advice_move> moves;
  // Keyed by the two findings in the order they used to be asked, with the old sequences in which
  // that order turned round.
  std::map<std::pair<std::string, std::string>, std::set<const saved_path*>> flips;
  // Each old sequence is held against each new one, so the work grows with the product of both
  // counts.
  for (const sorted_path& o : old_sorted)
    for (const sorted_path& n : new_sorted) {
      if (!compatible(o, n))
        continue;
      const saved_path& was = *o.path;
      const saved_path& is = *n.path;
      if (was.conclusion != is.conclusion) {
        advice_move& m = moves[{was.conclusion, is.conclusion}];
        const auto answers = joined(was, is);
        // An empty set of old sequences marks the first pair, so this test must come before the
        // inserts below. The shared list would not do as the mark: it can become empty later and
        // must then stay empty.
        if (m.before.empty()) {
          m.shared = answers;
        } else {
          // Keeps only what this pair has too: "a y, b n" followed by "a y, c y" leaves "a y".
          std::erase_if(m.shared, [&](const auto& a) {
            return std::find(answers.begin(), answers.end(), a) == answers.end();
          });
        }
        m.before.insert(&was);
        m.after.insert(&is);
      }
      for (std::size_t i = 0; i < was.answers.size(); ++i)
        for (std::size_t j = i + 1; j < was.answers.size(); ++j) {
          const auto at = [&](const std::string& finding) {
            return std::find_if(is.answers.begin(), is.answers.end(),
                                [&](const auto& a) { return a.first == finding; });
          };
          const auto first = at(was.answers[i].first);
          const auto second = at(was.answers[j].first);
          // Only questions asked on both sides can change places. With a, b before and b, c, a
          // now, b is found at 0 and a at 2, so the pair has turned round. This voids both
          // conclusions even when they are the same.
          if (first != is.answers.end() && second != is.answers.end() && second < first) {
            flips[{was.answers[i].first, was.answers[j].first}].insert(&was);
            c.voided_conclusions.insert(was.conclusion);
            c.voided_conclusions.insert(is.conclusion);
          }
        }
    }
  // The map is sorted, so the moves come out by old conclusion and then by new one, whatever order
  // the pairs were met in.
  for (const auto& [conclusions, m] : moves) {
    c.moves.push_back((m.shared.empty() ? "(no answer in common)" : answers_text(m.shared)) + ": " +
                      conclusions.first + std::string(arrow) + conclusions.second + "; " +
                      plural(m.before.size(), "answer sequence") + " before, " +
                      std::to_string(m.after.size()) + " now");
    if (const std::string words = answers_in_words(w, m.shared); !words.empty())
      c.moves.push_back("  in words: " + words);
    c.voided_conclusions.insert(conclusions.first);
    c.voided_conclusions.insert(conclusions.second);
  }
  for (const auto& [findings, paths] : flips)
    c.order.push_back(findings.second + " now asked before " + findings.first + " (in " +
                      plural(paths.size(), "answer sequence") + " before)");

  std::map<std::string, const saved_path*> after;
  std::vector<std::string> walked;  // the combinations in the order of the walk
  for (const saved_path& s : now) {
    ++c.counts[s.conclusion].second;
    walked.push_back(combination_of(s));
    // Where a combination occurs twice, emplace keeps the first sequence.
    after.emplace(walked.back(), &s);
  }
  std::set<std::string> matched;
  for (const saved_path& old : before) {
    ++c.counts[old.conclusion].first;
    const std::string combination = combination_of(old);
    // A match means only that the same answers still make a whole sequence. If they now end
    // elsewhere, or were asked in another order, the pairs above have already told it.
    if (after.count(combination)) {
      matched.insert(combination);
      continue;
    }
    c.removed.push_back(line_of(old) + "; " + now_with(w, old));
    c.voided_conclusions.insert(old.conclusion);
  }
  // Going through walked rather than the map lists the additions in the order of the walk, not by
  // name.
  for (const std::string& combination : walked)
    if (!matched.count(combination)) {
      c.added.push_back(line_of(*after.at(combination)));
      c.voided_conclusions.insert(after.at(combination)->conclusion);
    }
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
  // Lines that continue an entry, such as "  before:" or "  in words:", open with a blank and are
  // not counted: a heading with two lines under it is one entry.
  const auto entries = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return !l.starts_with(' '); });
  out << title << ": " << (entries == 0 ? "none" : std::to_string(entries)) << '\n';
  for (const std::string& line : lines)
    out << "  " << line << '\n';
}

}  // namespace

void write_paths(std::ostream& out, const answer_walk& w) {
  // compare_files recognises the program by the start of this line, and read_paths skips it as a
  // comment, so its opening must keep this form.
  out << "# " << w.profile.program_name
      << ": every answer sequence, one per line: the findings in the order asked with their "
         "answers, then the conclusion.\n";
  for (const consult::consultation_record& r : w.paths)
    out << line_of(saved_from(r)) << '\n';
}

std::optional<std::vector<saved_path>> read_paths(std::istream& in, std::string& error) {
  std::vector<saved_path> paths;
  std::string line;
  // The number rises for skipped lines too, so that an error names the line as an editor shows it.
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#')
      continue;
    const std::size_t at = line.find(arrow);
    saved_path s;
    if (at != std::string::npos) {
      s.conclusion = line.substr(at + arrow.size());
      std::string_view rest = std::string_view(line).substr(0, at);
      // Takes one answer off the front in each round. From "a y, b n" the first part is "a y",
      // with its blank at 1; five characters go and "b n" is left, which ends the loop next time.
      while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(", "), rest.size());
        const std::string_view part = rest.substr(0, end);
        const std::size_t blank = part.rfind(' ');
        const std::string_view finding = part.substr(0, std::min(blank, part.size()));
        // A part must be a name without blanks or commas, one blank, and y or n. Leaving the loop
        // here keeps rest filled, which the check after it takes as a failure.
        if (blank == std::string_view::npos || blank == 0 || blank + 2 != part.size() ||
            (part.back() != 'y' && part.back() != 'n') ||
            finding.find_first_of(" ,") != std::string_view::npos)
          break;
        s.answers.emplace_back(std::string(finding), part.back());
        rest.remove_prefix(std::min(end + 2, rest.size()));
      }
      // A line with a conclusion but no answers in front of the arrow is refused as well.
      if (rest.empty() && !s.answers.empty() && !s.conclusion.empty()) {
        paths.push_back(std::move(s));
        continue;
      }
    }
    // Reached both by a line without an arrow and by one whose parts do not fit. One such line
    // gives up the whole file, as a partial list would show its missing sequences as added.
    error = "line " + std::to_string(number) +
            " is not \"finding y, finding n, ... -> conclusion\": " + line;
    return std::nullopt;
  }
  return paths;
}

bool compare_paths(std::ostream& out, const saved_tables& tables,
                   const std::vector<saved_path>& before, const answer_walk& w) {
  // The tables as built are put into the form the saved ones have, so that both sides can be
  // compared text by text.
  const saved_tables now = tables_of(w);
  comparison c;
  compare_texts(c, tables, now, before, w);
  compare_into(c, before, w);
  const bool print_changed = tables.fingerprint != now.fingerprint;
  out << "Fingerprint: " << tables.fingerprint
      << (print_changed ? std::string(arrow) + now.fingerprint : ", unchanged") << '\n';
  write_entries(out, "Wording changed", c.wording);
  write_entries(out, "Settings changed", c.settings);
  write_entries(out, "Rules changed", c.rules);
  write_entries(out, "Advice moved, by the answers its sequences share", c.moves);
  write_list(out, "Questions put in another order", c.order);
  // The conclusions in the order of the rules, the answers without one last.
  std::vector<std::string> voided = c.voided;
  // Several rules can lead to one conclusion; insert tells whether the name is new, so it is
  // listed at its first rule only.
  std::set<std::string> listed;
  for (const consult::rule& r : w.profile.rules)
    if (c.voided_conclusions.count(std::string(r.conclusion_key)) &&
        listed.insert(std::string(r.conclusion_key)).second)
      voided.emplace_back(r.conclusion_key);
  // What is left over has no rule now, so it has no place in their order and follows by name.
  for (const std::string& conclusion : c.voided_conclusions)
    if (conclusion != no_conclusion && listed.insert(conclusion).second)
      voided.push_back(conclusion + " (no longer in the tables)");
  if (c.voided_conclusions.count(std::string(no_conclusion)))
    voided.emplace_back(no_conclusion);
  write_list(out, "Sign-off voided", voided);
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
  // A fingerprint that differs is enough to count as changed, even when none of the lists has an
  // entry.
  return print_changed || counts_changed || !voided.empty() || !c.wording.empty() ||
         !c.settings.empty() || !c.rules.empty() || !c.moves.empty() || !c.order.empty() ||
         !c.removed.empty() || !c.added.empty();
}

std::string tables_file_beside(const std::string& paths_file) {
  const std::size_t slash = paths_file.rfind('/');
  // The last "paths" counts, and it must lie in the file's own name: "out/a-paths.txt" gives
  // "out/a-tables.txt", while "paths/a.txt" gives nothing. The 5 below is the length of "paths".
  const std::size_t at = paths_file.rfind("paths");
  if (at == std::string::npos || (slash != std::string::npos && at < slash))
    return {};
  return paths_file.substr(0, at) + "tables" + paths_file.substr(at + 5);
}

int compare_files(std::ostream& out, std::ostream& errors, const std::string& paths_file,
                  const answer_walk& w) {
  const std::string name(w.profile.program_name);
  // Both helpers return 2, so that a check can report and leave in one statement.
  const auto trouble = [&](const std::string& file, const std::string& why) {
    errors << "eyecare_consult_paths: " << file << ": " << why << '\n';
    return 2;
  };
  // Reads errno, so it has to be called right after the open that failed, before another call can
  // change it.
  const auto unreadable = [&](const std::string& file, std::string_view what) {
    errors << "eyecare_consult_paths: cannot read '" << file << "'" << what << ": "
           << std::strerror(errno) << '\n';
    return 2;
  };
  std::ifstream paths_in(paths_file);
  if (!paths_in)
    return unreadable(paths_file, "");
  std::string first;
  if (!std::getline(paths_in, first))
    return trouble(paths_file, "is empty, not a file written by --paths");
  // The colon belongs to the match, so that a program whose name merely begins with this one is
  // not accepted.
  const std::string header = "# " + name + ": ";
  if (!first.starts_with(header)) {
    // The other program's name lies between "# " and the colon, hence the start at 2 and the
    // length colon - 2. The test for "# " puts the colon at 2 or later, so the length cannot wrap.
    const std::size_t colon = first.find(": ");
    return trouble(paths_file, first.starts_with("# ") && colon != std::string::npos
                                   ? "is the answer-path file of " + first.substr(2, colon - 2) +
                                         ", not of " + name
                                   : "is not a file written by --paths for " + name);
  }
  // Reading a single line without a newline has already reached the end of the file; seekg clears
  // that state before it moves.
  paths_in.seekg(0);  // read again from the top, so that lines are numbered as in the file
  std::string error;
  const auto saved = read_paths(paths_in, error);
  if (!saved)
    return trouble(paths_file, error);
  // A file of comments alone reads without error, but comparing it would show each sequence of the
  // program as added.
  if (saved->empty())
    return trouble(paths_file, "holds no answer sequence");
  const std::string tables_file = tables_file_beside(paths_file);
  if (tables_file.empty())
    return trouble(paths_file,
                   "its name holds no \"paths\", so the tables saved beside it cannot be found");
  std::ifstream tables_in(tables_file);
  if (!tables_in)
    return unreadable(tables_file, ", the tables saved beside the answer sequences");
  const auto tables = read_tables(tables_in, error);
  if (!tables)
    return trouble(tables_file, error);
  // The tables carry their own program name and are checked separately, since the file was found
  // by its name alone.
  if (tables->program != name)
    return trouble(tables_file, "holds the tables of " + tables->program + ", not of " + name);
  return compare_paths(out, *tables, *saved, w) ? 1 : 0;
}

}  // namespace eyecare_consult_paths
