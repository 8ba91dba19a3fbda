// Every program at every wait under every fault on a real terminal, its refusals, the C locale.
#include <gtest/gtest.h>
#include <signal.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "tmux_pane.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::on_screen;
using consult_faults::program_wait;
using consult_faults::shows_model;
using consult_faults::wait_kind;
using consult_faults::waits_of;
using test_support::cursor_position;
using test_support::recorded_run;
using test_support::shell_quote;
using test_support::tmux_options;
using test_support::tmux_pane;
using namespace std::chrono_literals;

constexpr std::string_view size_notice_start = "This program needs a terminal";
constexpr std::string_view frame_side = "\u2502";

// The program as the scripts start it, its standard error kept in a file of the pane's directory.
// The subshell keeps the shell's own report of a signal ("Terminated") out of that file.
std::string command(const built_program& p) {
  return "(exec " + shell_quote(p.path) + " 2>errors)";
}

struct picture {
  std::string screen;
  cursor_position cursor;
  std::string cursor_shown;
  friend bool operator==(const picture&, const picture&) = default;
};

picture picture_of(tmux_pane& s) {
  return {s.screen(), s.cursor(), s.format("#{cursor_flag}")};
}

// Waits until `shown` is on the screen and two captures in a row agree, so that the picture is
// the whole of what the program drew for its wait and not a part of it.
testing::AssertionResult settle(tmux_pane& s, std::string_view shown, picture& settled) {
  bool have = false;
  picture last;
  const bool ok = s.poll_until(
      [&] {
        picture now = picture_of(s);
        const bool same = have && now == last && on_screen(now.screen, shown);
        last = std::move(now);
        have = true;
        return same;
      },
      test_support::default_wait);
  settled = last;
  if (ok)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no settled screen with \"" << shown << "\"; it shows:\n"
                                     << last.screen;
}

// Runs the program up to `wait`: once it shows its first introduction page, the keys that lead
// there go in at once.
testing::AssertionResult reach(tmux_pane& s, const built_program& p, const program_wait& wait,
                               picture& at) {
  const std::string first_shown = waits_of(*p.profile).front().shown;
  if (testing::AssertionResult started = s.wait_for_text(first_shown); !started)
    return started;
  if (!wait.keys.empty())
    s.send_text(wait.keys);
  return settle(s, wait.shown, at);
}

// The key that goes on from the wait takes the program on from the picture it stood at.
testing::AssertionResult goes_on(tmux_pane& s, const program_wait& wait, const picture& at) {
  s.send_text(std::string(1, wait.go_on));
  return s.wait_for_screen(
             [&](const std::string& screen) {
               return screen != at.screen && on_screen(screen, wait.shown_next);
             },
             test_support::default_wait)
         << "(going on from " << wait.name << " with '" << wait.go_on << "')";
}

void expect_terminal_as_before(tmux_pane& s) {
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after")) << "stty -g differs";
  EXPECT_EQ(s.format("#{alternate_on}"), "0") << "left on the alternate screen";
  EXPECT_EQ(s.format("#{cursor_flag}"), "1") << "left with the cursor hidden";
  EXPECT_EQ(s.format("#{keypad_cursor_flag}"), "0") << "left in keypad mode";
}

enum class fault_kind {
  hangup,
  signal,
  suspend,
  stop_from_outside,
  resize,
  resize_burst,
  flood,
  flood_at_size_notice
};

struct fault {
  const char* name;
  fault_kind kind;
  int signal = 0;             // the signal that ends the program
  const char* key = nullptr;  // typed to send it, else it is sent to the process
  int columns = 0;            // the size to resize to
  int rows = 0;
};

const std::array<fault, 12> faults{{
    {"hangup", fault_kind::hangup},
    {"sighup", fault_kind::signal, SIGHUP},
    {"sigterm", fault_kind::signal, SIGTERM},
    {"ctrl_c", fault_kind::signal, SIGINT, "C-c"},
    {"ctrl_z", fault_kind::suspend},
    {"sigstop_then_fg", fault_kind::stop_from_outside},
    {"undecodable_flood", fault_kind::flood},
    {"undecodable_flood_at_size_notice", fault_kind::flood_at_size_notice},
    {"resize_79x25", fault_kind::resize, 0, nullptr, 79, 25},
    {"resize_80x24", fault_kind::resize, 0, nullptr, 80, 24},
    {"resize_40x10", fault_kind::resize, 0, nullptr, 40, 10},
    {"resize_burst", fault_kind::resize_burst},
}};

