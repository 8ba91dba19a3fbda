// The review document as groff -ms and tbl: the Markdown that eyecare_consult_paths --review
// writes, read line by line (headings, paragraphs, lists, tables, fenced screens).
#include "roff_edition.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <ostream>
#include <sstream>
#include <utility>

namespace review_print {

namespace {

// The line length of the page, in characters of the tables' 8-point type (Courier, the widest
// of the faces used), and the room tbl leaves between two columns.
constexpr std::size_t table_budget = 98;
constexpr std::size_t column_gap = 3;
constexpr std::size_t char_points = 48;  // tenths of a point: Courier's advance at 8 points

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Text for troff: backslashes escaped, and a full stop or apostrophe that would open a line
// made harmless. Table cells lose the '\' that kept their '|' from ending the cell.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '|')
      continue;
    out += c == '\\' ? std::string("\\e") : std::string(1, c);
  }
  return out;
}

std::string line_safe(std::string text) {
  if (!text.empty() && (text.front() == '.' || text.front() == '\''))
    text.insert(0, "\\&");
  return text;
}

// One Markdown span of text (code, bold, links) as troff; `plain` gets the same text as read,
// without markup. A key in code may break after each underscore.
std::string inline_roff(std::string_view md, bool bold, std::string* plain = nullptr) {
  std::string out, text;
  std::size_t i = 0;
  while (i < md.size()) {
    if (md[i] == '`') {
      const std::size_t end = md.find('`', i + 1);
      if (end != std::string_view::npos) {
        const std::string_view code = md.substr(i + 1, end - i - 1);
        out += bold ? "\\f(CB" : "\\f(CR";
        for (char c : escaped(code))
          out += c == '_' ? std::string("_\\:") : std::string(1, c);
        out += "\\fP";
        text += code;
        i = end + 1;
        continue;
      }
    }
    if (starts_with(md.substr(i), "**")) {
      const std::size_t end = md.find("**", i + 2);
      if (end != std::string_view::npos) {
        const std::string_view strong = md.substr(i + 2, end - i - 2);
        out += "\\fB" + escaped(strong) + "\\fP";
        text += strong;
        i = end + 2;
        continue;
      }
    }
    if (md[i] == '*' && i + 1 < md.size() && md[i + 1] != ' ') {
      const std::size_t end = md.find('*', i + 1);
      if (end != std::string_view::npos && md[end - 1] != ' ') {
        const std::string_view emphasis = md.substr(i + 1, end - i - 1);
        out += "\\fI" + escaped(emphasis) + "\\fP";
        text += emphasis;
        i = end + 1;
        continue;
      }
    }
    if (md[i] == '[') {
      const std::size_t close = md.find("](", i);
      const std::size_t end = close == std::string_view::npos ? close : md.find(')', close);
      if (end != std::string_view::npos) {
        // A link prints as its text; one to another file says which, unless its text does.
        std::string inner;
        out += inline_roff(md.substr(i + 1, close - i - 1), bold, &inner);
        text += inner;
        const std::string_view target = md.substr(close + 2, end - close - 2);
        const std::string_view file = target.substr(0, target.find('#'));
        if (!file.empty() && inner != file) {
          out += " (" + escaped(file) + ")";
          text += " (" + std::string(file) + ")";
        }
        i = end + 1;
        continue;
      }
    }
    out += escaped(md.substr(i, 1));
    text += md[i];
    ++i;
  }
  if (plain)
    *plain = text;
  return out;
}

// The cells of a Markdown table row "| a | b |", trimmed.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      const std::size_t first = cell.find_first_not_of(' ');
      const std::size_t last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

// The longest stretch that cannot be broken: between blanks, and in code between underscores.
std::size_t narrowest(const std::string& md) {
  std::string plain;
  inline_roff(md, false, &plain);
  std::size_t longest = 0, run = 0;
  for (char c : plain) {
    run = c == ' ' || c == '_' ? 0 : run + 1;
    longest = std::max(longest, run + (c == '_'));
  }
  return longest;
}

std::size_t plain_size(const std::string& md) {
  std::string plain;
  inline_roff(md, false, &plain);
  return plain.size();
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
void write_table(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  const std::size_t columns = rows.front().size();
  const bool has_header = std::any_of(rows.front().begin(), rows.front().end(),
                                      [](const std::string& c) { return !c.empty(); });
  std::vector<std::size_t> least(columns, 1), natural(columns, 1);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
      least[c] = std::max(least[c], narrowest(row[c]) + 1);
      natural[c] = std::max(natural[c], plain_size(row[c]));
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
      std::string text = inline_roff(c < rows[r].size() ? rows[r][c] : "", r == 0);
      std::replace(text.begin(), text.end(), '@', ' ');
      out << (c ? "@" : "") << "T{\n" << line_safe(text) << "\nT}";
    }
    out << "\n";
    if (r == 0 && has_header)
      out << ".TH\n";
  }
  out << ".TE\n.ad\n.ps\n.vs\n";
}

