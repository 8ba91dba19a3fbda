// run_benchmarks: every built program on an 80x25 pseudo-terminal beside the references, the
// replay of its own frames through bare ncurses, the one-cell echo that is the terminal's floor,
// and the in-process figures, printed as one table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "consult/console/cp437.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult_script.hpp"
#include "engine_benchmarks.hpp"
#include "payload.hpp"
#include "programs_under_test.hpp"
#include "pty_run.hpp"
#include "replay_file.hpp"

namespace bench {

namespace {

constexpr std::string_view usage =
    "usage: run_benchmarks [--starts N] [--max-consultations N] [--program NAME]...\n"
    "                      [--binary NAME=PATH]... [--no-engine] [--report-only]\n"
    "                      [Google Benchmark flags]\n"
    "\n"
    "Runs every built program on an 80x25 pseudo-terminal (TERM=xterm-256color, LANG=C.UTF-8)\n"
    "through its introduction and one consultation along each answer path of its tables, then\n"
    "the same frames replayed through bare ncurses (ncurses_replay), the one-cell echo\n"
    "(ncurses_baseline), then the in-process benchmarks, and prints one table. Exits 1 when a\n"
    "run fails, 3 when a target it holds is missed.\n"
    "\n"
    "  --starts N             start-up runs of each program and of the baseline (default 50)\n"
    "  --max-consultations N  at most N answer paths, evenly spread over all (default: all)\n"
    "  --program NAME         only this program (may be given more than once)\n"
    "  --binary NAME=PATH     run PATH as program NAME (or as ncurses_baseline or\n"
    "                         ncurses_replay), to measure a candidate build\n"
    "  --no-engine            leave out the in-process benchmarks\n"
    "  --report-only          exit 0 even when a target is missed\n"
    "  --help                 show this text\n";

// The least number of timed keys per program; the answer paths are run again until there are.
constexpr std::size_t min_timed_keys = 200;
constexpr std::size_t baseline_echo_keys = 400;
constexpr std::chrono::milliseconds screen_timeout{5000};
constexpr std::chrono::milliseconds first_screen_timeout{10000};

struct options {
  std::size_t starts = 50;
  std::size_t max_consultations = 0;
  std::vector<std::string> only;
  std::vector<std::pair<std::string, std::string>> binaries;  // program name, path
  bool engine = true;
  bool fail_on_missed = true;
};

// What is started on the pseudo-terminal: a binary and its arguments.
struct command {
  std::string binary;
  std::vector<std::string> arguments;
};

// What the terminal must show: a character per cell, and the cursor if it is to be seen.
struct expected_screen {
  std::vector<char32_t> cells;
  std::optional<consult::screen_position> cursor;
};

expected_screen expected_from(const frame& f) {
  expected_screen e;
  e.cells.reserve(consult::screen_rows * consult::screen_columns);
  for (int row = 0; row < consult::screen_rows; ++row)
    for (int column = 0; column < consult::screen_columns; ++column)
      e.cells.push_back(consult::cp437_glyphs[f.picture.at(row, column).code]);
  e.cursor = f.cursor;
  return e;
}

bool shows(const terminal_model& m, const expected_screen& e) {
  if (e.cursor) {
    if (!m.cursor_visible() || m.cursor_row() != e.cursor->row ||
        m.cursor_column() != e.cursor->column)
      return false;
  } else if (m.cursor_visible()) {
    return false;
  }
  for (int row = 0; row < consult::screen_rows; ++row)
    for (int column = 0; column < consult::screen_columns; ++column)
      if (m.at(row, column) !=
          e.cells[static_cast<std::size_t>(row * consult::screen_columns + column)])
        return false;
  return true;
}

std::string expected_row(const expected_screen& e, int row) {
  std::string text;
  for (int column = 0; column < consult::screen_columns; ++column)
    consult::append_utf8(text,
                         e.cells[static_cast<std::size_t>(row * consult::screen_columns + column)]);
  return text;
}

// Where the terminal differs from what it should show, for the message of a failed run.
std::string difference(const terminal_model& m, const expected_screen& e) {
  std::string text;
  if (e.cursor)
    text += "  cursor wanted at row " + std::to_string(e.cursor->row) + ", column " +
            std::to_string(e.cursor->column) + ", shown";
  else
    text += "  cursor wanted hidden";
  text += "; terminal has it at row " + std::to_string(m.cursor_row()) + ", column " +
          std::to_string(m.cursor_column()) + (m.cursor_visible() ? ", shown\n" : ", hidden\n");
  int shown = 0;
  for (int row = 0; row < consult::screen_rows && shown < 6; ++row) {
    const std::string wanted = expected_row(e, row);
    const std::string got = m.row_text(row);
    if (wanted == got)
      continue;
    ++shown;
    text += "  row " + std::to_string(row) + " wanted |" + wanted + "|\n";
    text += "  row " + std::to_string(row) + " shown  |" + got + "|\n";
  }
  for (const std::string& u : m.unknown())
    text += "  sequence not modelled: " + u + "\n";
  return text;
}

double milliseconds(clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct statistics {
  std::size_t count = 0;
  double median = 0;
  double p99 = 0;
};

statistics statistics_of(std::vector<double> values) {
  statistics s;
  s.count = values.size();
  if (values.empty())
    return s;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  // Nearest rank: the smallest value at or above which 99% of the values lie.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99 = values[std::max<std::size_t>(rank, 1) - 1];
  return s;
}

// The rows of traffic, in the order the table shows them.
enum class traffic_row {
  introduction,
  introduction_page,
  start,
  question,
  advisory,
  apology,
  another_consult,
  end,
};
constexpr std::size_t traffic_rows = 8;
constexpr std::array<std::string_view, traffic_rows> traffic_names{
    "bytes: start to introduction screen",       "bytes: per introduction page turned",
    "bytes: introduction to first question",     "bytes: per answered question",
    "bytes: per advisory shown (all its pages)", "bytes: per fallback apology shown",
    "bytes: per another-consult cycle",          "bytes: end of the program",
};

traffic_row row_of(key_role role) {
  switch (role) {
    case key_role::introduction_page:
      return traffic_row::introduction_page;
    case key_role::start:
      return traffic_row::start;
    case key_role::question:
      return traffic_row::question;
    case key_role::advisory:
      return traffic_row::advisory;
    case key_role::apology:
      return traffic_row::apology;
    case key_role::another_consult:
      return traffic_row::another_consult;
    case key_role::end:
      return traffic_row::end;
  }
  return traffic_row::end;
}

struct traffic {
  std::size_t count = 0;                   // items averaged over
  double sent = 0, minimal = 0, full = 0;  // sums
  bool has_reference = true;
};

struct program_result {
  std::string name;
  std::string problem;  // empty when the run went as scripted
  std::size_t consultations = 0;
  std::size_t answer_paths = 0;
  std::array<traffic, traffic_rows> rows{};
  std::vector<double> key_ms;  // every key but the last
  std::array<std::vector<double>, traffic_rows> key_ms_by_row;
  std::vector<double> start_ms;
  long max_rss_kib = 0;
};

struct baseline_result {
  std::string problem;
  std::vector<double> key_ms;
  std::vector<double> start_ms;
  long max_rss_kib = 0;
};

// The paths of the long run: all of them, or an even spread of at most `limit`, repeated until
// the run has enough timed keys.
std::vector<consult::consultation_record> paths_for_run(
    const std::vector<consult::consultation_record>& all, std::size_t limit) {
  std::vector<consult::consultation_record> chosen;
  if (limit == 0 || all.size() <= limit) {
    chosen = all;
  } else {
    for (std::size_t i = 0; i < limit; ++i)
      chosen.push_back(all[i * all.size() / limit]);
  }
  std::size_t keys = 0;
  for (const auto& p : chosen)
    keys += p.keys.size() + 1;
  const std::vector<consult::consultation_record> once = chosen;
  while (keys < min_timed_keys) {
    chosen.insert(chosen.end(), once.begin(), once.end());
    for (const auto& p : once)
      keys += p.keys.size() + 1;
  }
  return chosen;
}

// The whole scripted run of `script` by `what`: a program, or the replay of its frames.
program_result run_long_session(const std::string& name, const command& what,
                                const consult_script& script) {
  program_result result;
  result.name = name;
  result.consultations = script.consultations;

  // The references, from the pictures the console presented.
  auto add_references = [&](traffic& t, std::size_t first, std::size_t end) {
    static const consult::screen_image blank{};
    for (std::size_t f = first; f < end; ++f) {
      t.minimal += static_cast<double>(
          minimal_payload(f == 0 ? blank : script.frames[f - 1].picture, script.frames[f].picture));
      t.full += static_cast<double>(full_repaint(script.frames[f].picture));
    }
  };

  pty_run pty{std::string(launcher_binary()), what.binary, what.arguments};
  const expected_screen first = expected_from(script.first_screen());
  const pty_run::update intro = pty.wait_until(
      [&](const terminal_model& m) { return shows(m, first); }, first_screen_timeout);
  if (!intro.complete) {
    result.problem = "the introduction screen did not come\n" + difference(pty.model(), first);
    return result;
  }
  traffic& intro_row = result.rows[static_cast<std::size_t>(traffic_row::introduction)];
  intro_row.count = 1;
  intro_row.sent = static_cast<double>(intro.bytes);
  add_references(intro_row, 0, script.first_screen_frames);

  std::optional<std::size_t> advisory_counted_for;
  for (std::size_t i = 0; i < script.keys.size(); ++i) {
    const scripted_key& key = script.keys[i];
    traffic& row = result.rows[static_cast<std::size_t>(row_of(key.role))];
    const char typed = static_cast<char>(key.key);
    const clock::time_point pressed = pty.type({&typed, 1});
    if (key.role == key_role::end) {
      const pty_run::ending end = pty.wait_for_end(screen_timeout);
      if (!end.ended) {
        result.problem = "the program did not end after the last key";
        return result;
      }
      row.count = 1;
      row.sent = static_cast<double>(end.bytes);
      row.has_reference = false;
      result.max_rss_kib = end.max_rss_kib;
      break;
    }
    const expected_screen wanted = expected_from(script.settled_after(key));
    const pty_run::update u =
        pty.wait_until([&](const terminal_model& m) { return shows(m, wanted); }, screen_timeout);
    if (!u.complete) {
      result.problem = "key " + std::to_string(i) + " ('" + std::string(1, typed) +
                       "') of consultation " + std::to_string(key.consultation) +
                       ": the screen did not come as the console presented it\n" +
                       difference(pty.model(), wanted);
      return result;
    }
    result.key_ms.push_back(milliseconds(u.settled - pressed));
    result.key_ms_by_row[static_cast<std::size_t>(row_of(key.role))].push_back(
        result.key_ms.back());
    // An advisory counts once for all the keys that show its pages.
    if (key.role != key_role::advisory || advisory_counted_for != key.consultation)
      ++row.count;
    if (key.role == key_role::advisory)
      advisory_counted_for = key.consultation;
    row.sent += static_cast<double>(u.bytes);
    add_references(row, key.first_frame, key.end_frame);
  }
  return result;
}

expected_screen baseline_first_screen() {
  expected_screen e;
  for (int row = 0; row < baseline_screen::rows; ++row)
    for (int column = 0; column < baseline_screen::columns; ++column)
      e.cells.push_back(baseline_screen::cell_at(row, column));
  const baseline_screen::position at = baseline_screen::echo_position(0);
  e.cursor = consult::screen_position{at.row, at.column};
  return e;
}

baseline_result run_baseline_session(std::string_view binary) {
  baseline_result result;
  pty_run pty{std::string(launcher_binary()), std::string(binary)};
  expected_screen wanted = baseline_first_screen();
  if (!pty.wait_until([&](const terminal_model& m) { return shows(m, wanted); },
                      first_screen_timeout)
           .complete) {
    result.problem = "the baseline's screen did not come\n" + difference(pty.model(), wanted);
    return result;
  }
  for (std::size_t i = 0; i < baseline_echo_keys; ++i) {
    const char key = baseline_screen::echo_keys[i % baseline_screen::echo_keys.size()];
    const baseline_screen::position at = baseline_screen::echo_position(i);
    wanted.cells[static_cast<std::size_t>(at.row * baseline_screen::columns + at.column)] =
        static_cast<char32_t>(key);
    const baseline_screen::position next = baseline_screen::echo_position(i + 1);
    wanted.cursor = consult::screen_position{next.row, next.column};
    const clock::time_point pressed = pty.type({&key, 1});
    const pty_run::update u =
        pty.wait_until([&](const terminal_model& m) { return shows(m, wanted); }, screen_timeout);
    if (!u.complete) {
      result.problem = "the baseline's echo " + std::to_string(i) + " did not come\n" +
                       difference(pty.model(), wanted);
      return result;
    }
    result.key_ms.push_back(milliseconds(u.settled - pressed));
  }
  pty.type({&baseline_screen::quit_key, 1});
  const pty_run::ending end = pty.wait_for_end(screen_timeout);
  if (!end.ended)
    result.problem = "the baseline did not end";
  result.max_rss_kib = end.max_rss_kib;
  return result;
}

// One start: the time from the fork to the complete first screen; the run then leaves at once.
std::optional<double> one_start(const command& what, const expected_screen& first,
                                std::string_view leaving_keys, std::string& problem) {
  pty_run pty{std::string(launcher_binary()), what.binary, what.arguments};
  const pty_run::update u = pty.wait_until([&](const terminal_model& m) { return shows(m, first); },
                                           first_screen_timeout);
  if (!u.complete) {
    problem = "the first screen did not come\n" + difference(pty.model(), first);
    return std::nullopt;
  }
  pty.type(leaving_keys);
  if (!pty.wait_for_end(screen_timeout).ended) {
    problem = "the program did not end from its first screen";
    return std::nullopt;
  }
  return milliseconds(u.settled - pty.started());
}

// --- the table ---------------------------------------------------------------------------

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct table_row {
  std::string program, figure, n, measured, minimal, full, baseline, target;
};

void print_table(const std::vector<table_row>& rows) {
  const std::array<std::string_view, 8> heads{"program",  "figure",          "n",
                                              "measured", "minimal payload", "full repaint",
                                              "baseline", "target"};
  std::array<std::size_t, 8> width{};
  auto fields = [](const table_row& r) {
    return std::array<const std::string*, 8>{&r.program, &r.figure, &r.n,        &r.measured,
                                             &r.minimal, &r.full,   &r.baseline, &r.target};
  };
  for (std::size_t c = 0; c < heads.size(); ++c)
    width[c] = heads[c].size();
  for (const table_row& r : rows) {
    const auto f = fields(r);
    for (std::size_t c = 0; c < f.size(); ++c)
      width[c] = std::max(width[c], f[c]->size());
  }
  auto line = [&](const std::array<std::string_view, 8>& cells) {
    std::string text = "|";
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const bool right = c >= 2 && c <= 6;
      const std::string pad(width[c] - cells[c].size(), ' ');
      text += " " + (right ? pad + std::string(cells[c]) : std::string(cells[c]) + pad) + " |";
    }
    std::puts(text.c_str());
  };
  line(heads);
  std::string rule = "|";
  for (std::size_t c = 0; c < heads.size(); ++c)
    rule +=
        (c >= 2 && c <= 6 ? std::string(width[c] + 1, '-') + ":" : std::string(width[c] + 2, '-')) +
        "|";
  std::puts(rule.c_str());
  for (const table_row& r : rows) {
    const auto f = fields(r);
    std::array<std::string_view, 8> cells;
    for (std::size_t c = 0; c < f.size(); ++c)
      cells[c] = *f[c];
    line(cells);
  }
}

std::string verdict(bool met) {
  return met ? "met" : "MISSED";
}

std::string ratio_target(double measured, double reference, double limit,
                         std::vector<std::string>& missed, const std::string& what) {
  if (reference <= 0)
    return "-";
  const double ratio = measured / reference;
  const bool met = ratio <= limit;
  if (!met)
    missed.push_back(what);
  return "<= " + fixed(limit, 1) + "x: " + fixed(ratio, 2) + "x, " + verdict(met);
}

// The rows of one program: its traffic against the references, its timings against the replay
// of its frames, its memory against the echo floor. Every target missed is added to `missed`.
void add_program_rows(const program_result& r, const program_result& replay,
                      const baseline_result& base, std::vector<table_row>& rows,
                      std::vector<std::string>& missed) {
  for (std::size_t i = 0; i < traffic_rows; ++i) {
    const traffic& t = r.rows[i];
    if (t.count == 0)
      continue;
    const double n = static_cast<double>(t.count);
    table_row row{r.name,
                  std::string(traffic_names[i]),
                  std::to_string(t.count),
                  fixed(t.sent / n, 1),
                  "-",
                  "-",
                  "-",
                  ""};
    if (t.has_reference) {
      row.minimal = fixed(t.minimal / n, 1);
      row.full = fixed(t.full / n, 1);
      const double to_minimal = t.minimal > 0 ? t.sent / t.minimal : 0;
      const double to_full = t.full > 0 ? t.sent / t.full : 0;
      if (i == static_cast<std::size_t>(traffic_row::question)) {
        const bool minimal_met = to_minimal <= 1.5;
        const bool full_met = to_full <= 0.10;
        if (!minimal_met)
          missed.push_back(r.name + " bytes per question against the minimal payload");
        if (!full_met)
          missed.push_back(r.name + " bytes per question against a full repaint");
        row.target = "<= 1.5x minimal: " + fixed(to_minimal, 2) + "x, " + verdict(minimal_met) +
                     "; <= 10% of repaint: " + fixed(100 * to_full, 1) + "%, " + verdict(full_met);
      } else {
        row.target =
            "(" + fixed(to_minimal, 2) + "x minimal, " + fixed(100 * to_full, 1) + "% of repaint)";
      }
    }
    rows.push_back(row);
  }

  // Start-up and latency are held against the replay of the program's own frames, which does
  // the same terminal work without the program; the one-cell echo is the terminal's floor.
  const statistics start = statistics_of(r.start_ms);
  const statistics replay_start = statistics_of(replay.start_ms);
  const statistics floor_start = statistics_of(base.start_ms);
  if (start.count > 0) {
    rows.push_back(
        {r.name, "ms: start to complete first screen, median", std::to_string(start.count),
         fixed(start.median, 3), "-", "-", fixed(replay_start.median, 3),
         ratio_target(start.median, replay_start.median, 1.2, missed, r.name + " start-up time") +
             " (" + fixed(start.median / floor_start.median, 2) + "x echo floor)"});
    rows.push_back({r.name, "ms: start to complete first screen, p99", std::to_string(start.count),
                    fixed(start.p99, 3), "-", "-", fixed(replay_start.p99, 3),
                    "(" + fixed(start.p99 / replay_start.p99, 2) + "x replay)"});
  }
  const statistics keys = statistics_of(r.key_ms);
  const statistics replay_keys = statistics_of(replay.key_ms);
  const statistics floor_keys = statistics_of(base.key_ms);
  if (keys.count > 0) {
    rows.push_back({r.name, "ms: key to end of screen update, median", std::to_string(keys.count),
                    fixed(keys.median, 3), "-", "-", fixed(replay_keys.median, 3),
                    ratio_target(keys.median, replay_keys.median, 1.2, missed,
                                 r.name + " key to screen update") +
                        " (" + fixed(keys.median / floor_keys.median, 2) + "x echo floor)"});
    rows.push_back({r.name, "ms: key to end of screen update, p99", std::to_string(keys.count),
                    fixed(keys.p99, 3), "-", "-", fixed(replay_keys.p99, 3),
                    "(" + fixed(keys.p99 / replay_keys.p99, 2) + "x replay)"});
    // The same by what the key does, each against the replay's keys of the same kind.
    for (std::size_t i = 0; i < traffic_rows; ++i) {
      const statistics by = statistics_of(r.key_ms_by_row[i]);
      const statistics replay_by = statistics_of(replay.key_ms_by_row[i]);
      if (by.count == 0 || replay_by.count == 0 ||
          i == static_cast<std::size_t>(traffic_row::start) ||
          i == static_cast<std::size_t>(traffic_row::introduction_page))
        continue;
      std::string what(traffic_names[i].substr(traffic_names[i].find(':') + 2));
      rows.push_back({r.name, "ms: key to end of update, " + what + ", median / p99",
                      std::to_string(by.count), fixed(by.median, 3) + " / " + fixed(by.p99, 3), "-",
                      "-", fixed(replay_by.median, 3) + " / " + fixed(replay_by.p99, 3),
                      "(" + fixed(by.median / replay_by.median, 2) + "x replay median)"});
    }
  }
  if (r.max_rss_kib > 0)
    rows.push_back(
        {r.name, "KiB: peak resident memory", "1", std::to_string(r.max_rss_kib), "-", "-",
         std::to_string(base.max_rss_kib),
         ratio_target(static_cast<double>(r.max_rss_kib), static_cast<double>(base.max_rss_kib),
                      1.2, missed, r.name + " peak memory") +
             " (echo floor)"});
}

bool parse(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto number = [&](std::size_t& into) {
      if (i + 1 >= argc)
        return false;
      char* end = nullptr;
      const unsigned long value = std::strtoul(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0')
        return false;
      into = value;
      return true;
    };
    if (arg == "--starts") {
      if (!number(o.starts))
        return false;
    } else if (arg == "--max-consultations") {
      if (!number(o.max_consultations))
        return false;
    } else if (arg == "--program" && i + 1 < argc) {
      o.only.emplace_back(argv[++i]);
    } else if (arg == "--binary" && i + 1 < argc) {
      const std::string_view given = argv[++i];
      const std::size_t equals = given.find('=');
      if (equals == std::string_view::npos)
        return false;
      o.binaries.emplace_back(given.substr(0, equals), given.substr(equals + 1));
    } else if (arg == "--no-engine") {
      o.engine = false;
    } else if (arg == "--report-only") {
      o.fail_on_missed = false;
    } else {
      return false;
    }
  }
  return true;
}

// Reads the command line into `o`; returns the exit status when the run is not to go on
// (--help, or a wrong argument).
std::optional<int> read_command_line(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::fputs(usage.data(), stdout);
      std::puts("\nGoogle Benchmark's flags (--benchmark_filter=REGEX, "
                "--benchmark_min_time=SECONDS ...)\n"
                "select and tune the in-process benchmarks.");
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (!parse(argc, argv, o)) {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  return std::nullopt;
}

// What runs: the programs asked for, each with its binary, and the two baselines.
struct lineup {
  std::vector<program_under_test> programs;
  std::string echo_floor{baseline_binary()};
  std::string replay{replay_binary()};
};

// The programs and binaries `o` asks for; tells on standard error and returns nothing when it
// names a program that is not built, or leaves none.
std::optional<lineup> choose_lineup(const options& o) {
  lineup l;
  for (const program_under_test& p : programs_under_test())
    if (o.only.empty() || std::find(o.only.begin(), o.only.end(), p.name) != o.only.end())
      l.programs.push_back(p);
  for (const auto& [name, path] : o.binaries) {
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
    found->binary = path;
  }
  if (l.programs.empty()) {
    std::fputs("run_benchmarks: no program to run\n", stderr);
    return std::nullopt;
  }
  return l;
}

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
  baseline_result echo_floor;
  bool failed = false;
};

// The replay of the scripted run, and of the run that leaves at the first screen.
command whole_replay(const lineup& l, const scratch_directory& d, std::string_view program) {
  return {l.replay, {d.file(std::string(program) + ".run")}};
}
command start_replay(const lineup& l, const scratch_directory& d, std::string_view program) {
  return {l.replay, {d.file(std::string(program) + ".start")}};
}

// Each program's scripted run, then the same frames replayed, then the one-cell echo.
void run_long_sessions(const lineup& l, const options& o, const scratch_directory& d,
                       measurements& m) {
  for (const program_under_test& p : l.programs) {
    const std::string name(p.name);
    std::fprintf(stderr, "run_benchmarks: %s: answer paths and screens...\n", name.c_str());
    const std::vector<consult::consultation_record> all = consult::all_answer_paths(*p.profile);
    m.scripts.push_back(make_script(*p.profile, paths_for_run(all, o.max_consultations)));
    const consult_script& script = m.scripts.back();
    write_replay_file(script, d.file(name + ".run"), false);
    write_replay_file(script, d.file(name + ".start"), true);
    std::fprintf(stderr, "run_benchmarks: %s: %zu consultations, %zu keys on the terminal...\n",
                 name.c_str(), script.consultations, script.keys.size());
    program_result r = run_long_session(name, {std::string(p.binary), {}}, script);
    r.answer_paths = all.size();
    std::fprintf(stderr, "run_benchmarks: %s: the same frames through bare ncurses...\n",
                 name.c_str());
    program_result replay = run_long_session(name + " replay", whole_replay(l, d, name), script);
    for (const program_result* run : {&r, &replay}) {
      if (!run->problem.empty()) {
        std::fprintf(stderr, "run_benchmarks: %s: %s\n", run->name.c_str(), run->problem.c_str());
        m.failed = true;
      }
    }
    m.programs.push_back(std::move(r));
    m.replays.push_back(std::move(replay));
  }

  std::fputs("run_benchmarks: ncurses baseline...\n", stderr);
  m.echo_floor = run_baseline_session(l.echo_floor);
  if (!m.echo_floor.problem.empty()) {
    std::fprintf(stderr, "run_benchmarks: ncurses_baseline: %s\n", m.echo_floor.problem.c_str());
    m.failed = true;
  }
}

// Start-ups, taking the echo, the programs and their replays in turn so that a slow spell of
// the machine falls on all of them alike; the first round only warms the caches.
void run_start_ups(const lineup& l, const options& o, const scratch_directory& d, measurements& m) {
  std::fprintf(stderr, "run_benchmarks: %zu start-ups of each...\n", o.starts);
  struct starter {
    command what;
    expected_screen first;
    std::string leaving;
    std::vector<double>* times;
    std::string name;
  };
  std::vector<starter> starters;
  starters.push_back({{l.echo_floor, {}},
                      baseline_first_screen(),
                      std::string(1, baseline_screen::quit_key),
                      &m.echo_floor.start_ms,
                      "ncurses_baseline"});
  for (std::size_t i = 0; i < l.programs.size(); ++i) {
    const program_under_test& p = l.programs[i];
    const expected_screen first = expected_from(m.scripts[i].first_screen());
    starters.push_back({{std::string(p.binary), {}},
                        first,
                        keys_leaving_at_introduction(*p.profile),
                        &m.programs[i].start_ms,
                        std::string(p.name)});
    starters.push_back(
        {start_replay(l, d, p.name), first, "q", &m.replays[i].start_ms, m.replays[i].name});
  }
  for (std::size_t round = 0; round <= o.starts && !m.failed; ++round) {
    for (const starter& s : starters) {
      std::string problem;
      const std::optional<double> t = one_start(s.what, s.first, s.leaving, problem);
      if (!t) {
        std::fprintf(stderr, "run_benchmarks: %s: %s\n", s.name.c_str(), problem.c_str());
        m.failed = true;
        break;
      }
      if (round > 0)
        s.times->push_back(*t);
    }
  }
}

// The rows of the replays and of the echo floor, below the programs' own.
void add_baseline_rows(const measurements& m, std::vector<table_row>& rows) {
  auto timing_rows = [&](const std::string& name, const std::vector<double>& start_ms,
                         const std::vector<double>& key_ms, std::string_view keys_figure) {
    const statistics start = statistics_of(start_ms);
    const statistics keys = statistics_of(key_ms);
    rows.push_back({name, "ms: start to complete first screen, median / p99",
                    std::to_string(start.count),
                    fixed(start.median, 3) + " / " + fixed(start.p99, 3), "-", "-", "-", ""});
    rows.push_back({name, std::string(keys_figure), std::to_string(keys.count),
                    fixed(keys.median, 3) + " / " + fixed(keys.p99, 3), "-", "-", "-", ""});
  };
  for (const program_result& r : m.replays) {
    timing_rows(r.name, r.start_ms, r.key_ms, "ms: key to end of screen update, median / p99");
    rows.push_back({r.name, "KiB: peak resident memory", "1", std::to_string(r.max_rss_kib), "-",
                    "-", "-", ""});
  }
  timing_rows("ncurses_baseline", m.echo_floor.start_ms, m.echo_floor.key_ms,
              "ms: key to end of echo, median / p99");
  rows.push_back({"ncurses_baseline", "KiB: peak resident memory", "1",
                  std::to_string(m.echo_floor.max_rss_kib), "-", "-", "-", ""});
}

void add_engine_rows(const std::vector<engine_figure>& engine, std::vector<table_row>& rows) {
  for (const engine_figure& f : engine) {
    const bool per_consultation = f.figure == "consultation";
    rows.push_back({f.program,
                    per_consultation ? "us: engine per consultation (in-process, scripted device)"
                                     : "us: screen model per presented frame (in-process)",
                    std::to_string(f.iterations), fixed(f.nanoseconds / 1000, 3), "-", "-", "-",
                    ""});
  }
}

// Prints the heading, the table and the verdict on the targets.
void print_report(const measurements& m, const std::vector<table_row>& rows,
                  const std::vector<std::string>& missed) {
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
  if (missed.empty()) {
    std::puts("Targets: all met.");
  } else {
    std::puts("Targets missed:");
    for (const std::string& text : missed)
      std::printf("  %s\n", text.c_str());
  }
}

int run(int argc, char** argv) {
  options opts;
  if (const std::optional<int> status = read_command_line(argc, argv, opts))
    return *status;
  const std::optional<lineup> chosen = choose_lineup(opts);
  if (!chosen)
    return 2;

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
  std::vector<std::string> missed;
  for (std::size_t i = 0; i < m.programs.size(); ++i)
    add_program_rows(m.programs[i], m.replays[i], m.echo_floor, rows, missed);
  add_baseline_rows(m, rows);
  add_engine_rows(engine, rows);
  print_report(m, rows, missed);

  if (m.failed)
    return 1;
  return !missed.empty() && opts.fail_on_missed ? 3 : 0;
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
