// The review document's model as Markdown, and the Markdown of the clinical notes' own text
// read into spans.
#include <ostream>
#include <utility>

#include "review_model.hpp"

namespace eyecare_consult_paths {

// Converts between Markdown and the span and block model, in both directions. spans_of_markdown
// scans a string from left to right into spans, calling itself for the words of a link, while
// code, strong and emphasised text is kept as it stands. Going out, write_markdown takes the
// blocks in order and prints the lines markdown_lines gives for each, which in turn rely on
// markdown_of for their spans. plain_of is a separate way out that drops the looks.
span text(std::string words) {
  return {span::kind::text, std::move(words), {}, {}};
}
span code(std::string words) {
  return {span::kind::code, std::move(words), {}, {}};
}
span strong(std::string words) {
  return {span::kind::strong, std::move(words), {}, {}};
}
// A link's words go into `inner` and its `text` stays empty, so code that reads spans has to treat
// links apart, as plain_of does.
span link(rich_text words, std::string target) {
  return {span::kind::link, {}, std::move(target), std::move(words)};
}

namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Plain text joins the plain text before it.
void add_text(rich_text& t, std::string_view words) {
  // The scanner hands over plain text one character at a time; without this join "abc" would
  // become three spans.
  if (!t.empty() && t.back().what == span::kind::text)
    t.back().text += words;
  else
    t.push_back(text(std::string(words)));
}

}  // namespace

rich_text spans_of_markdown(std::string_view md) {
  rich_text out;
  std::size_t i = 0;
  while (i < md.size()) {
    if (md[i] == '`') {
      const std::size_t end = md.find('`', i + 1);
      // A backtick with no partner is no code span and falls through to be kept as plain text.
      if (end != std::string_view::npos) {
        out.push_back(code(std::string(md.substr(i + 1, end - i - 1))));
        i = end + 1;
        continue;
      }
    }
    // Has to be tried before the single star, which would take the first two stars of "**a**" as
    // an empty emphasis.
    if (starts_with(md.substr(i), "**")) {
      const std::size_t end = md.find("**", i + 2);
      if (end != std::string_view::npos) {
        out.push_back(strong(std::string(md.substr(i + 2, end - i - 2))));
        i = end + 2;
        continue;
      }
    }
    // A star followed by a blank, as in "2 * 3", is plain text, and so is an opening star whose
    // next star has a blank before it.
    if (md[i] == '*' && i + 1 < md.size() && md[i + 1] != ' ') {
      const std::size_t end = md.find('*', i + 1);
      if (end != std::string_view::npos && md[end - 1] != ' ') {
        out.push_back({span::kind::emphasis, std::string(md.substr(i + 1, end - i - 1)), {}, {}});
        i = end + 1;
        continue;
      }
    }
    if (md[i] == '[') {
      const std::size_t close = md.find("](", i);
      // A missing "](" is passed on as npos, so one test covers both missing parts. The target
      // ends at the first ')' after it: "[a](b)" has close 2 and end 5, giving the words "a" and
      // the target "b".
      const std::size_t end = close == std::string_view::npos ? close : md.find(')', close);
      if (end != std::string_view::npos) {
        out.push_back(link(spans_of_markdown(md.substr(i + 1, close - i - 1)),
                           std::string(md.substr(close + 2, end - close - 2))));
        i = end + 1;
        continue;
      }
    }
    // Every branch above that matched has moved `i` past its closing mark; this step moves it by
    // one, so the loop always ends.
    add_text(out, md.substr(i, 1));
    ++i;
  }
  return out;
}

std::string plain_of(const rich_text& t) {
  std::string out;
  for (const span& s : t) {
    if (s.what != span::kind::link) {
      out += s.text;
      continue;
    }
    const std::string words = plain_of(s.inner);
    // Only the part before '#' names a file: "notes.md#a" gives "notes.md", while "#a" gives
    // nothing and adds no suffix.
    const std::string file = s.target.substr(0, s.target.find('#'));
    out += words;
    if (!file.empty() && words != file)
      out += " (" + file + ")";
  }
  return out;
}

namespace {

// Rich text as Markdown; in a table cell, a '|' that would end the cell is escaped.
std::string markdown_of(const rich_text& t, bool in_cell = false) {
  std::string out;
  for (const span& s : t)
    switch (s.what) {
      case span::kind::text:
        for (char c : s.text)
          out += in_cell && c == '|' ? std::string("\\|") : std::string(1, c);
        break;
      case span::kind::code:
        out += '`' + s.text + '`';
        break;
      case span::kind::strong:
        out += "**" + s.text + "**";
        break;
      case span::kind::emphasis:
        out += '*' + s.text + '*';
        break;
      case span::kind::link:
        // `in_cell` is handed down so that a '|' in a link's plain words is escaped too.
        out += '[' + markdown_of(s.inner, in_cell) + "](" + s.target + ')';
        break;
    }
  return out;
}

// A cell of no spans is written "| |"; one of text, empty text included, "| TEXT |".
std::string row_of(const std::vector<rich_text>& cells) {
  std::string row = "|";
  for (const rich_text& c : cells)
    row += c.empty() ? " |" : ' ' + markdown_of(c, true) + " |";
  return row;
}

}  // namespace

std::vector<std::string> markdown_lines(const block& b) {
  switch (b.what) {
    case block::kind::title:
      return {"# " + markdown_of(b.text)};
    case block::kind::section:
      return {"## " + markdown_of(b.text)};
    case block::kind::subsection:
      return {"### " + markdown_of(b.text)};
    case block::kind::anchor:
      return {"<a id=\"" + b.id + "\"></a>"};
    case block::kind::paragraph:
    case block::kind::sign_off:
      return {markdown_of(b.text)};
    case block::kind::list: {
      std::vector<std::string> lines;
      // Depth 1 indents by two blanks, which nests the item under the one before it; number 0
      // gives a bullet.
      for (const list_item& item : b.items)
        lines.push_back(std::string(2 * item.depth, ' ') +
                        (item.number ? std::to_string(item.number) + ". " : "- ") +
                        markdown_of(item.text));
      return lines;
    }
    case block::kind::screen: {
      std::vector<std::string> lines{"```text"};
      lines.insert(lines.end(), b.lines.begin(), b.lines.end());
      lines.emplace_back("```");
      return lines;
    }
    case block::kind::table: {
      // The table needs at least one row, since front() is read unchecked. The second line starts
      // as "|" and grows by "---|" for each header cell, so two columns give "|---|---|".
      std::vector<std::string> lines{row_of(b.rows.front()), "|"};
      for (std::size_t i = 0; i < b.rows.front().size(); ++i)
        lines.back() += "---|";
      for (std::size_t r = 1; r < b.rows.size(); ++r)
        lines.push_back(row_of(b.rows[r]));
      return lines;
    }
  }
  // Each kind returns in its own case, so only a value outside the enumeration gets here, and it
  // takes no lines.
  return {};
}

void write_markdown(std::ostream& out, const review_model& m) {
  for (std::size_t i = 0; i < m.blocks.size(); ++i) {
    // The blank line keeps a paragraph from being read as a continuation of the list or paragraph
    // before it; a tight block does without, and the first block has nothing to be parted from.
    if (i > 0 && !m.blocks[i].tight)
      out << '\n';
    for (const std::string& line : markdown_lines(m.blocks[i]))
      out << line << '\n';
  }
}

}  // namespace eyecare_consult_paths
