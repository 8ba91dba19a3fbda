// The Google Benchmark cases of the engine and the screen model, and a reporter that keeps
// their figures for the benchmark table.
#include "in_process.hpp"

#include <benchmark/benchmark.h>

#include <memory>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/engine/window_layout.hpp"
#include "consult/replay/answer_paths.hpp"

namespace bench {

namespace {

// A device that costs nothing: it only keeps the picture from being optimised away.
class null_device final : public consult::device {
 public:
  void present(const consult::screen_image& s,
               std::optional<consult::screen_position> cursor) override {
    benchmark::DoNotOptimize(&s);
    benchmark::DoNotOptimize(cursor);
  }
  std::optional<std::uint8_t> read_key() override { return std::uint8_t{'n'}; }
  void beep() override {}
};

// One consultation per iteration, along each answer path of the program in turn, from opening
// the windows to the advisory or the apology; the scripted device keeps no snapshots.
void consultation(benchmark::State& state, const consult::program_profile* profile,
                  const std::vector<consult::consultation_record>* paths) {
  std::size_t next = 0;
  std::size_t questions = 0;
  for (auto _ : state) {
    const consult::consultation_record& path = (*paths)[next];
    consult::consultation_record record = consult::replay(*profile, path.keys);
    benchmark::DoNotOptimize(record);
    questions += record.questions.size();
    next = (next + 1) % paths->size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["questions"] =
      benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}

// One presented frame per iteration, as a question costs the console: the prompt written in
// the consult window (which scrolls once it is full), the key echoed, a line break, and the
// read that hands the whole picture to the device.
void frame(benchmark::State& state, const consult::program_profile* profile) {
  null_device device;
  consult::console screen(device);
  consult::open_windows(*profile, screen);
  consult::begin_consultation(screen);
  std::size_t next = 0;
  for (auto _ : state) {
    screen.write_text(profile->questions[next].prompt);
    screen.write_char(screen.read_key());
    screen.new_line();
    next = (next + 1) % profile->questions.size();
  }
  state.SetItemsProcessed(state.iterations());
}

class keeping_reporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration)
        continue;
      const std::string name = run.benchmark_name();
      const std::size_t slash = name.find('/');
      engine_figure f;
      f.figure = name.substr(0, slash);
      f.program = slash == std::string::npos ? std::string{} : name.substr(slash + 1);
      f.nanoseconds =
          run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      f.iterations = static_cast<long long>(run.iterations);
      figures.push_back(f);
    }
  }
  std::vector<engine_figure> figures;
};

}  // namespace

std::vector<engine_figure> run_engine_benchmarks(std::span<const program_under_test> programs) {
  // The paths live as long as the registered cases that point at them.
  static std::vector<std::unique_ptr<std::vector<consult::consultation_record>>> paths;
  for (const program_under_test& p : programs) {
    paths.push_back(std::make_unique<std::vector<consult::consultation_record>>(
        consult::all_answer_paths(*p.profile)));
    const std::string program(p.name);
    benchmark::RegisterBenchmark(("consultation/" + program).c_str(), consultation, p.profile,
                                 paths.back().get());
    benchmark::RegisterBenchmark(("frame/" + program).c_str(), frame, p.profile);
  }
  keeping_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.figures;
}

void add_in_process_rows(const std::vector<engine_figure>& figures, std::vector<table_row>& rows) {
  for (const engine_figure& f : figures) {
    const bool per_consultation = f.figure == "consultation";
    rows.push_back({f.program,
                    per_consultation ? "us: engine per consultation (in-process, scripted device)"
                                     : "us: screen model per presented frame (in-process)",
                    std::to_string(f.iterations), fixed(f.nanoseconds / 1000, 3), "-", "-", "-",
                    ""});
  }
}

}  // namespace bench