// A shaded block, as the screens draw their banners: filled grey, one character cell wide.
void define_shades(std::ostream& out) {
  for (const auto& [glyph, grey] : {std::pair{"u2593", ".35"}, {"u2592", ".65"}, {"u2591", ".85"}})
    out << ".char \\[" << glyph << "] \\Z'\\v'.2m'\\D'Fg " << grey
        << "'\\D'P .6m 0 0 -.95m -.6m 0''\\h'.6m'\n";
}

// About how many lines of body text the lines from `from` take up to the next heading: a
// subsection that fits a page is kept on one.
std::size_t section_height(const std::vector<std::string>& lines, std::size_t from) {
  std::size_t halves = 6;  // the heading
  bool screen = false;
  for (std::size_t i = from; i < lines.size() && !starts_with(lines[i], "#"); ++i) {
    if (starts_with(lines[i], "```"))
      screen = !screen;
    else if (!lines[i].empty())  // a screen line; a paragraph or list item with its space
      halves += screen ? 2 : 1 + 2 * (lines[i].size() / 100 + 1);
  }
  return (halves + 1) / 2 + 1;
}

struct header_fields {
  std::string program, version, fingerprint;
};

header_fields header_of(const std::vector<std::string>& lines) {
  header_fields h;
  for (const std::string& line : lines) {
    if (!starts_with(line, "| "))
      continue;
    const auto cells = cells_of(line);
    if (cells.size() != 2)
      continue;
    std::string value = cells[1];
    value.erase(std::remove(value.begin(), value.end(), '`'), value.end());
    if (cells[0] == "Program" && h.program.empty())
      h.program = value;
    else if (cells[0] == "Version" && h.version.empty())
      h.version = value;
    else if (cells[0] == "Content fingerprint" && h.fingerprint.empty())
      h.fingerprint = value;
  }
  return h;
}

void write_preamble(std::ostream& out, const header_fields& h, const edition_extras& extras) {
  const std::size_t pages = extras.pages;
  out << ".\\\" " << escaped(h.program)
      << ": the rules for review, the printable edition. Made by scripts/render-docs from\n"
      << ".\\\" the review document; regenerate it rather than editing it.\n"
      << ".pl 29.7c\n.nr PO 2.2c\n.nr LL 16.6c\n.nr HM 2c\n.nr FM 2c\n.nr PS 10\n.nr VS 12\n"
      << ".nr PD 0.5v\n.nr HY 0\n"
      << ".ds LH " << escaped(h.program) << ", version " << escaped(h.version) << "\n"
      << ".ds CH\n.ds RH content fingerprint \\f(CR" << escaped(h.fingerprint) << "\\fP\n"
      << ".ds LF\n.ds CF Page %" << (pages ? " of " + std::to_string(pages) : "")
      << "\n.ds RF\n.P1\n"
      << ".pdfinfo /Title " << escaped(h.program) << ": the rules for review, version "
      << escaped(h.version) << ", content fingerprint " << escaped(h.fingerprint) << "\n";
  if (!extras.made_with.empty())
    out << ".pdfinfo /Keywords made with " << escaped(extras.made_with) << "\n";
  define_shades(out);
}

// The diagram's parts, each under its heading and kept whole on one page, as many to a page as
// fit one below another; a part whose size is not given fills a page of its own.
void write_diagrams(std::ostream& out, const std::vector<std::string>& diagrams) {
  if (diagrams.empty())
    return;
  out << ".bp\n.SH 1\nThe decision diagram"
      << (diagrams.size() > 1 ? ", in " + std::to_string(diagrams.size()) + " parts" : "")
      << "\n.LP\nEach box is a question and each ellipse a conclusion; a dashed box stands for a "
         "question drawn in another part, which it names.\n";
  for (std::size_t i = 0; i < diagrams.size(); ++i) {
    // "FILE,WIDTH[,HEIGHT]": the picture scaled to WIDTH, HEIGHT high.
    std::vector<std::string> fields;
    std::istringstream in(diagrams[i]);
    for (std::string field; std::getline(in, field, ',');)
      fields.push_back(field);
    out << ".br\n"
        << (fields.size() > 2 ? ".ne " + fields[2] + "+4v\n"
            : i > 0           ? ".bp\n"
                              : "")
        << ".SH 2\nDecision diagram";
    if (diagrams.size() > 1)
      out << ", part " << i + 1 << " of " << diagrams.size();
    out << "\n.LP\n.PDFPIC -C " << fields[0];
    if (fields.size() > 1)
      out << ' ' << fields[1];
    out << "\n";
  }
}

