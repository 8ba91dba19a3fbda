// The review document as structured data: built once from the walk and the program's profile
// (review_document.cpp, review_conclusions.cpp), and written from it as Markdown
// (review_markdown.cpp) and as the printable edition (review_print).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace eyecare_consult_paths {

// A stretch of text with its look: plain, a key or command in code, strong, emphasised, or a
// link, whose words are its `inner` spans and whose `target` is a file, "#anchor" or both.
struct span {
  enum class kind { text, code, strong, emphasis, link };
  kind what = kind::text;
  std::string text;  // all but a link
  std::string target;
  std::vector<span> inner;
};
using rich_text = std::vector<span>;

span text(std::string words);
span code(std::string words);
span strong(std::string words);
span link(rich_text words, std::string target);
// The clinical notes' own text, written in Markdown: its code, strong and emphasised spans and
// its links, the rest plain.
rich_text spans_of_markdown(std::string_view line);
// The words as read, without their looks; a link to another file adds " (FILE)" unless its
// words are that file (as a printed page, which cannot follow it, tells it).
std::string plain_of(const rich_text& t);

struct list_item {
  std::size_t number = 0;  // of a numbered list; 0 for a bullet
  std::size_t depth = 0;   // 1 for an item inside the item before it
  rich_text text;
};

struct block {
  enum class kind {
    title,       // the document's own
    section,     // `id` names it: "contents", "conclusions", "clinical-notes"...
    subsection,  // a page of the introduction, a rule, a conclusion, a dead end, a note
    anchor,      // where a link "#id" goes; `id`
    paragraph,
    sign_off,  // the line a reviewer signs
    list,
    screen,  // `lines` as the screen shows them
    table,   // `rows`, the first its header (all its cells empty for a table with none)
  };
  kind what = kind::paragraph;
  rich_text text;
  std::string id;
  std::vector<list_item> items;
  std::vector<std::string> lines;
  std::vector<std::vector<rich_text>> rows;
  // Follows the block before it with no blank line between: the clinical notes' own text,
  // as written there.
  bool tight = false;
};

struct review_model {
  std::string program, version, fingerprint;  // what heads every printed page
  std::vector<block> blocks;
};

// The document as Markdown.
void write_markdown(std::ostream& out, const review_model& m);
// The lines that one block takes in Markdown: what the printed edition measures a block by.
std::vector<std::string> markdown_lines(const block& b);

}  // namespace eyecare_consult_paths
