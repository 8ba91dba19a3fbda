// What the two halves of the review document's builder share: review_document.cpp builds the
// header and the tables, review_conclusions.cpp the conclusions, the fallback and the notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review_document.hpp"
#include "review_model.hpp"

namespace eyecare_consult_paths {

// "1 answer sequence", "2 answer sequences".
std::string sequences(std::size_t n);
// The anchor of a conclusion: its key with every character but letters and digits as '-'.
std::string anchor_of(std::string_view conclusion);
// "Key: its title", or the key alone for a conclusion with no title.
std::string heading_of(const answer_walk& w, std::string_view conclusion);
// The conclusions in the order of the rules that lead to them, each once.
std::vector<std::string_view> conclusions_in_order(const consult::program_profile& p);

// "#id": a link's target in this document. (Appended, not added: g++ 12 warns of overlapping
// copies, -Wrestrict, for a literal + std::string expression.)
std::string in_here(std::string_view id);

block block_of(block::kind what, rich_text words, std::string id = {});
block paragraph(rich_text words);
block screen(std::vector<std::string> lines);

// The conclusions, each on its own with its example and advisory; the sequences that end with
// no rule holding; the clinical notes that concern the program.
void add_conclusions(std::vector<block>& out, const answer_walk& w, const review_source& source);
void add_fallback(std::vector<block>& out, const answer_walk& w);
void add_clinical_notes(std::vector<block>& out, const review_source& source);

}  // namespace eyecare_consult_paths