// Fifty sizes in a row, too small, larger and exact, as a window manager drags a window; the
// terminal ends at 80x25 after them.
std::vector<std::pair<int, int>> burst_sizes() {
  constexpr std::array<std::pair<int, int>, 10> sizes{{{79, 25},
                                                       {80, 24},
                                                       {40, 10},
                                                       {120, 40},
                                                       {81, 26},
                                                       {20, 3},
                                                       {80, 25},
                                                       {100, 30},
                                                       {79, 24},
                                                       {10, 2}}};
  std::vector<std::pair<int, int>> burst;
  for (int i = 0; i < 5; ++i)
    burst.insert(burst.end(), sizes.begin(), sizes.end());
  return burst;
}

// One program at one of its waits, and what befalls it there.
template <class What>
struct at_wait {
  const built_program* program;
  program_wait wait;
  What what;
};

template <class What>
void PrintTo(const at_wait<What>& c, std::ostream* out) {
  *out << c.program->name << " at " << c.wait.name << ", " << c.what.name;
}

template <class What>
std::string case_name(const testing::TestParamInfo<at_wait<What>>& p) {
  return p.param.program->name + "_" + p.param.wait.name + "_" + p.param.what.name;
}

using matrix_case = at_wait<fault>;

std::vector<matrix_case> matrix_cases() {
  std::vector<matrix_case> cases;
  for (const built_program& p : built_programs())
    for (const program_wait& w : waits_of(*p.profile))
      for (const fault& f : faults)
        cases.push_back({&p, w, f});
  return cases;
}

class fault_matrix : public testing::TestWithParam<matrix_case> {};

