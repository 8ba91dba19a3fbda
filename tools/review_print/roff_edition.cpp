// The review document's model as groff -ms and tbl: its headings, paragraphs, lists, tables
// and screens, each kept on a page with what it introduces.
#include <algorithm>
#include <numeric>
#include <ostream>
#include <utility>

#include "roff_parts.hpp"

namespace review_print {

namespace {

using eyecare_consult_paths::block;
using eyecare_consult_paths::rich_text;
using eyecare_consult_paths::span;

// The line length of the page, in characters of the tables' 8-point type (Courier, the widest
// of the faces used), and the room tbl leaves between two columns.
constexpr std::size_t table_budget = 98;
constexpr std::size_t column_gap = 3;
constexpr std::size_t char_points = 48;  // tenths of a point: Courier's advance at 8 points

// Rich text as troff, in a heading or a table's header (`bold`) or not. A key in code may break
// after each underscore; a link prints as its words, and one to another file says which,
// unless its words do.
std::string roff_of(const rich_text& t, bool bold) {
  std::string out;
  for (const span& s : t)
    switch (s.what) {
      case span::kind::text:
        out += escaped(s.text);
        break;
      case span::kind::code:
        out += bold ? "\\f(CB" : "\\f(CR";
        for (char c : escaped(s.text))
          out += c == '_' ? std::string("_\\:") : std::string(1, c);
        out += "\\fP";
        break;
      case span::kind::strong:
        out += "\\fB" + escaped(s.text) + "\\fP";
        break;
      case span::kind::emphasis:
        out += "\\fI" + escaped(s.text) + "\\fP";
        break;
      case span::kind::link: {
        out += roff_of(s.inner, bold);
        const std::string file = s.target.substr(0, s.target.find('#'));
        if (!file.empty() && eyecare_consult_paths::plain_of(s.inner) != file)
          out += " (" + escaped(file) + ")";
        break;
      }
    }
  return out;
}

// The longest stretch that cannot be broken: between blanks, and in code between underscores.
std::size_t narrowest(const rich_text& t) {
  std::size_t longest = 0, run = 0;
  for (char c : eyecare_consult_paths::plain_of(t)) {
    run = c == ' ' || c == '_' ? 0 : run + 1;
    longest = std::max(longest, run + (c == '_'));
  }
  return longest;
}

// Widths for `columns` that share `budget`: a column that needs less than its share keeps what
// it needs, the others share what is left, none narrower than it can be.
std::vector<std::size_t> shared_widths(const std::vector<std::size_t>& natural,
                                       const std::vector<std::size_t>& least, std::size_t budget) {
  std::vector<std::size_t> width(natural.size(), 0);
  std::vector<bool> fixed(natural.size(), false);
  std::size_t left = budget, open = natural.size();
  for (bool changed = true; changed && open > 0;) {
    changed = false;
    const std::size_t share = left / open;
    for (std::size_t i = 0; i < natural.size(); ++i)
      if (!fixed[i] && natural[i] <= share) {
        width[i] = natural[i];
        fixed[i] = true;
        left -= natural[i];
        --open;
        changed = true;
      }
  }
  for (std::size_t i = 0; i < natural.size(); ++i)
    if (!fixed[i])
      width[i] = std::max(least[i], open ? left / open : 0);
  return width;
}

// A table as tbl draws it, its header repeated on each page it runs over. A table too wide for
// the page is left out, with a line that says so: cut into groups of columns it would have to
// be pieced together, and the document gives what it holds in another form (the rules one by
// one).
void write_table(std::ostream& out, const std::vector<std::vector<rich_text>>& rows) {
  const std::size_t columns = rows.front().size();
  const bool has_header = std::any_of(rows.front().begin(), rows.front().end(),
                                      [](const rich_text& c) { return !c.empty(); });
  std::vector<std::size_t> least(columns, 1), natural(columns, 1);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
      least[c] = std::max(least[c], narrowest(row[c]) + 1);
      natural[c] = std::max(natural[c], eyecare_consult_paths::plain_of(row[c]).size());
    }
  if (column_groups(least, table_budget).size() > 1) {
    out << ".LP\n\\fIThis table has " << columns
        << " columns, more than a printed page holds across: it is left out of the printed "
           "edition, and what it says follows in words.\\fP\n";
    return;
  }
  const std::size_t gaps = column_gap * (columns - 1);
  const std::vector<std::size_t> width =
      shared_widths(natural, least, table_budget > gaps ? table_budget - gaps : 0);
  out << ".br\n.ne " << std::min<std::size_t>(rows.size() + 4, 12) * 13 << "p\n.ps 8\n.vs 10\n.na\n"
      << (has_header ? ".TS H" : ".TS") << "\nallbox tab(@);\n";
  for (std::size_t i = 0; i < columns; ++i)
    out << (i ? " " : "") << (has_header ? "lb" : "l") << "w(" << width[i] * char_points / 10
        << "p)";
  out << "\n";
  for (std::size_t i = 0; i < columns; ++i)
    out << (i ? " " : "") << 'l';
  out << " .\n";
  for (std::size_t r = has_header ? 0 : 1; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      std::string text = c < rows[r].size() ? roff_of(rows[r][c], r == 0) : std::string();
      std::replace(text.begin(), text.end(), '@', ' ');
      out << (c ? "@" : "") << "T{\n" << line_safe(text) << "\nT}";
    }
    out << "\n";
    if (r == 0 && has_header)
      out << ".TH\n";
  }
  out << ".TE\n.ad\n.ps\n.vs\n";
}

