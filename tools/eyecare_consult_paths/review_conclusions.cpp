// The review document's model, its second half: each conclusion with what leads to it, an
// example and its advisory as the screen shows it; the dead ends of the fallback; and the
// clinical notes that concern the program.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "consult/engine/window_layout.hpp"
#include "consult/replay/answer_paths.hpp"
#include "review_parts.hpp"
#include "text_report.hpp"

namespace eyecare_consult_paths {

namespace {

using consult::consultation_record;
using consult::program_profile;

block sequence_of(const program_profile& p, const consultation_record& r) {
  block b;
  b.what = block::kind::list;
  for (std::size_t i = 0; i < r.questions.size(); ++i)
    b.items.push_back(
        {i + 1,
         0,
         {code(std::string(r.questions[i])), text(" "), strong(std::string(1, r.keys[i])),
          text(": " + prompt_of(p, r.questions[i]))}});
  return b;
}

// Each screen the program waits on from the conclusion on, as the text of its window.
void add_advisory_text(std::vector<block>& out, const program_profile& p,
                       const consultation_record& r) {
  const auto shown = conclusion_screens(p, r.keys);
  const int window = r.rule ? consult::advisory_window : consult::consult_window;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown.size() > 1)
      out.push_back(
          paragraph({text("Page " + std::to_string(i + 1) + " of " + std::to_string(shown.size()) +
                          (i + 1 < shown.size() ? " (the program waits for a key):" : ":"))}));
    out.push_back(screen(window_text(shown[i], window)));
  }
}

std::string rules_leading_to(const program_profile& p, std::string_view conclusion) {
  std::string list;
  for (std::size_t i = 0; i < p.rules.size(); ++i)
    if (p.rules[i].conclusion_key == conclusion)
      list += (list.empty() ? "" : ", ") + std::to_string(i + 1);
  return list;
}

// The anchor of a clinical note printed in this document.
std::string note_anchor(std::string_view id) {
  return "note-" + std::string(id);
}

// "note 13: Horner's syndrome: no warning about carotid dissection", by the number and title
// the clinical notes give it now (they are ranked anew as they change).
rich_text note_citation(const review_source& source, std::string_view id) {
  const clinical_note* n = find_note(source.clinical_notes, id);
  if (n == nullptr)
    return {text(std::string(id))};
  rich_text said{text("note " + n->number + ": ")};
  for (span& s : spans_of_markdown(n->title))
    said.push_back(std::move(s));
  return said;
}

// A line of a clinical note's own text: an item of a list (one inside the item before it
// opens with two blanks) or a numbered one, else a paragraph. An item that follows one with no
// blank line between is of the same list.
void add_note_line(std::vector<block>& out, const std::string& line, bool tight) {
  list_item item;
  std::size_t dot = line.find(". ");
  if (line.starts_with("- ") || line.starts_with("  - ")) {
    item.depth = line.starts_with("  ");
    item.text = spans_of_markdown(line.substr(2 + 2 * item.depth));
  } else if (dot != std::string::npos && dot > 0 && dot < 10 &&
             line.find_first_not_of("0123456789") == dot) {
    item.number = std::stoul(line.substr(0, dot));
    item.text = spans_of_markdown(line.substr(dot + 2));
  } else {
    out.push_back(paragraph(spans_of_markdown(line)));
    out.back().tight = tight;
    return;
  }
  if (!tight || out.back().what != block::kind::list) {
    out.push_back({});
    out.back().what = block::kind::list;
    out.back().tight = tight;
  }
  out.back().items.push_back(std::move(item));
}

block notes_of(const review_source& source, std::string_view conclusion) {
  rich_text said{text("Clinical notes: ")};
  for (const consult::review_note& n : source.notes)
    if (n.conclusion_key == conclusion) {
      if (said.size() > 1)
        said.push_back(text("; "));
      said.push_back(link(note_citation(source, n.note_id), in_here(note_anchor(n.note_id))));
    }
  said.push_back(text(said.size() > 1 ? "." : "none."));
  return paragraph(std::move(said));
}

block sign_off() {
  return block_of(block::kind::sign_off,
                  {text("Reviewed by: ______________________ Date: ____________ Remarks: "
                        "______________________")});
}

std::size_t sequences_to(const answer_walk& w, std::string_view conclusion) {
  std::size_t n = 0;
  for (const consultation_record& r : w.paths)
    n += r.rule && r.conclusion == conclusion;
  return n;
}

