// Key latency: the time from writing a key to reading the byte that completed the screen's
// update, for every key of a run and by what the key does.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "report_table.hpp"
#include "traffic.hpp"

namespace bench {

struct key_latencies {
  std::vector<double> all;  // milliseconds, every key but the last
  std::array<std::vector<double>, traffic_rows> by_row;

  void add(key_role role, double ms);
};

// One program's latency rows: its median held against the replay of its own frames, its p99,
// and the same by kind of key. Every target missed is added to `missed`.
void add_latency_rows(const std::string& program, const key_latencies& own,
                      const key_latencies& replay, const std::vector<double>& echo_ms,
                      std::vector<table_row>& rows, std::vector<std::string>& missed);

}  // namespace bench