bool is_heading(const block& b) {
  return b.what == block::kind::title || b.what == block::kind::section ||
         b.what == block::kind::subsection;
}

// About how many lines of body text the blocks from `from` take up to the next heading, by
// their text as the Markdown edition writes it: a subsection that fits a page is kept on one.
std::size_t section_height(const std::vector<block>& blocks, std::size_t from) {
  std::size_t halves = 6;  // the heading
  for (std::size_t i = from; i < blocks.size() && !is_heading(blocks[i]); ++i) {
    bool screen = false;
    for (const std::string& line : eyecare_consult_paths::markdown_lines(blocks[i]))
      if (line.starts_with("```"))
        screen = !screen;
      else if (!line.empty())  // a screen line; a paragraph or list item with its space
        halves += screen ? 2 : 1 + 2 * (line.size() / 100 + 1);
  }
  return (halves + 1) / 2 + 1;
}

// The items of a numbered list from `from` on, numbered one after another.
std::size_t numbered_from(const std::vector<eyecare_consult_paths::list_item>& items,
                          std::size_t from) {
  std::size_t n = 0;
  while (from + n < items.size() && items[from + n].number != 0)
    ++n;
  return n;
}

void write_list(std::ostream& out, const block& b) {
  for (std::size_t i = 0; i < b.items.size(); ++i) {
    const eyecare_consult_paths::list_item& item = b.items[i];
    const std::string words = line_safe(roff_of(item.text, false));
    if (item.number == 0 && item.depth == 0) {
      out << ".IP \\(bu 2n\n" << words << "\n";
    } else if (item.number == 0) {
      // An item of a list inside an item: indented under it.
      out << ".RS\n.IP \\(en 2n\n" << words << "\n.RE\n";
    } else {
      // A numbered list (an example consultation) is kept on one page when it fits one.
      if (item.number == 1)
        out << ".br\n.ne " << std::min<std::size_t>(numbered_from(b.items, i) * 3 / 2 + 2, 45)
            << "v\n";
      out << ".IP " << item.number << ". 4n\n" << words << "\n";
    }
  }
}

// A paragraph that introduces what follows stays on its page with it: with the whole screen
// or numbered list that follows, or with the first lines of anything else.
void write_paragraph(std::ostream& out, const std::vector<block>& blocks, std::size_t i) {
  const std::string line = eyecare_consult_paths::markdown_lines(blocks[i]).front();
  if (!line.empty() && line.back() == ':') {
    std::size_t screen = 0, items = 0;
    if (i + 1 < blocks.size() && blocks[i + 1].what == block::kind::screen)
      screen = blocks[i + 1].lines.size();
    else if (i + 1 < blocks.size() && blocks[i + 1].what == block::kind::list)
      items = numbered_from(blocks[i + 1].items, 0);
    const std::size_t own = line.size() / 100 + 2;
    out << ".br\n.ne "
        << std::min<std::size_t>(screen  ? screen + own + 1
                                 : items ? items * 3 / 2 + own + 2
                                         : own + 4,
                                 50)
        << "v\n";
  }
  out << ".LP\n" << line_safe(roff_of(blocks[i].text, false)) << "\n";
}

}  // namespace