// A line of the change report as no-fill Courier: one longer than the line breaks after a
// blank, its rest indented under it.
void write_report_line(std::ostream& out, std::string line) {
  constexpr std::size_t room = 96;
  const std::size_t indent = line.find_first_not_of(' ');
  while (line.size() > room) {
    std::size_t cut = line.rfind(' ', room);
    if (cut == std::string::npos || cut <= indent + 4)
      cut = room;
    out << line_safe(escaped(line.substr(0, cut))) << "\n";
    line = std::string(indent == std::string::npos ? 4 : indent + 4, ' ') +
           line.substr(line[cut] == ' ' ? cut + 1 : cut);
  }
  out << line_safe(escaped(line)) << "\n";
}

// What changed since the content last approved, from the approved-content record.
void write_changes_page(std::ostream& out, const header_fields& h, const edition_extras& e) {
  out << ".bp\n.SH 1\nChanges since the approved content\n.LP\n";
  if (e.approved == edition_extras::approval::no_record) {
    out << "No approved content is on record for this program. Nothing in this edition has "
           "been approved before: every page of it is to be read, and none is known to be "
           "unchanged.\n";
    return;
  }
  out << (e.approved == edition_extras::approval::unchanged
              ? "Nothing has changed since the approved content: the program as built has the "
                "tables that were approved, and every answer sequence ends where it did."
              : "The program as built differs from the approved content as follows. A "
                "conclusion named under \\(lqSign-off voided\\(rq is to be read and signed "
                "again.")
      << " The change report of \\f(CReyecare_consult_paths --compare\\fP against the "
         "approved record of \\f(CR"
      << escaped(h.program) << "\\fP:\n.LP\n.nf\n.ft CR\n.ps 8\n.vs 9.6\n";
  // Not a display: a display is kept whole, and a long report would leave this page empty.
  for (const std::string& line : lines_of(e.change_report))
    write_report_line(out, line);
  out << ".ft\n.ps\n.vs\n.fi\n";
}

// An empty tick box, as large as a capital letter.
constexpr std::string_view tick_box = "\\Z'\\v'.1m'\\D'p .7m 0 0 -.8m -.7m 0''\\h'1.1m'";

