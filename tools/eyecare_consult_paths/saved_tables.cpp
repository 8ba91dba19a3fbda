// --tables: what a program's tables say, every text and setting, saved beside its answer-path
// file so that --compare can name each wording that changed, not only the advice.
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consult/engine/content_fingerprint.hpp"
#include "consult/engine/window_layout.hpp"
#include "saved_file.hpp"
#include "saved_tables.hpp"

namespace eyecare_consult_paths {

namespace {

// Gathers the saved texts in the order of the add calls, which becomes the order of the lines in
// the file write_tables writes.
class table_items {
 public:
  void add(std::string kind, std::string key, std::vector<std::string> lines) {
    items_.push_back({std::move(kind), std::move(key), std::move(lines)});
  }
  // Copies the block's lines into strings of its own. An empty block makes an item with no lines:
  // write_tables writes nothing for it, so read_tables will not bring it back.
  void add(std::string kind, std::string key, consult::text_block lines) {
    add(std::move(kind), std::move(key), std::vector<std::string>(lines.begin(), lines.end()));
  }
  // Unlike an empty block, an empty `line` still makes one saved line, with nothing after its
  // second tab.
  void add_line(std::string kind, std::string key, std::string_view line) {
    add(std::move(kind), std::move(key), std::vector<std::string>{std::string(line)});
  }
  // Moves the texts out, so it comes last, when nothing more is to be added.
  std::vector<saved_text> take() { return std::move(items_); }

 private:
  std::vector<saved_text> items_;
};

std::string yes_no(bool b) {
  return b ? "yes" : "no";
}

// A prompt may hold a line feed that starts a new line on the screen: one saved line each.
std::vector<std::string> screen_lines(std::string_view text) {
  // There is one line more than there are line feeds: "a", line feed, "b" gives "a" and "b"; a
  // line feed at the end gives an empty last line, and empty text gives one empty line.
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return lines;
    text.remove_prefix(end + 1);
  }
}

// One rule on one line, its conditions in their own order: "k1 y, k2 not y" for k1 wanted present
// and k2 wanted absent. A rule without conditions gives empty text.
std::string conditions_text(const consult::rule& r) {
  std::string text;
  for (const consult::condition& c : r.conditions())
    text += (text.empty() ? "" : ", ") + std::string(c.finding_key) +
            (c.wanted == consult::polarity::present ? " y" : " not y");
  return text;
}

std::string break_name(consult::prompt_break b) {
  switch (b) {
    case consult::prompt_break::before_key:
      return "before the key";
    case consult::prompt_break::after_key:
      return "after the key";
    case consult::prompt_break::none:
      break;
  }
  // Reached by `none` and by a value outside the enumerators, so the setting still gets a line.
  return "none";
}

}  // namespace

// Whole names are compared first, so that "introduction setting" does not pass as "introduction".
// Only the two kinds that carry a page number, as in "advisory page 2", go by their beginning. A
// kind renamed in tables_of must be renamed here too.
bool is_wording(std::string_view kind) {
  for (std::string_view k :
       {"window title", "introduction", "introduction prompt", "credits", "apology",
        "another-consult prompt", "question", "conclusion title", "finding name", "clinical note"})
    if (kind == k)
      return true;
  return kind.starts_with("advisory page") || kind.starts_with("break prompt");
}

// Goes by the beginning of the kind, for the page numbers. "rule order" begins like "rule" but
// lists the conclusions of all the rules, so it must be kept out.
std::string conclusion_of_item(const saved_text& t) {
  for (std::string_view k :
       {"advisory page", "break prompt", "conclusion title", "rule", "clinical note"})
    if (t.kind.starts_with(k) && t.kind != "rule order")
      return t.key;
  return {};
}

// Takes the first item of the kind whatever its key, so it suits kinds saved once, such as "rule
// order". The reference points into `t`, or to the shared empty list, so `t` must outlive its use.
const std::vector<std::string>& lines_of_item(const saved_tables& t, std::string_view kind) {
  static const std::vector<std::string> none;
  for (const saved_text& item : t.texts)
    if (item.kind == kind)
      return item.lines;
  return none;
}

