// The benchmark's one table: its rows, the figures of a sample of timings, and the verdict on a
// target held against a reference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct table_row {
  std::string program, figure, n, measured, minimal, full, baseline, target;
};

// Prints `rows` under the column heads as a Markdown table, the figures right-aligned.
void print_table(const std::vector<table_row>& rows);

// `value` with `decimals` digits after the point.
std::string fixed(double value, int decimals);

struct statistics {
  std::size_t count = 0;
  double median = 0;
  double p99 = 0;  // nearest rank
};
statistics statistics_of(std::vector<double> values);

// "median / p99" of `s`, in milliseconds to three places.
std::string median_and_p99(const statistics& s);

// The target "at most `limit` times `reference`" for `measured`, as the table says it; adds
// `what` to `missed` when it is not met. "-" when there is no reference to hold it against.
std::string ratio_target(double measured, double reference, double limit,
                         std::vector<std::string>& missed, const std::string& what);
std::string verdict(bool met);

// A ratio shown beside a figure, held to no target: "(1.04x replay)" for `against` "replay".
std::string ratio_note(double ratio, std::string_view against);

// A program's two rows of a timing, `figure` with ", median" and ", p99": the median held
// against the replay's within `limit` times it (adding `target` to `missed` when it is not met),
// beside the echo floor's. Returns false, adding nothing, when there are no timings.
bool add_timing_rows(const std::string& program, const std::string& figure,
                     const std::string& target, double limit, const std::vector<double>& own,
                     const std::vector<double>& replay, const std::vector<double>& echo,
                     std::vector<table_row>& rows, std::vector<std::string>& missed);

// A row of a baseline's timings: its count and its median / p99, against nothing.
table_row baseline_timing_row(const std::string& name, const std::string& figure,
                              const std::vector<double>& milliseconds);

}  // namespace bench
