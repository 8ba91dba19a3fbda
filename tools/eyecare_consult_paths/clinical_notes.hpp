// The clinical notes as the review document cites and prints them (clinical_notes.cpp): the
// points of docs/clinical-notes.md, each under its anchor `<a id="ID"></a>` and its heading
// "### N. Title".
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/review_records.hpp"

namespace eyecare_consult_paths {

struct clinical_note {
  std::string id, number, title;
  // Its text up to the next anchor or section, each paragraph and list item on one line (a
  // nested item opens with two blanks), blank lines between them.
  std::vector<std::string> text;
};
// Reads the notes; on an anchor with no "### N. Title" after it, an anchor twice or a file with
// no note at all, says why in `error` and returns nothing.
std::optional<std::vector<clinical_note>> read_clinical_notes(std::istream& in, std::string& error);
// The notes read from `file` for a program that cites `cited`: on a file that cannot be read,
// is no set of notes, or lacks a note cited, says why in `error` and returns nothing.
std::optional<std::vector<clinical_note>> read_cited_notes(
    std::string_view file, std::span<const consult::review_note> cited, std::string_view program,
    std::string& error);
// The note under `id`, or null.
const clinical_note* find_note(std::span<const clinical_note> notes, std::string_view id);
// The anchors that `cited` names and `notes` lacks, quoted, with commas between; empty when
// none is missing.
std::string notes_missing(std::span<const consult::review_note> cited,
                          std::span<const clinical_note> notes);

}  // namespace eyecare_consult_paths
