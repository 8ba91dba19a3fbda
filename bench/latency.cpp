// The rows of key latency.
#include "latency.hpp"

namespace bench {

namespace {

constexpr double latency_to_replay = 1.2;

// The same by what the key does, each against the replay's keys of the same kind. The keys
// that turn the introduction's pages and start the first consultation are too few to show.
void add_rows_by_kind(const std::string& program, const key_latencies& own,
                      const key_latencies& replay, std::vector<table_row>& rows) {
  for (std::size_t i = 0; i < traffic_rows; ++i) {
    const auto row = static_cast<traffic_row>(i);
    const statistics by = statistics_of(own.by_row[i]);
    const statistics replay_by = statistics_of(replay.by_row[i]);
    if (by.count == 0 || replay_by.count == 0 || row == traffic_row::start ||
        row == traffic_row::introduction_page)
      continue;
    rows.push_back(
        {program, "ms: key to end of update, " + std::string(step_name(row)) + ", median / p99",
         std::to_string(by.count), median_and_p99(by), "-", "-", median_and_p99(replay_by),
         ratio_note(by.median / replay_by.median, "replay median")});
  }
}

}  // namespace

void key_latencies::add(key_role role, double ms) {
  all.push_back(ms);
  by_row[static_cast<std::size_t>(row_of(role))].push_back(ms);
}

void add_latency_rows(const std::string& program, const key_latencies& own,
                      const key_latencies& replay, const std::vector<double>& echo_ms,
                      std::vector<table_row>& rows, std::vector<std::string>& missed) {
  if (add_timing_rows(program, "ms: key to end of screen update", "key to screen update",
                      latency_to_replay, own.all, replay.all, echo_ms, rows, missed))
    add_rows_by_kind(program, own, replay, rows);
}

}  // namespace bench