std::vector<std::vector<std::size_t>> column_groups(const std::vector<std::size_t>& widths,
                                                    std::size_t budget) {
  const std::size_t n = widths.size();
  std::size_t all = 0;
  for (std::size_t w : widths)
    all += w + column_gap;
  std::vector<std::vector<std::size_t>> groups;
  if (n <= 2 || all <= budget + column_gap) {
    groups.emplace_back(n);
    std::iota(groups.back().begin(), groups.back().end(), std::size_t{0});
    return groups;
  }
  const std::size_t kept = widths.front() + widths.back() + 2 * column_gap;
  std::vector<std::size_t> group{0};
  std::size_t used = kept;
  for (std::size_t c = 1; c + 1 < n; ++c) {
    if (group.size() > 1 && used + widths[c] + column_gap > budget) {
      group.push_back(n - 1);
      groups.push_back(group);
      group = {0};
      used = kept;
    }
    group.push_back(c);
    used += widths[c] + column_gap;
  }
  group.push_back(n - 1);
  groups.push_back(group);
  return groups;
}

void write_roff_edition(std::ostream& out, const eyecare_consult_paths::review_model& document,
                        const edition_extras& extras) {
  write_preamble(out, document, extras);
  const std::vector<block>& blocks = document.blocks;
  bool titled = false, skipping = false, first_in_section = false;
  std::string section;
  std::vector<std::string> notes;  // the clinical notes printed, for their decisions
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const block& b = blocks[i];
    if (b.what == block::kind::section) {
      skipping = b.id == "contents";  // a printed page has no links to follow
      section = b.id;
      first_in_section = true;
      // A section opens a page of its own when less than a third of the page is left, or when
      // what opens it (its first subsection, kept whole) does not fit below its heading.
      std::size_t need = 20, next = i + 1;
      while (next < blocks.size() && blocks[next].what == block::kind::anchor)
        ++next;
      if (next < blocks.size() && blocks[next].what == block::kind::subsection)
        need = std::max<std::size_t>(
            need, std::min<std::size_t>(section_height(blocks, next + 1), 45) + 3);
      if (!skipping)
        out << ".br\n.ne " << need << "v\n.SH 1\n" << line_safe(roff_of(b.text, true)) << "\n";
      continue;
    }
    if (skipping || b.what == block::kind::anchor)
      continue;
    const bool first = std::exchange(first_in_section, false);
    switch (b.what) {
      case block::kind::title:
        if (!std::exchange(titled, true)) {
          out << ".TL\n" << line_safe(roff_of(b.text, true)) << "\n.LP\n";
          break;
        }
        [[fallthrough]];
      case block::kind::paragraph:
      case block::kind::sign_off:
        write_paragraph(out, blocks, i);
        break;
      case block::kind::subsection:
        if (section == "clinical-notes")
          notes.push_back(roff_of(b.text, true));
        // Each conclusion on a page of its own, with its advisory and the line its reviewer
        // signs.
        if (section == "conclusions" && !first)
          out << ".bp\n";
        else
          out << ".br\n.ne " << std::min<std::size_t>(section_height(blocks, i + 1), 45) << "v\n";
        out << ".SH 2\n" << line_safe(roff_of(b.text, true)) << "\n";
        break;
      case block::kind::screen:
        out << ".DS L\n.ft CR\n.ps 8\n.vs 9.6\n";
        for (const std::string& line : b.lines)
          out << (line.empty() ? "" : line_safe(escaped(line))) << "\n";
        out << ".ft\n.DE\n";
        break;
      case block::kind::table:
        write_table(out, b.rows);
        break;
      case block::kind::list:
        write_list(out, b);
        break;
      case block::kind::section:
      case block::kind::anchor:
        break;
    }
  }
  write_diagrams(out, extras.diagrams);
  write_changes_page(out, document, extras);
  write_sign_off_page(out, document, notes);
}

}  // namespace review_print
