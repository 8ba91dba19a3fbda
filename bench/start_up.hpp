// Start-up: the time from the fork to the complete first screen, for each program, the replay
// of its first screen and the echo floor, taken in turn.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pty_run.hpp"
#include "report_table.hpp"
#include "terminal_check.hpp"

namespace bench {

// One of the binaries whose start-up is timed, and where its times go.
struct starter {
  std::string name;
  command what;
  expected_screen first;
  std::string leaving_keys;  // typed at the first screen: the run then ends at once
  std::vector<double>* times;
};

// Starts each of `starters` in turn, `rounds` times, after a first round that only warms the
// caches, so that a slow spell of the machine falls on all of them alike. Tells on standard
// error and returns false when a start did not go as it should.
bool time_start_ups(const std::vector<starter>& starters, std::size_t rounds);

// One program's rows: its median held against the replay of its first screen, and its p99.
// A missed target is added to `missed`.
void add_start_up_rows(const std::string& program, const std::vector<double>& own,
                       const std::vector<double>& replay, const std::vector<double>& echo,
                       std::vector<table_row>& rows, std::vector<std::string>& missed);

}  // namespace bench
