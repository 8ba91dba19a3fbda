// Laying out the benchmark's table and working out the figures it shows.
#include "report_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace bench {

namespace {

// Reduces samples of timings to a count, a median and a 99th percentile, formats them as rows of
// ready text and prints the rows as a Markdown table. The row builders hold some figures against a
// reference; a missed target neither throws nor prints, but is added to a list that the caller
// passes in. Printing takes two passes, because the column widths depend on all the rows.
constexpr std::size_t columns = 8;
constexpr std::array<std::string_view, columns> heads{
    "program", "figure", "n", "measured", "minimal payload", "full repaint", "baseline", "target"};

// The figures' columns, from "n" to "baseline", are right-aligned.
bool right_aligned(std::size_t column) {
  return column >= 2 && column <= 6;
}

// The order must match `heads` and the range in right_aligned. The views point into `r`, which has
// to outlive the array.
std::array<std::string_view, columns> cells_of(const table_row& r) {
  return {r.program, r.figure, r.n, r.measured, r.minimal, r.full, r.baseline, r.target};
}

void print_line(const std::array<std::string_view, columns>& cells,
                const std::array<std::size_t, columns>& width) {
  std::string text = "|";
  for (std::size_t c = 0; c < columns; ++c) {
    // Each width must be at least the cell's size, or this unsigned subtraction wraps round to a
    // huge padding; print_table ensures it by measuring heads and rows first.
    const std::string pad(width[c] - cells[c].size(), ' ');
    const std::string cell(cells[c]);
    text += ' ';
    text += right_aligned(c) ? pad + cell : cell + pad;
    text += " |";
  }
  std::puts(text.c_str());
}

}  // namespace

void print_table(const std::vector<table_row>& rows) {
  std::array<std::size_t, columns> width{};
  for (std::size_t c = 0; c < columns; ++c)
    width[c] = heads[c].size();
  for (const table_row& r : rows) {
    const auto cells = cells_of(r);
    for (std::size_t c = 0; c < columns; ++c)
      width[c] = std::max(width[c], cells[c].size());
  }
  print_line(heads, width);
  std::string rule = "|";
  // A cell takes its width plus a space on either side. A right-aligned column of width 8 thus
  // gets nine dashes and a colon, ten characters in all.
  for (std::size_t c = 0; c < columns; ++c)
    rule +=
        (right_aligned(c) ? std::string(width[c] + 1, '-') + ":" : std::string(width[c] + 2, '-')) +
        "|";
  std::puts(rule.c_str());
  for (const table_row& r : rows)
    print_line(cells_of(r), width);
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Takes a copy because it sorts. An empty sample gives zeros, which callers recognise by the count
// or by a reference of 0.
statistics statistics_of(std::vector<double> values) {
  statistics s;
  s.count = values.size();
  if (values.empty())
    return s;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  // Nearest rank: the smallest value at or above which 99% of the values lie.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  // For 250 values the rank is ceil(247.5) = 248, so index 247 is taken. Below 100 values the rank
  // equals the count and p99 is simply the largest value.
  s.p99 = values[std::max<std::size_t>(rank, 1) - 1];
  return s;
}

std::string median_and_p99(const statistics& s) {
  return fixed(s.median, 3) + " / " + fixed(s.p99, 3);
}

std::string verdict(bool met) {
  return met ? "met" : "MISSED";
}

std::string ratio_target(double measured, double reference, double limit,
                         std::vector<std::string>& missed, const std::string& what) {
  // Without a reference nothing is judged, so nothing is added to `missed` either.
  if (reference <= 0)
    return "-";
  const double ratio = measured / reference;
  // The unrounded ratio decides: 1.204 against a limit of 1.2 reads "1.20x, MISSED".
  const bool met = ratio <= limit;
  if (!met)
    missed.push_back(what);
  return "<= " + fixed(limit, 1) + "x: " + fixed(ratio, 2) + "x, " + verdict(met);
}

bool add_timing_rows(const std::string& program, const std::string& figure,
                     const std::string& target, double limit, const std::vector<double>& own,
                     const std::vector<double>& replay, const std::vector<double>& echo,
                     std::vector<table_row>& rows, std::vector<std::string>& missed) {
  const statistics s = statistics_of(own);
  const statistics r = statistics_of(replay);
  const statistics floor = statistics_of(echo);
  if (s.count == 0)
    return false;
  rows.push_back({program, figure + ", median", std::to_string(s.count), fixed(s.median, 3), "-",
                  "-", fixed(r.median, 3),
                  ratio_target(s.median, r.median, limit, missed, program + " " + target) + " " +
                      ratio_note(s.median / floor.median, "echo floor")});
  // The p99 is only shown beside the replay's; it has no limit and can never add to `missed`.
  rows.push_back({program, figure + ", p99", std::to_string(s.count), fixed(s.p99, 3), "-", "-",
                  fixed(r.p99, 3), ratio_note(s.p99 / r.p99, "replay")});
  return true;
}

std::string ratio_note(double ratio, std::string_view against) {
  // Appended piece by piece: GCC 12 warns falsely on a literal added to a temporary string.
  std::string text = "(";
  text += fixed(ratio, 2);
  text += "x ";
  text += against;
  text += ')';
  return text;
}

table_row baseline_timing_row(const std::string& name, const std::string& figure,
                              const std::vector<double>& milliseconds) {
  // An empty sample still makes a row, with count 0 and "0.000 / 0.000".
  const statistics s = statistics_of(milliseconds);
  return {name, figure, std::to_string(s.count), median_and_p99(s), "-", "-", "-", ""};
}

}  // namespace bench
