// The long runs on the pseudo-terminal: a program's whole scripted run (or the replay of its
// frames), and the echo floor's, from which traffic, key latency and peak memory are taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "consult/replay/answer_paths.hpp"
#include "consult_script.hpp"
#include "latency.hpp"
#include "memory.hpp"
#include "pty_run.hpp"
#include "traffic.hpp"

namespace bench {

struct program_result {
  std::string name;
  std::string problem;  // empty when the run went as scripted
  std::size_t consultations = 0;
  std::size_t answer_paths = 0;
  traffic_table traffic{};
  key_latencies latency;
  std::vector<double> start_ms;  // filled by the start-ups
  long max_rss_kib = 0;
  long private_kib = -1;  // the largest sample, taken at each screen; -1: none could be
};

struct echo_result {
  std::string problem;
  std::vector<double> key_ms;
  std::vector<double> start_ms;  // filled by the start-ups
  long max_rss_kib = 0;
  long private_kib = -1;  // as a program's
};

// The paths of the long run: all of them, or an even spread of at most `limit` (0: no limit),
// repeated until the run has enough timed keys.
std::vector<consult::consultation_record> paths_for_run(
    const std::vector<consult::consultation_record>& all, std::size_t limit);

// The whole scripted run of `script` by `what`: a program, or the replay of its frames. Each
// screen is waited for until the terminal shows it; the first that does not come ends the run,
// with `problem` saying so.
program_result run_scripted_session(const std::string& name, const command& what,
                                    const consult_script& script);

// The echo floor's run: its screen, then keys echoed one cell each.
echo_result run_echo_session(std::string_view binary);

}  // namespace bench
