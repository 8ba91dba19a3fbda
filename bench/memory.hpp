// Memory of a program as built: its peak resident size, which the launcher reports for the
// program it forked, and its private memory, sampled while it runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "report_table.hpp"

namespace bench {

// A process's private memory in KiB: the Anonymous line of /proc/PID/smaps_rollup, the pages
// it has written itself (heap, stack, and its copies of the pages of data the loader relocated),
// which each running copy of a program costs on its own. -1 where the file is missing: it is
// Linux's (4.14 and later), and macOS and the BSDs have none, so there the private figures are
// left out of the table and held to no target.
long private_kib(pid_t process);

// Whether this system has smaps_rollup files: where it does, a program whose private memory
// cannot be read is a failed measurement.
bool private_memory_measurable();

// The value in kB of the line `field` ("Anonymous") of the text of an smaps_rollup file; -1 when
// it has none.
long rollup_field_of(std::string_view smaps_rollup, std::string_view field);

// The largest of the samples taken of a process's private memory.
class private_peak {
 public:
  void sample(pid_t process);
  long kib() const { return kib_; }  // -1: no sample was taken, or none could be

 private:
  long kib_ = -1;
};

// One program's rows: its private memory held against the echo floor's (a miss is added to
// `missed`), and its peak resident size beside the floor's. A figure that is not known (<= 0)
// makes no row.
void add_memory_rows(const std::string& program, long own_rss_kib, long echo_rss_kib,
                     long own_private_kib, long echo_private_kib, std::vector<table_row>& rows,
                     std::vector<std::string>& missed);

// A baseline's rows, against nothing.
void add_baseline_memory_rows(const std::string& name, long rss_kib, long private_kib,
                              std::vector<table_row>& rows);

}  // namespace bench
