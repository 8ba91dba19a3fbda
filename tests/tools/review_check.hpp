// Reads a review document back and checks it against the tables and the program's own screens:
// the decision table row by row, and each conclusion's advisory text against a scripted run of
// the whole program on the example answers the section gives.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "consult/console/screen_text.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/window_layout.hpp"
#include "consult/replay/answer_paths.hpp"

namespace review_check {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The cells of a Markdown table row "| a | b |", trimmed.
inline std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::size_t at = 1;
  while (at < row.size()) {
    const std::size_t end = row.find(" |", at);
    if (end == std::string::npos)
      break;
    std::string c = row.substr(at, end - at);
    while (!c.empty() && c.front() == ' ')
      c.erase(0, 1);
    out.push_back(c);
    at = end + 2;
  }
  return out;
}

// How many '#' open a heading line; 0 for any other line.
inline std::size_t heading_level(const std::string& line) {
  const std::size_t n = line.find_first_not_of('#');
  return n != std::string::npos && n > 0 && line[n] == ' ' ? n : 0;
}

// The lines of the document from the heading `first` up to the next heading of its level or
// higher (or the end).
inline std::vector<std::string> section(const std::vector<std::string>& doc,
                                        const std::string& first) {
  std::vector<std::string> out;
  const std::size_t level = heading_level(first);
  bool inside = false;
  for (const std::string& line : doc) {
    const std::size_t l = heading_level(line);
    if (inside && l > 0 && l <= level)
      break;
    inside = inside || line == first;
    if (inside)
      out.push_back(line);
  }
  return out;
}

// A finding key as the document writes it, between backquotes.
inline std::string code(std::string_view key) {
  std::string out(1, '`');
  out.append(key);
  out += '`';
  return out;
}

// Checks the decision table: one row per rule in order, one column per finding the rules name,
// each cell blank or, for each condition the rule has on that finding, its place in the rule and
// y or "not y" ("2 y, 4 not y").
inline void expect_decision_table(const std::vector<std::string>& doc,
                                  const consult::program_profile& p) {
  const auto table = section(doc, "## Decision table");
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : table)
    if (line.rfind("| ", 0) == 0)
      rows.push_back(cells(line));
  ASSERT_EQ(rows.size(), p.rules.size() + 1) << "a header and one row per rule";
  std::set<std::string> named;
  for (const consult::rule& r : p.rules)
    for (const consult::condition& c : r.conditions())
      named.insert(code(c.finding_key));
  const std::vector<std::string>& header = rows[0];
  ASSERT_EQ(header.size(), named.size() + 2);
  EXPECT_EQ(std::set<std::string>(header.begin() + 1, header.end() - 1), named);
  for (std::size_t i = 0; i < p.rules.size(); ++i) {
    const std::vector<std::string>& row = rows[i + 1];
    ASSERT_EQ(row.size(), header.size()) << "rule " << i + 1;
    EXPECT_EQ(row[0], std::to_string(i + 1));
    std::map<std::string, std::string> wanted;
    std::size_t order = 0;
    for (const consult::condition& c : p.rules[i].conditions()) {
      std::string& cell = wanted[code(c.finding_key)];
      cell += std::string(cell.empty() ? "" : ", ") + std::to_string(++order) +
              (c.wanted == consult::polarity::present ? " y" : " not y");
    }
    for (std::size_t col = 1; col + 1 < header.size(); ++col)
      EXPECT_EQ(row[col], wanted[header[col]]) << "rule " << i + 1 << ", " << header[col];
    EXPECT_NE(row.back().find(std::string(p.rules[i].conclusion_key)), std::string::npos)
        << "rule " << i + 1;
  }
}

// The keys of the numbered example sequence "1. `finding` **y**: ..." in `lines`.
inline std::string example_keys(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) {
    const std::size_t at = line.find("` **");
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) &&
        at != std::string::npos)
      keys += line[at + 4];
  }
  return keys;
}

// The fenced blocks among `lines`, each as one text.
inline std::vector<std::string> fenced(const std::vector<std::string>& lines) {
  std::vector<std::string> blocks;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.rfind("```", 0) == 0) {
      if (!inside)
        blocks.emplace_back();
      inside = !inside;
    } else if (inside) {
      blocks.back() += line + '\n';
    }
  }
  return blocks;
}

