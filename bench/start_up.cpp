// Timing start-ups, and their rows of the table.
#include "start_up.hpp"

#include <cstdio>
#include <optional>

#include "programs_under_test.hpp"

namespace bench {

namespace {

// Starts each program afresh in every round, times it until its first screen is complete and makes
// it leave. The times go through each starter's `times` pointer into vectors owned by the caller,
// which must stay in place during the call. The rows are built separately from those vectors, with
// this limit on the median against the replay's.
constexpr double start_up_to_replay = 1.2;

// One start: the time from the fork to the complete first screen; the run then leaves at once.
std::optional<double> one_start(const starter& s, std::string& problem) {
  pty_run pty{std::string(launcher_binary()), s.what};
  const pty_run::update u = wait_for(pty, s.first, first_screen_timeout);
  if (!u.complete) {
    problem = "the first screen did not come\n" + difference(pty.terminal(), s.first);
    return std::nullopt;
  }
  pty.type(s.leaving_keys);
  // A start that shows its screen but does not leave counts as failed, and its time is dropped.
  if (!pty.wait_for_end(screen_timeout).ended) {
    problem = "the program did not end from its first screen";
    return std::nullopt;
  }
  return milliseconds(u.settled - pty.started());
}

}  // namespace

bool time_start_ups(const std::vector<starter>& starters, std::size_t rounds) {
  // Round 0 is run but not recorded: 10 rounds mean 11 starts and 10 times for each starter.
  for (std::size_t round = 0; round <= rounds; ++round) {
    for (const starter& s : starters) {
      std::string problem;
      const std::optional<double> t = one_start(s, problem);
      if (!t) {
        std::fprintf(stderr, "run_benchmarks: %s: %s\n", s.name.c_str(), problem.c_str());
        return false;
      }
      if (round > 0)
        s.times->push_back(*t);
    }
  }
  return true;
}

void add_start_up_rows(const std::string& program, const std::vector<double>& own,
                       const std::vector<double>& replay, const std::vector<double>& echo,
                       std::vector<table_row>& rows, std::vector<std::string>& missed) {
  add_timing_rows(program, "ms: start to complete first screen", "start-up time",
                  start_up_to_replay, own, replay, echo, rows, missed);
}

}  // namespace bench