// Turns the profile, the engine's window places and the walk's titles, finding names and notes
// into one flat list. The lines of one kind and key must go in by a single add: read_tables
// refuses a pair that comes back after others. The kind strings are the file's format, and
// is_wording and conclusion_of_item match on them.
saved_tables tables_of(const answer_walk& w) {
  const consult::program_profile& p = w.profile;
  table_items items;
  for (std::size_t i = 0; i < p.window_titles.size(); ++i)
    items.add_line("window title", std::to_string(i + 1), p.window_titles[i]);
  // The places come from the engine's own list, not from the profile. Numbers start at 1 here, as
  // for titles and pages.
  for (std::size_t i = 0; i < consult::window_places.size(); ++i) {
    const consult::window_place& at = consult::window_places[i];
    items.add_line("window place", std::to_string(i + 1),
                   "row " + std::to_string(at.row) + ", column " + std::to_string(at.column) +
                       ", " + std::to_string(at.height) + " rows by " + std::to_string(at.width) +
                       " columns");
  }
  std::string order;
  for (const int window : p.creation_order)
    order += (order.empty() ? "" : ", ") + std::to_string(window);
  items.add_line("window order", "", order);
  for (std::size_t i = 0; i < p.introduction.size(); ++i) {
    const consult::introduction_page& page = p.introduction[i];
    const std::string n = "page " + std::to_string(i + 1);
    items.add("introduction", n, page.lines);
    items.add_line("introduction prompt", n, page.continue_prompt);
    items.add("introduction setting", n,
              {"beep before the prompt: " + yes_no(page.beep_before_prompt),
               "line break after the prompt: " + yes_no(page.line_break_after_prompt),
               std::string("keys: ") + (page.policy == consult::key_policy::space_continues
                                            ? "space continues, any other key ends"
                                            : "any key continues")});
  }
  items.add("credits", "", p.credits);
  items.add("apology", "", p.fallback_apology);
  items.add("another-consult prompt", "",
            {std::string(p.another_consult.lead_in), std::string(p.another_consult.text)});
  items.add_line("another-consult line break", "", break_name(p.another_consult.line_break));
  for (const consult::question_row& q : p.questions) {
    items.add("question", std::string(q.finding_key), screen_lines(q.prompt));
    items.add_line("recorded key", std::string(q.finding_key), q.recorded_key);
  }
  std::vector<std::string> rule_order;
  // Several rules may lead to one conclusion, so their conditions are gathered under it, one line
  // for each rule.
  std::map<std::string_view, std::vector<std::string>> rules;
  for (const consult::rule& r : p.rules) {
    rule_order.emplace_back(r.conclusion_key);
    rules[r.conclusion_key].push_back(conditions_text(r));
  }
  // Keeps one entry for each rule, repeats included, so that a change in the order of the rules
  // shows even where their conditions stay the same.
  items.add("rule order", "", rule_order);
  for (const consult::rule& r : p.rules)
    if (auto found = rules.find(r.conclusion_key); found != rules.end()) {
      // Written at the conclusion's first rule and then erased, so a later rule finds nothing.
      // Rules for A, B, A save the order A, B, A, then "rule" A with two lines and "rule" B with
      // one.
      items.add("rule", std::string(r.conclusion_key), std::move(found->second));
      rules.erase(found);
    }
  for (const consult::advisory& a : p.advisories) {
    const std::string key(a.conclusion_key);
    for (std::size_t i = 0; i < a.pages().size(); ++i) {
      const std::string n = std::to_string(i + 1);
      items.add("advisory page " + n, key, a.pages()[i].lines);
      if (!a.pages()[i].break_prompt.empty())
        items.add_line("break prompt " + n, key, a.pages()[i].break_prompt);
    }
  }
  for (const consult::conclusion_title& t : w.titles)
    items.add_line("conclusion title", std::string(t.conclusion_key), t.title);
  for (const consult::finding_name& n : w.finding_names)
    items.add("finding name", std::string(n.finding_key),
              {"y: " + std::string(n.yes), "n: " + std::string(n.no)});
  // The links of each conclusion's section to the clinical notes, one line each.
  std::map<std::string_view, std::vector<std::string>> notes;
  std::vector<std::string_view> noted;  // the conclusions in the order of their first note
  for (const consult::review_note& n : w.notes) {
    // Must be asked before the line below, whose operator[] makes the entry. The map sorts by key,
    // so `noted` is what keeps the order.
    if (!notes.count(n.conclusion_key))
      noted.push_back(n.conclusion_key);
    notes[n.conclusion_key].emplace_back(n.note_id);
  }
  for (std::string_view conclusion : noted)
    items.add("clinical note", std::string(conclusion), std::move(notes[conclusion]));
  return {std::string(p.program_name), consult::content_fingerprint(p), items.take()};
}

