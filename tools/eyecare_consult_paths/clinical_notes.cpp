// The clinical notes as the review document cites them: each point's anchor, number and title,
// read from docs/clinical-notes.md, and its text with the file's line wrapping undone.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "answer_walk.hpp"
#include "clinical_notes.hpp"
#include "consult/terminal/option_reader.hpp"

namespace eyecare_consult_paths {

namespace {

// `substr` cuts the count to what is there, so an `s` shorter than the prefix compares unequal
// instead of throwing.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Whether a line opens a list item: "- ", "  - " or "12. ".
bool opens_item(std::string_view line) {
  const std::size_t text = line.find_first_not_of(' ');
  if (text == std::string_view::npos)
    return false;
  const std::string_view rest = line.substr(text);
  if (starts_with(rest, "- "))
    return true;
  const std::size_t dot = rest.find(". ");
  // The digits must run from the first nonblank up to the first ". ", so "12. Drops" opens an item
  // while "See 3. below" does not; `dot > 0` turns away a line that starts with ". ", whose empty
  // number would otherwise pass the digit test.
  return dot != std::string_view::npos && dot > 0 &&
         rest.substr(0, dot).find_first_not_of("0123456789") == std::string_view::npos;
}

// The lines of a note's text with each paragraph and list item on one line: a line that opens
// no item and follows text goes on the line before it. A nested item keeps two blanks before
// its "- ".
std::vector<std::string> unwrapped(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  bool open = false;  // the last line out takes more text
  for (const std::string& line : lines) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) {
      // A run of blank lines leaves one empty line, and blank lines before any text leave none.
      if (open || (!out.empty() && !out.back().empty()))
        out.emplace_back();
      open = false;
      continue;
    }
    if (open && !opens_item(line)) {
      out.back() += ' ' + line.substr(text);
      continue;
    }
    // Any indentation before an item becomes two blanks, so "    - x" and "  - x" both give "  -
    // x" and deeper levels are not told apart; an indented line that opens no item loses its
    // indentation.
    out.push_back(opens_item(line) && text > 0 ? "  " + line.substr(text) : line.substr(text));
    open = true;
  }
  while (!out.empty() && out.back().empty())
    out.pop_back();
  return out;
}

}  // namespace

std::optional<std::vector<clinical_note>> read_clinical_notes(std::istream& in,
                                                              std::string& error) {
  std::vector<clinical_note> notes;
  std::vector<std::string> body;
  std::set<std::string> ids;
  std::string pending;  // an anchor not yet followed by its heading
  std::size_t number = 0;
  // Gives the lines gathered so far to the last note, unless that entry already has text, and
  // drops them either way. Lines before the first note thus go nowhere.
  const auto close_note = [&] {
    if (!notes.empty() && notes.back().text.empty())
      notes.back().text = unwrapped(body);
    body.clear();
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The opening takes 7 characters and the closing 6, so a length over 13 leaves an id of at
    // least one character.
    if (starts_with(line, "<a id=\"") && line.size() > 13 &&
        line.compare(line.size() - 6, 6, "\"></a>") == 0) {
      close_note();
      if (!pending.empty()) {
        error = where + "the anchor \"" + pending + "\" is followed by no \"### N. Title\"";
        return std::nullopt;
      }
      pending = line.substr(7, line.size() - 13);
      if (!ids.insert(pending).second) {
        error = where + "the anchor \"" + pending + "\" stands twice";
        return std::nullopt;
      }
      continue;
    }
    // "### " matches neither prefix, so a note's heading gets through to the check below, and one
    // with no anchor before it stays in the body.
    if (starts_with(line, "## ") || starts_with(line, "# ")) {
      close_note();
      notes.emplace_back();  // a section between notes: its text is no note's
      // The one empty line makes the text non-empty, which keeps `close_note` from filling this
      // entry; its empty id marks it for removal at the end.
      notes.back().text.emplace_back();
      continue;
    }
    if (!pending.empty()) {
      if (line.empty())
        continue;
      const std::size_t dot = line.find(". ");
      // For "### 12. Red eye" the dot is at 6: the number is "12" and the title starts at 8. A dot
      // at 4 means there is no number. The prefix is tested first, so `dot - 4` cannot wrap below
      // zero.
      if (!starts_with(line, "### ") || dot == std::string::npos || dot == 4 ||
          line.substr(4, dot - 4).find_first_not_of("0123456789") != std::string::npos) {
        error = where + "the anchor \"" + pending + "\" is followed by \"" + line +
                "\", not by \"### N. Title\"";
        return std::nullopt;
      }
      notes.push_back({pending, line.substr(4, dot - 4), line.substr(dot + 2), {}});
      pending.clear();
      continue;
    }
    body.push_back(line);
  }
  // No anchor or section follows the last note, so its text is stored here.
  close_note();
  if (!pending.empty()) {
    error = "the anchor \"" + pending + "\" at the end is followed by no \"### N. Title\"";
    return std::nullopt;
  }
  // This goes before the test for no notes, or a file of section headings alone would pass as
  // having some.
  std::erase_if(notes, [](const clinical_note& n) { return n.id.empty(); });
  if (notes.empty()) {
    error = "no note: no anchor followed by \"### N. Title\"";
    return std::nullopt;
  }
  return notes;
}

std::optional<std::vector<clinical_note>> read_cited_notes(
    std::string_view file, std::span<const consult::review_note> cited, std::string_view program,
    std::string& error) {
  std::ifstream in{std::string(file)};
  if (!in) {
    error = "cannot read the clinical notes " + consult::quoted(file) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  auto notes = read_clinical_notes(in, error);
  if (!notes) {
    error = std::string(file) + ": " + error;
    return std::nullopt;
  }
  const std::string missing = notes_missing(cited, *notes);
  if (!missing.empty()) {
    error = std::string(file) + " has no note under the anchor " + missing + " that " +
            std::string(program) + " cites";
    return std::nullopt;
  }
  return notes;
}

// The pointer refers to an element of the caller's own storage, so it holds only as long as that
// storage stays in place.
const clinical_note* find_note(std::span<const clinical_note> notes, std::string_view id) {
  for (const clinical_note& n : notes)
    if (n.id == id)
      return &n;
  return nullptr;
}

std::string notes_missing(std::span<const consult::review_note> cited,
                          std::span<const clinical_note> notes) {
  std::string missing;
  std::set<std::string_view> told;
  for (const consult::review_note& n : cited)
    if (find_note(notes, n.note_id) == nullptr && told.insert(n.note_id).second)
      missing += (missing.empty() ? "" : ", ") + in_quotes(n.note_id);
  return missing;
}

}  // namespace eyecare_consult_paths
