// run_benchmarks: every built program on an 80x25 pseudo-terminal beside the references, the
// replay of its own frames through bare ncurses, the one-cell echo that is the terminal's floor,
// and the in-process figures, printed as one table.
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "baseline_screen.hpp"
#include "command_line.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult_script.hpp"
#include "in_process.hpp"
#include "memory.hpp"
#include "replay_file.hpp"
#include "report_table.hpp"
#include "sessions.hpp"
#include "start_up.hpp"
#include "traffic.hpp"

namespace bench {

namespace {

// A directory of its own for the replay files, removed with everything in it at the end.
class scratch_directory {
 public:
  scratch_directory() {
    std::string name = (std::filesystem::temp_directory_path() / "run_benchmarks.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("no directory for the replay files");
    path_ = name;
  }
  ~scratch_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Everything measured on the pseudo-terminal. `failed` when a run did not go as scripted.
struct measurements {
  std::vector<consult_script> scripts;
  std::vector<program_result> programs;
  std::vector<program_result> replays;  // each program's frames through bare ncurses
  echo_result echo_floor;
  bool failed = false;
};

// The replay of the scripted run, and of the run that leaves at the first screen.
command whole_replay(const lineup& l, const scratch_directory& d, std::string_view program) {
  return {l.replay, {d.file(std::string(program) + ".run")}};
}
command start_replay(const lineup& l, const scratch_directory& d, std::string_view program) {
  return {l.replay, {d.file(std::string(program) + ".start")}};
}

void note_problem(const std::string& name, const std::string& problem, measurements& m) {
  if (problem.empty())
    return;
  std::fprintf(stderr, "run_benchmarks: %s: %s\n", name.c_str(), problem.c_str());
  m.failed = true;
}

// One program's scripted run, then the same frames replayed.
void run_program_sessions(const program_under_test& p, const lineup& l, const options& o,
                          const scratch_directory& d, measurements& m) {
  const std::string name(p.name);
  std::fprintf(stderr, "run_benchmarks: %s: answer paths and screens...\n", name.c_str());
  const std::vector<consult::consultation_record> all = consult::all_answer_paths(*p.profile);
  m.scripts.push_back(make_script(*p.profile, paths_for_run(all, o.max_consultations)));
  const consult_script& script = m.scripts.back();
  write_replay_file(script, d.file(name + ".run"), false);
  write_replay_file(script, d.file(name + ".start"), true);
  std::fprintf(stderr, "run_benchmarks: %s: %zu consultations, %zu keys on the terminal...\n",
               name.c_str(), script.consultations, script.keys.size());
  program_result r = run_scripted_session(name, {std::string(p.binary), {}}, script);
  r.answer_paths = all.size();
  std::fprintf(stderr, "run_benchmarks: %s: the same frames through bare ncurses...\n",
               name.c_str());
  program_result replay = run_scripted_session(name + " replay", whole_replay(l, d, name), script);
  note_problem(r.name, r.problem, m);
  note_problem(replay.name, replay.problem, m);
  m.programs.push_back(std::move(r));
  m.replays.push_back(std::move(replay));
}

// Where this system has smaps_rollup files, a run without the figure of private memory is a
// failed measurement, not a figure to leave out of the table unheld.
void check_private_memory(measurements& m) {
  if (!private_memory_measurable())
    return;
  for (const program_result& r : m.programs)
    if (r.problem.empty() && r.private_kib <= 0)
      note_problem(r.name, "its private memory could not be read", m);
  if (m.echo_floor.problem.empty() && m.echo_floor.private_kib <= 0)
    note_problem("ncurses_baseline", "its private memory could not be read", m);
}

// Each program's scripted run and its replay, then the one-cell echo.
void run_long_sessions(const lineup& l, const options& o, const scratch_directory& d,
                       measurements& m) {
  for (const program_under_test& p : l.programs)
    run_program_sessions(p, l, o, d, m);
  std::fputs("run_benchmarks: ncurses baseline...\n", stderr);
  m.echo_floor = run_echo_session(l.echo_floor);
  note_problem("ncurses_baseline", m.echo_floor.problem, m);
  check_private_memory(m);
}

// The start-ups of the echo, and of each program and its replay.
void run_start_ups(const lineup& l, const options& o, const scratch_directory& d, measurements& m) {
  if (m.failed)
    return;
  std::fprintf(stderr, "run_benchmarks: %zu start-ups of each...\n", o.starts);
  std::vector<starter> starters;
  starters.push_back({"ncurses_baseline",
                      {l.echo_floor, {}},
                      echo_first_screen(),
                      std::string(1, baseline_screen::quit_key),
                      &m.echo_floor.start_ms});
  for (std::size_t i = 0; i < l.programs.size(); ++i) {
    const program_under_test& p = l.programs[i];
    const expected_screen first = expected_from(m.scripts[i].first_screen());
    starters.push_back({std::string(p.name),
                        {std::string(p.binary), {}},
                        first,
                        keys_leaving_at_introduction(*p.profile),
                        &m.programs[i].start_ms});
    starters.push_back(
        {m.replays[i].name, start_replay(l, d, p.name), first, "q", &m.replays[i].start_ms});
  }
  if (!time_start_ups(starters, o.starts))
    m.failed = true;
}

// The targets missed, in two lists: those on figures that the machine's load does not move
// (bytes, private memory), which decide the exit status, and those on timings, which are shown
// but never fail a run: a busy machine moves them by a third.
struct missed_targets {
  std::vector<std::string> steady;
  std::vector<std::string> timings;
};

// The rows of one program: traffic against the references, timings against the replay of its
// frames, memory against the echo floor. Every target missed is added to `missed`.
void add_program_rows(const program_result& r, const program_result& replay,
                      const echo_result& echo, std::vector<table_row>& rows,
                      missed_targets& missed) {
  add_traffic_rows(r.name, r.traffic, rows, missed.steady);
  add_start_up_rows(r.name, r.start_ms, replay.start_ms, echo.start_ms, rows, missed.timings);
  add_latency_rows(r.name, r.latency, replay.latency, echo.key_ms, rows, missed.timings);
  add_memory_rows(r.name, r.max_rss_kib, echo.max_rss_kib, r.private_kib, echo.private_kib, rows,
                  missed.steady);
}

// The rows of the replays and of the echo floor, below the programs' own.
void add_baseline_rows(const measurements& m, std::vector<table_row>& rows) {
  const std::string start = "ms: start to complete first screen, median / p99";
  for (const program_result& r : m.replays) {
    rows.push_back(baseline_timing_row(r.name, start, r.start_ms));
    rows.push_back(baseline_timing_row(r.name, "ms: key to end of screen update, median / p99",
                                       r.latency.all));
    add_baseline_memory_rows(r.name, r.max_rss_kib, r.private_kib, rows);
  }
  rows.push_back(baseline_timing_row("ncurses_baseline", start, m.echo_floor.start_ms));
  rows.push_back(baseline_timing_row("ncurses_baseline", "ms: key to end of echo, median / p99",
                                     m.echo_floor.key_ms));
  add_baseline_memory_rows("ncurses_baseline", m.echo_floor.max_rss_kib, m.echo_floor.private_kib,
                           rows);
}

// Prints the heading, the table and the verdict on the targets.
void print_report(const measurements& m, const std::vector<table_row>& rows,
                  const missed_targets& missed) {
  std::printf("%s build, 80x25 pseudo-terminal, TERM=xterm-256color, LANG=C.UTF-8, %u cores\n",
              CONSULT_BENCH_BUILD_TYPE, std::thread::hardware_concurrency());
  for (const program_result& r : m.programs)
    std::printf("%s: %zu consultations over its %zu answer paths\n", r.name.c_str(),
                r.consultations, r.answer_paths);
  std::puts("");
  print_table(rows);
  std::puts("");
  if (m.failed)
    std::puts("Some runs failed (see above): their figures are missing or partial.");
  if (missed.steady.empty() && missed.timings.empty()) {
    std::puts("Targets: all met.");
  } else if (missed.steady.empty()) {
    std::puts("Targets on bytes and private memory: all met.");
  } else {
    std::puts("Targets missed:");
    for (const std::string& text : missed.steady)
      std::printf("  %s\n", text.c_str());
  }
  if (!missed.timings.empty()) {
    std::puts("Timing targets missed (shown, never failed: the machine's load moves timings):");
    for (const std::string& text : missed.timings)
      std::printf("  %s\n", text.c_str());
  }
  if (m.programs.empty() || m.programs.front().private_kib <= 0)
    std::puts("Private memory: not measured (no /proc/PID/smaps_rollup on this system).");
}

// Writes each chosen program's replay files and keys to `directory`, as the long run and the
// start-ups would play them.
void write_replays(const lineup& l, const options& o, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  for (const program_under_test& p : l.programs) {
    const std::string name(p.name);
    const consult_script script = make_script(
        *p.profile, paths_for_run(consult::all_answer_paths(*p.profile), o.max_consultations));
    write_replay_file(script, (directory / (name + ".run")).string(), false);
    write_replay_file(script, (directory / (name + ".start")).string(), true);
    std::string keys;
    for (const scripted_key& k : script.keys)
      keys += static_cast<char>(k.key);
    const std::string keys_path = (directory / (name + ".keys")).string();
    std::FILE* out = std::fopen(keys_path.c_str(), "wb");
    const bool written =
        out != nullptr && std::fwrite(keys.data(), 1, keys.size(), out) == keys.size();
    if (out == nullptr || std::fclose(out) != 0 || !written)
      throw std::runtime_error("cannot write " + keys_path);
  }
}

int run(int argc, char** argv) {
  options opts;
  if (const std::optional<int> status = read_command_line(argc, argv, opts))
    return *status;
  const std::optional<lineup> chosen = choose_lineup(opts);
  if (!chosen)
    return 2;
  if (!opts.write_replays.empty()) {
    write_replays(*chosen, opts, opts.write_replays);
    return 0;
  }

  const scratch_directory replay_files;
  measurements m;
  run_long_sessions(*chosen, opts, replay_files, m);
  run_start_ups(*chosen, opts, replay_files, m);
  std::vector<engine_figure> engine;
  if (opts.engine) {
    std::fputs("run_benchmarks: in-process benchmarks...\n", stderr);
    engine = run_engine_benchmarks(chosen->programs);
  }

  std::vector<table_row> rows;
  missed_targets missed;
  for (std::size_t i = 0; i < m.programs.size(); ++i)
    add_program_rows(m.programs[i], m.replays[i], m.echo_floor, rows, missed);
  add_baseline_rows(m, rows);
  add_in_process_rows(engine, rows);
  print_report(m, rows, missed);

  if (m.failed)
    return 1;
  return !missed.steady.empty() && opts.fail_on_missed ? 3 : 0;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
  try {
    return bench::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "run_benchmarks: %s\n", e.what());
    return 1;
  }
}