void write_sign_off_page(std::ostream& out, const header_fields& h,
                         const std::vector<std::string>& notes) {
  const std::string field = "\\l'9.5c'";
  out << ".bp\n.SH 1\nSign-off\n";
  if (!notes.empty()) {
    out << ".LP\nEach clinical note printed in this edition, with the owner's decision on it: "
           "accept the program as it stands on that point, change it as the note asks, or "
           "withdraw what it concerns from use. Under each, the versions of the guidelines "
           "checked.\n";
    for (const std::string& note : notes)
      out << ".br\n.ne 5v\n.LP\n\\fB" << note << "\\fR\n.br\n"
          << tick_box << "accept"
          << "\\h'2m'" << tick_box << "change\\h'2m'" << tick_box << "withdraw\n.br\n"
          << "Guideline versions checked:\\h'|6.5c'" << field << "\n";
  }
  out << ".br\n.ne 42v\n.LP\n"
      << "I have read this document page by page: every question, rule, conclusion, advisory "
         "and introduction page of\n\\f(CR"
      << escaped(h.program) << "\\fP, version " << escaped(h.version)
      << ", and record my decision on their use in this clinic.\n"
      << ".sp 0.5\n.LP\n\\fBDecision:\\fP\\h'|3c'" << tick_box << "approved\\h'2m'" << tick_box
      << "approved with conditions\\h'2m'" << tick_box << "rejected\n.sp 0.5\n.LP\n"
      << "Conditions:\\h'|3c'\\l'13.5c'\n.sp 1\n.LP\n\\h'|3c'\\l'13.5c'\n"
      << ".LP\nThe approval holds for the content fingerprint below and no other. Before use, "
         "check that \\f(CR"
      << escaped(h.program)
      << " --version\\fP prints the same fingerprint; a program that prints another is not "
         "the one signed here.\n"
      << ".sp 1.5\n.LP\n\\fBContent fingerprint signed:\\fP \\f(CB" << escaped(h.fingerprint)
      << "\\fP\n.sp 3\n";
  for (const char* name : {"Name", "Role", "Date", "Signature", "Fingerprint, copied by hand"})
    out << ".LP\n" << name << ":\\h'|6.5c'" << field << "\n.sp 2.5\n";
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

bool write_roff_edition(std::ostream& out, std::string_view markdown, const edition_extras& extras,
                        std::string& error) {
  const std::vector<std::string> lines = lines_of(markdown);
  const header_fields header = header_of(lines);
  if (header.program.empty() || header.version.empty() || header.fingerprint.empty()) {
    error = "not a review document: its header names no program, version or content fingerprint";
    return false;
  }
  write_preamble(out, header, extras);
  bool titled = false, skipping = false;
  std::string section;
  bool first_in_section = false;
  std::vector<std::string> notes;  // the clinical notes printed, for their decisions
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (starts_with(line, "## ")) {
      skipping = line == "## Contents";
      section = line;
      first_in_section = true;
      // A section opens a page of its own when less than a third of the page is left, or when
      // what opens it (its first subsection, kept whole) does not fit below its heading.
      std::size_t need = 20, next = i + 1;
      while (next < lines.size() && (lines[next].empty() || starts_with(lines[next], "<a id=")))
        ++next;
      if (next < lines.size() && starts_with(lines[next], "### "))
        need = std::max<std::size_t>(
            need, std::min<std::size_t>(section_height(lines, next + 1), 45) + 3);
      if (!skipping)
        out << ".br\n.ne " << need << "v\n.SH 1\n"
            << line_safe(inline_roff(line.substr(3), true)) << "\n";
      continue;
    }
    if (skipping || line.empty() || starts_with(line, "<a id="))
      continue;
    const bool first = std::exchange(first_in_section, false);
    if (starts_with(line, "# ") && !titled) {
      out << ".TL\n" << line_safe(inline_roff(line.substr(2), true)) << "\n.LP\n";
      titled = true;
    } else if (starts_with(line, "### ")) {
      if (section == "## Clinical notes")
        notes.push_back(inline_roff(line.substr(4), true));
      // Each conclusion on a page of its own, with its advisory and the line its reviewer signs.
      if (section == "## Conclusions" && !first)
        out << ".bp\n";
      else
        out << ".br\n.ne " << std::min<std::size_t>(section_height(lines, i + 1), 45) << "v\n";
      out << ".SH 2\n" << line_safe(inline_roff(line.substr(4), true)) << "\n";
    } else if (starts_with(line, "```")) {
      out << ".DS L\n.ft CR\n.ps 8\n.vs 9.6\n";
      for (++i; i < lines.size() && !starts_with(lines[i], "```"); ++i)
        out << (lines[i].empty() ? "" : line_safe(escaped(lines[i]))) << "\n";
      out << ".ft\n.DE\n";
    } else if (starts_with(line, "|")) {
      std::vector<std::vector<std::string>> rows;
      for (; i < lines.size() && starts_with(lines[i], "|"); ++i)
        if (!starts_with(lines[i], "|---"))
          rows.push_back(cells_of(lines[i]));
      --i;
      write_table(out, rows);
    } else if (starts_with(line, "- ")) {
      out << ".IP \\(bu 2n\n" << line_safe(inline_roff(line.substr(2), false)) << "\n";
    } else if (starts_with(line, "  - ")) {
      // An item of a list inside an item: indented under it.
      out << ".RS\n.IP \\(en 2n\n" << line_safe(inline_roff(line.substr(4), false)) << "\n.RE\n";
    } else if (const std::size_t dot = line.find(". ");
               dot != std::string::npos && dot > 0 &&
               std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(dot),
                           [](char c) { return c >= '0' && c <= '9'; })) {
      // A numbered list (an example consultation) is kept on one page when it fits one.
      if (starts_with(line, "1. ")) {
        std::size_t items = 1;
        while (i + items < lines.size() && !lines[i + items].empty() &&
               std::isdigit(static_cast<unsigned char>(lines[i + items][0])))
          ++items;
        out << ".br\n.ne " << std::min<std::size_t>(items * 3 / 2 + 2, 45) << "v\n";
      }
      out << ".IP " << line.substr(0, dot + 1) << " 4n\n"
          << line_safe(inline_roff(line.substr(dot + 2), false)) << "\n";
    } else {
      // A paragraph that introduces what follows stays on its page with it: with the whole
      // screen or numbered list that follows, or with the first lines of anything else.
      if (line.back() == ':') {
        std::size_t next = i + 1, screen = 0, items = 0;
        while (next < lines.size() && lines[next].empty())
          ++next;
        if (next < lines.size() && starts_with(lines[next], "```"))
          while (++next < lines.size() && !starts_with(lines[next], "```"))
            ++screen;
        else
          while (next + items < lines.size() && !lines[next + items].empty() &&
                 std::isdigit(static_cast<unsigned char>(lines[next + items][0])))
            ++items;
        const std::size_t own = line.size() / 100 + 2;
        out << ".br\n.ne "
            << std::min<std::size_t>(screen  ? screen + own + 1
                                     : items ? items * 3 / 2 + own + 2
                                             : own + 4,
                                     50)
            << "v\n";
      }
      out << ".LP\n" << line_safe(inline_roff(line, false)) << "\n";
    }
  }
  write_diagrams(out, extras.diagrams);
  write_changes_page(out, header, extras);
  write_sign_off_page(out, header, notes);
  return true;
}

}  // namespace review_print