// What leads to a conclusion: each combination of answers that its sequences share, in words
// where the findings have names, then by finding key, with the count of sequences it stands for.
void add_combinations(std::vector<block>& out, const answer_walk& w, std::string_view key) {
  const auto combinations = combinations_to(w, key);
  if (combinations.empty())
    return;
  out.push_back(paragraph(
      {text("What leads here, rule by rule: the answers that all the answer sequences ending "
            "here by that rule share. Every such sequence gives each of them; the findings not "
            "named are answered differently, or not asked, on different sequences. The answers "
            "are needed to end here, not always enough (with other answers a rule above may "
            "hold first). By rule:")}));
  block list;
  list.what = block::kind::list;
  for (const answer_combination& c : combinations) {
    rich_text said, keys;
    for (const auto& [finding, answer] : c.answers) {
      const std::string_view words = w.words_of(finding, answer);
      for (rich_text* t : {&said, &keys}) {
        if (!t->empty())
          t->push_back(text(", "));
        if (t == &said && !words.empty()) {
          t->push_back(text(std::string(words)));
        } else {
          t->push_back(code(std::string(finding)));
          t->push_back(text(std::string(" ") + answer));
        }
      }
    }
    rich_text item{
        text("Rule " + std::to_string(c.rule + 1) + ", " + sequences(c.sequences) + ": ")};
    item.insert(item.end(), said.begin(), said.end());
    item.push_back(text(" ("));
    item.insert(item.end(), keys.begin(), keys.end());
    item.push_back(text(")"));
    list.items.push_back({0, 0, std::move(item)});
  }
  out.push_back(std::move(list));
}

void add_conclusion(std::vector<block>& out, const answer_walk& w, const review_source& source,
                    std::string_view key) {
  out.push_back(block_of(block::kind::anchor, {}, anchor_of(key)));
  out.push_back(block_of(block::kind::subsection, {text(heading_of(w, key))}));
  const std::string rules = rules_leading_to(w.profile, key);
  const std::size_t ending = sequences_to(w, key);
  out.push_back(
      paragraph({text((rules.find(',') == std::string::npos ? "Rule " : "Rules ") + rules + "; " +
                      sequences(ending) + (ending == 1 ? " ends" : " end") + " here.")}));
  add_combinations(out, w, key);
  const auto found = w.examples.find(key);
  if (found == w.examples.end()) {
    out.push_back(paragraph({text("No answer sequence reaches it.")}));
  } else {
    out.push_back(paragraph(
        {text("Example, " + std::to_string(found->second->questions.size()) + " questions:")}));
    out.push_back(sequence_of(w.profile, *found->second));
    out.push_back(paragraph({text("The advisory as the screen shows it:")}));
    add_advisory_text(out, w.profile, *found->second);
  }
  out.push_back(notes_of(source, key));
  out.push_back(sign_off());
}

// Where a sequence with no conclusion ends, told by the findings answered: the last finding
// answered y and the findings answered n after it, after which the tables ask nothing more.
// With no y answer at all, every finding asked and answered n.
struct dead_end {
  std::string_view last_yes;  // empty when no finding was answered y
  std::vector<std::string_view> then_no;
  // Spelt out: a defaulted <=> is deleted where the C++ library gives string_view none (libc++ 15).
  friend bool operator<(const dead_end& a, const dead_end& b) {
    return a.last_yes != b.last_yes ? a.last_yes < b.last_yes : a.then_no < b.then_no;
  }
};

dead_end dead_end_of(const consultation_record& r) {
  const std::size_t yes = r.keys.rfind('y');
  dead_end end{yes == std::string::npos ? "" : r.questions[yes], {}};
  for (std::size_t i = yes == std::string::npos ? 0 : yes + 1; i < r.questions.size(); ++i)
    end.then_no.push_back(r.questions[i]);
  return end;
}

// The answers of a dead end in order, each as `say` tells it, with commas between.
template <class Say>
rich_text answers_of(const dead_end& end, Say say) {
  rich_text said;
  const auto add = [&](std::string_view finding, char answer) {
    if (!said.empty())
      said.push_back(text(", "));
    for (span& s : say(finding, answer))
      said.push_back(std::move(s));
  };
  if (!end.last_yes.empty())
    add(end.last_yes, 'y');
  for (std::string_view no : end.then_no)
    add(no, 'n');
  return said;
}

// "`a` y": the finding by its key.
rich_text by_key(std::string_view finding, char answer) {
  return {code(std::string(finding)), text(std::string(" ") + answer)};
}

