// Reading the command line and choosing the programs and binaries to run.
#include "command_line.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {

namespace {

// Turns the arguments into options, then the options into the programs and binaries to run.
// read_command_line answers a help request first, lets Google Benchmark take its own flags out of
// argv, and gives what is left to parse. choose_lineup works on the finished options: it copies
// the built programs that pass the filter, then puts the replacement binaries in.
constexpr std::string_view usage =
    "usage: run_benchmarks [--quick] [--starts N] [--max-consultations N] [--program NAME]...\n"
    "                      [--binary NAME=PATH]... [--no-engine] [--report-only]\n"
    "                      [--write-replays DIR]\n"
    "                      [Google Benchmark flags]\n"
    "\n"
    "Runs every built program on an 80x25 pseudo-terminal (TERM=xterm-256color, LANG=C.UTF-8)\n"
    "through its introduction and one consultation along each answer path of its tables, then\n"
    "the same frames replayed through bare ncurses (ncurses_replay), the one-cell echo\n"
    "(ncurses_baseline), then the in-process benchmarks, and prints one table. Exits 1 when a\n"
    "run fails, 3 when a target on bytes or private memory is missed; the timing targets are\n"
    "shown, met or missed, but never change the exit status.\n"
    "\n"
    "  --quick                as --starts 5 --max-consultations 12 --no-engine: the figures\n"
    "                         the machine's load does not move, in seconds (options after it\n"
    "                         change these)\n"
    "  --starts N             start-up runs of each program and of the baseline (default 50)\n"
    "  --max-consultations N  at most N answer paths, evenly spread over all (default: all)\n"
    "  --program NAME         only this program (may be given more than once)\n"
    "  --binary NAME=PATH     run PATH as program NAME (or as ncurses_baseline or\n"
    "                         ncurses_replay), to measure a candidate build\n"
    "  --no-engine            leave out the in-process benchmarks\n"
    "  --report-only          exit 0 even when a target is missed\n"
    "  --write-replays DIR    measure nothing: write each program's scripted run to DIR as\n"
    "                         NAME.start and NAME.run (the replay's files) and NAME.keys\n"
    "                         (the keys typed, one byte each), for bench/count-instructions\n"
    "  --help                 show this text\n";

// Works from left to right and stops at the first argument it can't use, so on false `o` may
// already hold the settings read before it.
bool parse(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option as its value. `i` is captured by reference, so the loop
    // goes on after the value.
    auto number = [&](std::size_t& into) {
      if (i + 1 >= argc)
        return false;
      char* end = nullptr;
      const unsigned long value = std::strtoul(argv[++i], &end, 10);
      // The whole argument must be a number: "12" leaves `end` at the terminator, "12x" leaves it
      // at the x, and "x" or an empty argument leaves it at the start.
      if (end == argv[i] || *end != '\0')
        return false;
      into = value;
      return true;
    };
    // Overwrites in place, so order counts: `--quick --starts 9` gives 9 starts, `--starts 9
    // --quick` gives 5.
    if (arg == "--quick") {
      o.starts = 5;
      o.max_consultations = 12;
      o.engine = false;
    } else if (arg == "--starts") {
      if (!number(o.starts))
        return false;
    } else if (arg == "--max-consultations") {
      if (!number(o.max_consultations))
        return false;
    } else if (arg == "--program" && i + 1 < argc) {
      o.only.emplace_back(argv[++i]);
    } else if (arg == "--binary" && i + 1 < argc) {
      const std::string_view given = argv[++i];
      // Splits at the first equals sign, so a path may hold more: "a=/x=y" is name "a" and path
      // "/x=y".
      const std::size_t equals = given.find('=');
      if (equals == std::string_view::npos)
        return false;
      o.binaries.emplace_back(given.substr(0, equals), given.substr(equals + 1));
    } else if (arg == "--write-replays" && i + 1 < argc) {
      o.write_replays = argv[++i];
    } else if (arg == "--no-engine") {
      o.engine = false;
    } else if (arg == "--report-only") {
      o.fail_on_missed = false;
    } else {
      // Also reached by an option that needs a value but stands last, since its `i + 1 < argc`
      // test fails.
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, options& o) {
  // Searched before Initialize, because Google Benchmark answers --help itself and exits, and this
  // usage text would not be shown.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::fputs(usage.data(), stdout);
      std::puts("\nGoogle Benchmark's flags (--benchmark_filter=REGEX, "
                "--benchmark_min_time=SECONDS ...)\n"
                "select and tune the in-process benchmarks.");
      return 0;
    }
  }
  // Removes the flags it recognises and lowers the local `argc`; run after parse, those flags
  // would be refused as unknown.
  benchmark::Initialize(&argc, argv);
  if (!parse(argc, argv, o)) {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  return std::nullopt;
}

std::optional<lineup> choose_lineup(const options& o) {
  lineup l;
  // The order is that of programs_under_test(), not of the command line, and a name given twice
  // still adds one entry.
  for (const program_under_test& p : programs_under_test())
    if (o.only.empty() || std::find(o.only.begin(), o.only.end(), p.name) != o.only.end())
      l.programs.push_back(p);
  for (const auto& binary : o.binaries) {
    // Named, not bound: the lambda below captures the name, which clang 14 takes from no
    // structured binding.
    const std::string& name = binary.first;
    const std::string& path = binary.second;
    // The two baselines have fields of their own, so they are taken out before the lookup among
    // the programs.
    if (name == "ncurses_baseline") {
      l.echo_floor = path;
      continue;
    }
    if (name == "ncurses_replay") {
      l.replay = path;
      continue;
    }
    const auto found = std::find_if(l.programs.begin(), l.programs.end(),
                                    [&](const program_under_test& p) { return p.name == name; });
    if (found == l.programs.end()) {
      std::fprintf(stderr, "run_benchmarks: no program %s is built\n", name.c_str());
      return std::nullopt;
    }
    // Changes only the lineup's copy; with several paths for one name, the last wins.
    found->binary = path;
  }
  if (l.programs.empty()) {
    std::fputs("run_benchmarks: no program to run\n", stderr);
    return std::nullopt;
  }
  return l;
}

}  // namespace bench