TEST_P(fault_matrix, program_ends_cleanly_or_goes_on_as_it_was) {
  const matrix_case& c = GetParam();
  const built_program& p = *c.program;
  picture at;

  if (c.what.kind == fault_kind::suspend) {
    // Suspending needs a shell with job control above the program, as a user has.
    tmux_pane s("unset ENV\nPS1='$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(s.wait_for_text("$"));
    s.send_text(command(p));
    s.send_keys({"Enter"});
    ASSERT_TRUE(reach(s, p, c.wait, at));
    s.send_keys({"C-z"});
    ASSERT_TRUE(s.wait_for_text("Stopped"));
    EXPECT_EQ(s.format("#{alternate_on} #{cursor_flag}"), "0 1") << "the terminal not given back";
    s.send_text("fg");
    s.send_keys({"Enter"});
    EXPECT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == at.screen; }));
    EXPECT_TRUE(s.wait_for_cursor(at.cursor));
    EXPECT_EQ(s.format("#{cursor_flag}"), at.cursor_shown);
    EXPECT_TRUE(goes_on(s, c.wait, at));
    EXPECT_EQ(s.read_file("errors").value_or(""), "");
    return;
  }

  if (c.what.kind == fault_kind::stop_from_outside) {
    // Stopped by another process, continued by the user's shell: the shell has put its own
    // modes on the terminal and written on the screen meanwhile.
    tmux_pane s("unset ENV\nPS1='$ ' exec bash --norc --noprofile -i\n");
    ASSERT_TRUE(s.wait_for_text("$"));
    s.send_text(command(p));
    s.send_keys({"Enter"});
    ASSERT_TRUE(reach(s, p, c.wait, at));
    const std::optional<pid_t> pid = s.child_of_pane();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(kill(*pid, SIGSTOP), 0);
    ASSERT_TRUE(s.wait_for_text("Stopped"));
    s.send_text("fg");
    s.send_keys({"Enter"});
    EXPECT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == at.screen; }));
    EXPECT_TRUE(s.wait_for_cursor(at.cursor));
    EXPECT_EQ(s.format("#{cursor_flag}"), at.cursor_shown);
    EXPECT_TRUE(goes_on(s, c.wait, at));  // one key, no Enter needed and none taken
    EXPECT_EQ(s.read_file("errors").value_or(""), "");
    return;
  }

  tmux_pane s(recorded_run(command(p)));
  ASSERT_TRUE(reach(s, p, c.wait, at));
  const std::string undecodable_flood(200, '\xff');  // 200 presses of no character at all

  switch (c.what.kind) {
    case fault_kind::hangup: {
      const std::optional<pid_t> pid = s.child_of_pane();
      ASSERT_TRUE(pid.has_value());
      s.hang_up();
      EXPECT_TRUE(s.wait_until_dead(*pid, 1s));
      // Either the hangup signal ended it, which tells nothing, or the failing reads did.
      const std::string errors = s.read_file("errors").value_or("");
      EXPECT_TRUE(errors.empty() ||
                  errors == std::string(p.profile->program_name) + ": the terminal went away\n")
          << errors;
      return;
    }
    case fault_kind::signal: {
      const std::optional<pid_t> pid = s.child_of_pane();
      ASSERT_TRUE(pid.has_value());
      if (c.what.key != nullptr)
        s.send_keys({c.what.key});
      else
        ASSERT_EQ(kill(*pid, c.what.signal), 0);
      EXPECT_TRUE(s.wait_until_dead(*pid, 1s));
      ASSERT_TRUE(s.wait_for_run_end());
      EXPECT_EQ(s.read_file("status"), std::to_string(128 + c.what.signal) + "\n");
      expect_terminal_as_before(s);
      EXPECT_FALSE(on_screen(s.screen(), frame_side)) << "the program's picture stayed:\n"
                                                      << s.screen();
      EXPECT_EQ(s.read_file("errors").value_or(""), "");
      return;
    }
    case fault_kind::resize:
      s.resize(c.what.columns, c.what.rows);
      ASSERT_TRUE(s.wait_for_screen([](const std::string& screen) {
        return on_screen(screen, size_notice_start) && !on_screen(screen, frame_side);
      }));
      EXPECT_EQ(s.format("#{cursor_flag}"), "0");
      s.resize(80, 25);
      break;
    case fault_kind::resize_burst: {
      // One command list, so that the resizes come faster than the program can draw.
      std::vector<std::string> resizes;
      for (const auto& [columns, rows] : burst_sizes()) {
        if (!resizes.empty())
          resizes.emplace_back(";");
        resizes.insert(resizes.end(), {"resize-window", "-t", "consult", "-x",
                                       std::to_string(columns), "-y", std::to_string(rows)});
      }
      s.tmux(resizes);
      s.resize(80, 25);
      break;
    }
    case fault_kind::flood: {
      // Each press is one key, code 0: the run goes on as 200 keys that answer nothing take it.
      s.send_bytes(undecodable_flood);
      const auto model = consult_faults::model_after(
          *p.profile, c.wait.keys + std::string(undecodable_flood.size(), '\0'));
      if (model) {
        EXPECT_TRUE(shows_model(s, *model));
      } else {
        ASSERT_TRUE(s.wait_for_run_end());
        EXPECT_EQ(s.read_file("status"), "0\n");
      }
      EXPECT_EQ(s.read_file("errors").value_or(""), "");
      return;
    }
    case fault_kind::flood_at_size_notice:
      s.resize(60, 20);
      ASSERT_TRUE(s.wait_for_text(size_notice_start));
      s.send_bytes(undecodable_flood);  // dropped, as every key while the notice stands
      s.resize(80, 25);
      break;
    case fault_kind::suspend:
    case fault_kind::stop_from_outside:
      break;
  }
  EXPECT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == at.screen; }));
  EXPECT_TRUE(s.wait_for_cursor(at.cursor));
  EXPECT_EQ(s.format("#{cursor_flag}"), at.cursor_shown);
  EXPECT_TRUE(goes_on(s, c.wait, at));
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, fault_matrix, testing::ValuesIn(matrix_cases()), case_name<fault>);

// ---- one key press, one decision ----

// What one press of a key, or one report of the terminal, sends.
struct press {
  const char* name;
  const char* key_name;  // a key by its tmux name, or else
  std::string bytes;     // the bytes the terminal sends
  bool is_key;           // one key press, code 0; else a report, no key at all
};

const std::vector<press>& presses() {
  static const std::vector<press> list{
      {"down", "Down", "", true},
      {"page_down", "NPage", "", true},
      {"f1", "F1", "", true},
      {"alt_y", "M-y", "", true},
      {"cjk", nullptr, "\xe4\xbd\xa0", true},  // not in code page 437
      {"emoji", nullptr, "\xf0\x9f\x98\x80", true},
      {"invalid_byte", nullptr, "\xff", true},
      {"x10_click_column_78", nullptr, "\x1b[M n*", false},  // its column byte is an n
      {"x10_click_column_89", nullptr, "\x1b[M y*", false},  // and here a y
      {"sgr_click", nullptr, "\x1b[<0;10;10M\x1b[<0;10;10m", false},
      {"paste_start", nullptr, "\x1b[200~", false},
      {"paste_end", nullptr, "\x1b[201~", false},
      {"focus_in", nullptr, "\x1b[I", false},
      {"focus_out", nullptr, "\x1b[O", false},
  };
  return list;
}

