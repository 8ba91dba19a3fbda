// What the launcher writes to the driver on its report pipe: two fixed records, in this order.
#pragma once

#include <cstdint>

// Written once the program has been forked.
struct launcher_started {
  std::int64_t start_ns = 0;  // CLOCK_MONOTONIC just before the fork
  std::int64_t pid = 0;       // the program's process
};

// Written once the program has ended.
struct launcher_ended {
  std::int64_t wait_status = 0;  // as wait4 gave it
  std::int64_t max_rss_kib = 0;  // the program's peak resident size (ru_maxrss)
};