void write_tables(std::ostream& out, const answer_walk& w) {
  const saved_tables t = tables_of(w);
  // The first line starts with '#', which read_tables skips. Program and fingerprint have an empty
  // key, hence the two tabs together.
  out << "# " << t.program
      << ": what the tables say, one line of text each: what, whose, a tab, the text exactly.\n"
      << "program\t\t" << t.program << "\nfingerprint\t\t" << t.fingerprint << '\n';
  for (const saved_text& item : t.texts)
    for (const std::string& line : item.lines)
      out << item.kind << '\t' << item.key << '\t' << line << '\n';
}

// Builds the texts line by line, joining neighbouring lines of the same kind and key into one
// text, and gives up at the first fault.
std::optional<saved_tables> read_tables(std::istream& in, std::string& error) {
  saved_tables t;
  std::map<std::pair<std::string, std::string>, std::size_t> begun;  // each text's first line
  std::string line;
  // Comment and empty lines are counted too, so a number in a message is the line's place in the
  // file, and the limit on lines includes them.
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    // Tabs are allowed because they part the fields. The assignment also clears `error` where the
    // line has no fault.
    if (error = line_fault(line, number, true); !error.empty())
      return std::nullopt;
    if (line.empty() || line[0] == '#')
      continue;
    // Only the first two tabs part the line, so the text may hold more. In "program", tab, tab,
    // name, the tabs are at 7 and 8: the key is empty and the text starts at 9.
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos || first == 0) {
      error = "line " + std::to_string(number) +
              " is not \"what, tab, whose, tab, text\": " + in_quotes(excerpt(line));
      return std::nullopt;
    }
    std::string kind = line.substr(0, first);
    std::string key = line.substr(first + 1, second - first - 1);
    std::string text = line.substr(second + 1);
    const bool continues =
        !t.texts.empty() && t.texts.back().kind == kind && t.texts.back().key == key;
    // The tool writes each text's lines together, and the program and fingerprint once: a text
    // taken up again after others would be read as one text of two.
    if (const auto [earlier, is_new] = begun.emplace(std::pair{kind, key}, number);
        !is_new && !continues) {
      // Lines for A, B, A end here at the third, and emplace has kept the number of the first. A
      // second "program" line with an empty key ends here as well, even right after the first,
      // since program lines never enter `texts` and so cannot continue.
      error = "line " + std::to_string(number) + " takes up again what line " +
              std::to_string(earlier->second) + " began: " + in_quotes(excerpt(line));
      return std::nullopt;
    }
    if (kind == "program") {
      t.program = text;
    } else if (kind == "fingerprint") {
      t.fingerprint = text;
    } else if (continues) {
      t.texts.back().lines.push_back(std::move(text));
    } else {
      // Kind and key can be moved now: `begun` holds copies of its own, and the next line builds
      // new strings.
      t.texts.push_back({std::move(kind), std::move(key), {std::move(text)}});
    }
  }
  // Also refuses a file whose program or fingerprint line is there but has empty text.
  if (t.program.empty() || t.fingerprint.empty()) {
    error = "names no program or no fingerprint";
    return std::nullopt;
  }
  return t;
}

}  // namespace eyecare_consult_paths
