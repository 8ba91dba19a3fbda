// Peak resident memory, as the launcher reports it for the program it forked.
#pragma once

#include <string>
#include <vector>

#include "report_table.hpp"

namespace bench {

// One program's row: its peak held against the echo floor's. A missed target is added to
// `missed`. Nothing when the run ended before the peak was known.
void add_memory_row(const std::string& program, long own_kib, long echo_kib,
                    std::vector<table_row>& rows, std::vector<std::string>& missed);

// A baseline's row, against nothing.
void add_baseline_memory_row(const std::string& name, long kib, std::vector<table_row>& rows);

}  // namespace bench