// A window's interior on a screen, each line's trailing blanks and the trailing empty lines cut.
inline std::string interior_text(const consult::screen_image& s, int window) {
  const consult::window_interior in = consult::interior_of(window);
  std::vector<std::string> lines;
  for (int row = in.top; row < in.top + in.rows; ++row) {
    const std::string full = consult::row_text(s, row);
    std::string line;
    int column = -1;
    for (unsigned char c : full) {
      column += (c & 0xC0) != 0x80;
      if (column >= in.left && column < in.left + in.columns)
        line += static_cast<char>(c);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  std::string text;
  for (const std::string& line : lines)
    text += line + '\n';
  return text;
}

// Each conclusion section (an anchor line, then "### KEY...") shows as its advisory exactly
// what a scripted run of the whole program shows on the example answers it gives: every page,
// then the another-consult prompt. Returns how many sections were checked.
inline std::size_t expect_advisories_as_run(const std::vector<std::string>& doc,
                                            const consult::program_profile& p) {
  std::size_t checked = 0;
  for (const consult::advisory& a : p.advisories) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i + 2 < doc.size() && lines.empty(); ++i)
      if (doc[i].rfind("<a id=\"conclusion-", 0) == 0 &&
          doc[i + 2].rfind("### " + std::string(a.conclusion_key), 0) == 0 &&
          (doc[i + 2].size() == 4 + a.conclusion_key.size() ||
           doc[i + 2][4 + a.conclusion_key.size()] == ':'))
        lines = section(doc, doc[i + 2]);
    if (lines.empty()) {
      ADD_FAILURE() << "no section for " << a.conclusion_key;
      continue;
    }
    const std::string keys = example_keys(lines);
    const consult::consultation_record r = consult::replay(p, keys);
    if (!r.complete || r.conclusion != a.conclusion_key) {
      ADD_FAILURE() << a.conclusion_key << ": the example " << keys << " ends elsewhere";
      continue;
    }
    const std::size_t intro = p.introduction.size(), pages = a.pages().size();
    const auto reads = consult::screens_at_reads(
        p, std::string(intro, ' ') + keys + std::string(pages - 1, ' ') + 'n');
    if (reads.size() < intro + keys.size() + pages) {
      ADD_FAILURE() << a.conclusion_key << ": the run read fewer keys than it was given";
      continue;
    }
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < pages; ++i)
      shown.push_back(
          interior_text(reads[intro + keys.size() + i].picture, consult::advisory_window));
    EXPECT_EQ(fenced(lines), shown) << a.conclusion_key;
    ++checked;
  }
  return checked;
}

// Each dead end of the fallback (a section "### ...: no conclusion") shows as its apology exactly
// what a scripted run of the whole program shows on the example answers of that section: the
// consult window with the answers given and the apology. Returns how many dead ends were
// checked.
inline std::size_t expect_apologies_as_run(const std::vector<std::string>& doc,
                                           const consult::program_profile& p) {
  static const std::string ending = ": no conclusion";
  std::size_t checked = 0;
  for (const std::string& heading : doc) {
    if (heading.rfind("### ", 0) != 0 || heading.size() < ending.size() ||
        heading.compare(heading.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    const auto lines = section(doc, heading);
    const std::string keys = example_keys(lines);
    const consult::consultation_record r = consult::replay(p, keys);
    if (!r.complete || r.rule) {
      ADD_FAILURE() << heading << ": the example " << keys << " does not end in the apology";
      continue;
    }
    const std::size_t intro = p.introduction.size();
    const auto reads = consult::screens_at_reads(p, std::string(intro, ' ') + keys + 'n');
    if (reads.size() <= intro + keys.size()) {
      ADD_FAILURE() << heading << ": the run read fewer keys than it was given";
      continue;
    }
    const std::vector<std::string> shown{
        interior_text(reads[intro + keys.size()].picture, consult::consult_window)};
    EXPECT_EQ(fenced(lines), shown) << heading;
    ++checked;
  }
  return checked;
}

}  // namespace review_check