// "circumcorneal injection, no anterior chamber cells or flare, no purulent discharge: no
// conclusion": the clinician's words for each answer, the key and answer where a finding has no
// name.
rich_text heading_of(const answer_walk& w, const dead_end& end) {
  rich_text said = answers_of(end, [&](std::string_view finding, char answer) {
    const std::string_view words = w.words_of(finding, answer);
    return words.empty() ? by_key(finding, answer) : rich_text{text(std::string(words))};
  });
  said.push_back(text(": no conclusion"));
  return said;
}

// The sequences that end in the apology, grouped by their dead end; each group with its best
// example first.
std::map<dead_end, std::vector<const consultation_record*>> dead_ends(const answer_walk& w) {
  std::map<dead_end, std::vector<const consultation_record*>> ends;
  for (const consultation_record& r : w.paths) {
    if (r.rule)
      continue;
    auto& group = ends[dead_end_of(r)];
    group.push_back(&r);
    if (consult::better_example(r, *group.front()))
      std::swap(group.front(), group.back());
  }
  return ends;
}

}  // namespace

void add_conclusions(std::vector<block>& out, const answer_walk& w, const review_source& source) {
  out.push_back(block_of(block::kind::section, {text("Conclusions")}, "conclusions"));
  for (std::string_view key : conclusions_in_order(w.profile))
    add_conclusion(out, w, source, key);
}

void add_fallback(std::vector<block>& out, const answer_walk& w) {
  const auto ends = dead_ends(w);
  std::size_t total = 0;
  for (const auto& [end, group] : ends)
    total += group.size();
  out.push_back(block_of(block::kind::section, {text("When no rule holds")}, "when-no-rule-holds"));
  out.push_back(paragraph(
      {text(sequences(total) + (total == 1 ? " ends" : " end") +
            " with no rule holding, and the program shows its apology. They end at " +
            std::to_string(ends.size()) + (ends.size() == 1 ? " dead end" : " dead ends") +
            ", each headed in words by the findings answered last: the last finding answered y "
            "and those answered n after it (every finding asked, when none was answered y), "
            "then the same answers by finding key. The answers before the last y may differ "
            "between the sequences of a dead end; one example of each.")}));
  for (const auto& [end, group] : ends) {
    out.push_back(block_of(block::kind::subsection, heading_of(w, end)));
    rich_text about{text("By finding key: ")};
    for (span& s : answers_of(end, by_key))
      about.push_back(std::move(s));
    about.push_back(text(". " + sequences(group.size()) + "; example, " +
                         std::to_string(group.front()->questions.size()) + " questions:"));
    out.push_back(paragraph(std::move(about)));
    out.push_back(sequence_of(w.profile, *group.front()));
    // The apology's screen lists the questions answered: each dead end shows its own.
    out.push_back(paragraph({text("The apology as the screen shows it after these answers:")}));
    add_advisory_text(out, w.profile, *group.front());
  }
  out.push_back(sign_off());
}

// The clinical notes that concern the program, whole, in the order of the clinical notes, each
// with the conclusions that cite it: the owner answers their questions with this document alone.
// Their text is the notes' own Markdown, line by line as written there.
void add_clinical_notes(std::vector<block>& out, const review_source& source) {
  out.push_back(block_of(block::kind::section, {text("Clinical notes")}, "clinical-notes"));
  out.push_back(paragraph({text("The points of the clinical notes ("),
                           link({text("clinical-notes.md")}, "clinical-notes.md"),
                           text(") that concern this program, as written there, ranked by time "
                                "to harm and numbered as there. Each ends with the questions "
                                "for the clinical owner.")}));
  bool any = false;
  for (const clinical_note& n : source.clinical_notes) {
    rich_text cited_by{text("Cited by: ")};
    for (const consult::review_note& r : source.notes)
      if (r.note_id == n.id) {
        if (cited_by.size() > 1)
          cited_by.push_back(text(", "));
        cited_by.push_back(code(std::string(r.conclusion_key)));
      }
    if (cited_by.size() == 1)
      continue;
    any = true;
    cited_by.push_back(text("."));
    out.push_back(block_of(block::kind::anchor, {}, note_anchor(n.id)));
    rich_text title{text("Note " + n.number + ": ")};
    for (span& s : spans_of_markdown(n.title))
      title.push_back(std::move(s));
    out.push_back(block_of(block::kind::subsection, std::move(title)));
    out.push_back(paragraph(std::move(cited_by)));
    bool after_blank = true;
    for (const std::string& line : n.text) {
      if (line.empty()) {
        after_blank = true;
        continue;
      }
      add_note_line(out, line, !std::exchange(after_blank, false));
    }
  }
  if (!any)
    out.push_back(paragraph({text("No clinical note concerns this program.")}));
}

}  // namespace eyecare_consult_paths
