// In-process figures with Google Benchmark: the engine's cost per consultation on the scripted
// device, and the screen model's cost per presented frame.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "programs_under_test.hpp"
#include "report_table.hpp"

namespace bench {

struct engine_figure {
  std::string program;
  std::string figure;
  double nanoseconds = 0;  // real time per item
  long long iterations = 0;
};

// Registers the benchmarks for `programs`, runs those that the Google Benchmark flags given to
// benchmark::Initialize select, and returns their figures.
std::vector<engine_figure> run_engine_benchmarks(std::span<const program_under_test> programs);

// The rows of the in-process figures, in microseconds per item.
void add_in_process_rows(const std::vector<engine_figure>& figures, std::vector<table_row>& rows);

}  // namespace bench