using press_case = at_wait<press>;

// Every wait at which a key other than y, n or space decides something: questions, page breaks,
// the another-consult prompt and an introduction page that any key turns.
std::vector<press_case> press_cases() {
  std::vector<press_case> cases;
  for (const built_program& p : built_programs()) {
    const std::vector<program_wait> waits = waits_of(*p.profile);
    for (std::size_t i = 0; i < waits.size(); ++i) {
      const program_wait& w = waits[i];
      if (w.kind == wait_kind::introduction &&
          p.profile->introduction[i].policy != consult::key_policy::any_key_continues)
        continue;
      for (const press& k : presses())
        cases.push_back({&p, w, k});
    }
  }
  return cases;
}

// The pane shows what the model shows after `codes`, or the run has ended normally where the
// model's run ends.
testing::AssertionResult as_modelled(tmux_pane& s, const built_program& p,
                                     const std::string& codes) {
  const auto model = consult_faults::model_after(*p.profile, codes);
  if (model)
    return shows_model(s, *model);
  if (testing::AssertionResult ended = s.wait_for_run_end(); !ended)
    return ended;
  const std::string status = s.read_file("status").value_or("");
  if (status != "0\n")
    return testing::AssertionFailure() << "the run ended with status " << status;
  return testing::AssertionSuccess();
}

class one_press : public testing::TestWithParam<press_case> {};

TEST_P(one_press, passes_at_most_one_wait_and_records_nothing) {
  const press_case& c = GetParam();
  const built_program& p = *c.program;
  tmux_pane s(recorded_run(command(p)));
  picture at;
  ASSERT_TRUE(reach(s, p, c.wait, at));
  if (c.what.key_name != nullptr)
    s.send_keys({c.what.key_name});
  else
    s.send_bytes(c.what.bytes);
  // A key press is one no-answer, a report nothing at all.
  const std::string codes = c.wait.keys + (c.what.is_key ? std::string(1, '\0') : "");
  ASSERT_TRUE(as_modelled(s, p, codes));
  // Had any more of the press been taken as a key, the key that goes on would meet another
  // wait than the model's.
  if (consult_faults::model_after(*p.profile, codes)) {
    s.send_text(std::string(1, c.wait.go_on));
    EXPECT_TRUE(as_modelled(s, p, codes + c.wait.go_on));
  }
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, one_press, testing::ValuesIn(press_cases()), case_name<press>);

struct refusal {
  const char* name;
  const char* redirection;
  const char* term;
  const char* cause;         // a word of the message that names the cause
  const char* starter = "";  // what the program is started under
};

constexpr std::array<refusal, 6> refusals{{
    {"term_unset", "", "", "TERM"},
    {"term_dumb", "", "dumb", "\"dumb\""},
    {"term_unknown", "", "no-such-terminal", "\"no-such-terminal\""},
    {"input_from_dev_null", "</dev/null", "tmux-256color", "standard input"},
    {"output_to_a_file", ">out", "tmux-256color", "standard output"},
    // In a session of its own, the pane's terminal is not its controlling terminal.
    {"no_controlling_terminal", "", "tmux-256color", "controlling terminal", "setsid -w "},
}};

struct refusal_case {
  const built_program* program;
  refusal what;
};

void PrintTo(const refusal_case& c, std::ostream* out) {
  *out << c.program->name << ", " << c.what.name;
}

std::vector<refusal_case> refusal_cases() {
  std::vector<refusal_case> cases;
  for (const built_program& p : built_programs())
    for (const refusal& r : refusals)
      cases.push_back({&p, r});
  return cases;
}

class refused_environment : public testing::TestWithParam<refusal_case> {};

TEST_P(refused_environment, one_line_on_standard_error_status_1_terminal_untouched) {
  const refusal_case& c = GetParam();
  tmux_options options;
  options.term = c.what.term;
  tmux_pane s(recorded_run(c.what.starter + shell_quote(c.program->path) + " " +
                           c.what.redirection + " 2>errors"),
              options);
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "1\n");
  const std::string errors = s.read_file("errors").value_or("");
  EXPECT_TRUE(errors.starts_with(std::string(c.program->profile->program_name) + ": ")) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_TRUE(errors.ends_with("\n")) << errors;
  EXPECT_NE(errors.find(c.what.cause), std::string::npos) << errors;
  EXPECT_EQ(s.output(), test_support::run_ended_marker) << "something was sent to the terminal";
  if (std::string_view(c.what.redirection) == ">out") {
    EXPECT_EQ(s.read_file("out"), "") << "something was written to standard output";
  }
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
}

INSTANTIATE_TEST_SUITE_P(faults, refused_environment, testing::ValuesIn(refusal_cases()),
                         [](const testing::TestParamInfo<refusal_case>& p) {
                           return p.param.program->name + "_" + p.param.what.name;
                         });

// The rows as drawn show every window frame in line-drawing glyphs: corners at the four ends
// of the screen, a side or a corner at both ends of every row in between.
testing::AssertionResult frames_drawn(const std::vector<std::string>& rows) {
  auto fail = [&](std::string_view why) {
    testing::AssertionResult r = testing::AssertionFailure();
    r << why << "; the rows as drawn:\n";
    for (const std::string& row : rows)
      r << row << "\n";
    return r;
  };
  if (rows.size() != 25)
    return fail("not 25 rows");
  if (!rows.front().starts_with("\u250C") || !rows.front().ends_with("\u2510") ||
      !on_screen(rows.front(), "\u2500\u2500"))
    return fail("no top frame line");
  if (!rows.back().starts_with("\u2514") || !rows.back().ends_with("\u2518"))
    return fail("no bottom frame line");
  for (std::size_t r = 1; r + 1 < rows.size(); ++r)
    if (!rows[r].starts_with(frame_side) ||
        !(rows[r].ends_with(frame_side) || rows[r].ends_with("\u2510")))
      return fail("a row without its frame sides");
  return testing::AssertionSuccess();
}

class c_locale : public testing::TestWithParam<built_program> {};

TEST_P(c_locale, every_wait_framed_in_line_drawing_and_no_byte_above_127) {
  const built_program& p = GetParam();
  tmux_options options;
  options.locale = "C";
  tmux_pane s(recorded_run(command(p)), options);
  const std::vector<program_wait> waits = waits_of(*p.profile);
  std::string typed;
  auto visit = [&](const program_wait& w) -> testing::AssertionResult {
    if (w.keys.size() > typed.size())
      s.send_text(w.keys.substr(typed.size()));
    typed = w.keys;
    picture at;
    if (testing::AssertionResult settled = settle(s, w.shown, at); !settled)
      return settled << " (at " << w.name << ")";
    return frames_drawn(s.rows_as_drawn()) << " (at " << w.name << ")";
  };
  // The introduction pages and the first question, then the deepest wait of one consultation.
  const auto deepest = std::find_if(waits.begin(), waits.end(), [](const program_wait& w) {
    return w.kind == wait_kind::page_break || w.kind == wait_kind::another_consult;
  });
  ASSERT_NE(deepest, waits.end());
  ASSERT_TRUE(s.wait_for_text(waits.front().shown));
  for (auto w = waits.begin(); w != deepest; ++w)
    ASSERT_TRUE(visit(*w));
  ASSERT_TRUE(visit(*deepest));
  if (deepest->kind == wait_kind::page_break) {
    ASSERT_TRUE(visit({"another_consult_after_the_page_break", wait_kind::another_consult,
                       typed + ' ', waits.back().shown, 'n', ""}));
  }
  s.send_text("n");
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  expect_terminal_as_before(s);
  // Plain ASCII and the line-drawing shifts only, and nothing else that curses would not send.
  std::string bytes = s.output();
  bytes.erase(bytes.find(test_support::run_ended_marker));
  EXPECT_EQ(consult_faults::audit_output(bytes, consult_faults::vocabulary_of(options.term), false),
            std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(faults, c_locale, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

}  // namespace

namespace {

// ---- a crash on a terminal whose description makes long strings ----

// A terminal type like the pane's, with one of the strings that give the terminal back made
// long: harmless attribute resets before what the string does, so that a restore cut short
// leaves the mode on, or the terminal inside a control sequence.
struct long_string {
  const char* name;
  const char* capability;
  const char* what_it_does;  // the string as the pane's description has it
  int resets;                // how many resets come first
};

constexpr std::array<long_string, 3> long_strings{{
    {"long_rmcup", "rmcup", "\\E[?1049l", 80},
    {"long_cnorm", "cnorm", "\\E[34h\\E[?25h", 80},
    {"long_csr", "csr", "\\E[%i%p1%d;%p2%dr", 1100},  // over 4,000 bytes
}};

void PrintTo(const long_string& l, std::ostream* out) {
  *out << l.name;
}

class crash_on_long_description : public testing::TestWithParam<long_string> {};

TEST_P(crash_on_long_description, gives_the_whole_terminal_back) {
  const long_string& l = GetParam();
  std::string directory =
      (std::filesystem::temp_directory_path() / "consult-terminfo-XXXXXX").string();
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  std::string value;
  for (int i = 0; i < l.resets; ++i)
    value += "\\E[0m";
  value += l.what_it_does;
  std::ofstream(directory + "/long.src")
      << "consult-long|the pane's terminal with a long " << l.capability << ",\n\t" << l.capability
      << "=" << value << ", use=" << tmux_options{}.term << ",\n";
  ASSERT_EQ(std::system(("tic -x -o " + shell_quote(directory) + " " +
                         shell_quote(directory + "/long.src") + " 2>/dev/null")
                            .c_str()),
            0);
  tmux_options options;
  options.term = "consult-long";
  options.environment = {{"TERMINFO", directory}};
  const built_program& p = built_programs().front();
  tmux_pane s(recorded_run(command(p) + "; echo the shell again"), options);
  picture at;
  const std::vector<program_wait> waits = waits_of(*p.profile);
  const auto question = std::find_if(waits.begin(), waits.end(), [](const program_wait& w) {
    return w.kind == wait_kind::question;
  });
  ASSERT_NE(question, waits.end());
  ASSERT_TRUE(reach(s, p, *question, at));
  const std::optional<pid_t> pid = s.child_of_pane();
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(kill(*pid, SIGSEGV), 0);
  ASSERT_TRUE(s.wait_for_run_end());
  expect_terminal_as_before(s);
  // Inside a control sequence, the terminal would have taken the shell's words for part of it.
  EXPECT_TRUE(s.wait_for_text("the shell again"));
  std::filesystem::remove_all(directory);
}

INSTANTIATE_TEST_SUITE_P(faults, crash_on_long_description, testing::ValuesIn(long_strings),
                         [](const testing::TestParamInfo<long_string>& p) {
                           return std::string(p.param.name);
                         });

// ---- with the terminal's signals off ----

// Where the shell's terminal makes no signals (stty -isig), Ctrl-C, Ctrl-\ and Ctrl-Z as a
// keyboard protocol encodes them are keys like the plain bytes would be: each answers the
// question as no answer does, and the run goes on.
struct encoded_control {
  const char* name;
  const char* bytes;
  char code;  // the key it is
};

constexpr std::array<encoded_control, 4> encoded_controls{{
    {"kitty_ctrl_c", "\x1b[99;5u", '\x03'},
    {"kitty_ctrl_backslash", "\x1b[92;5u", '\x1c'},
    {"kitty_ctrl_z", "\x1b[122;5u", '\x1a'},
    {"modify_other_keys_ctrl_c", "\x1b[27;5;99~", '\x03'},
}};

using signals_off_case = at_wait<encoded_control>;

std::vector<signals_off_case> signals_off_cases() {
  std::vector<signals_off_case> cases;
  for (const built_program& p : built_programs())
    for (const program_wait& w : waits_of(*p.profile))
      if (w.kind == wait_kind::question)
        for (const encoded_control& e : encoded_controls)
          cases.push_back({&p, w, e});
  return cases;
}

class signals_off : public testing::TestWithParam<signals_off_case> {};

TEST_P(signals_off, an_encoded_control_key_is_a_key) {
  const signals_off_case& c = GetParam();
  const built_program& p = *c.program;
  tmux_pane s(recorded_run("stty -isig; " + command(p)));
  picture at;
  ASSERT_TRUE(reach(s, p, c.wait, at));
  s.send_bytes(c.what.bytes);
  const auto model = consult_faults::model_after(*p.profile, c.wait.keys + c.what.code);
  ASSERT_TRUE(model.has_value());
  EXPECT_TRUE(shows_model(s, *model));
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, signals_off, testing::ValuesIn(signals_off_cases()),
                         case_name<encoded_control>);

}  // namespace
