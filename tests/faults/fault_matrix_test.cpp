// Every program at every wait under every fault on a real terminal: hangups, signals, suspending
// and stopping, resizes and floods of undecodable bytes.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "program_at_wait.hpp"
#include "tmux_pane.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::on_screen;
using consult_faults::program_wait;
using consult_faults::shows_model;
using consult_faults::waits_of;
using test_support::recorded_run;
using test_support::tmux_pane;
using namespace std::chrono_literals;
using consult_faults::at_wait;
using consult_faults::case_name;
using consult_faults::command;
using consult_faults::expect_terminal_as_before;
using consult_faults::frame_side;
using consult_faults::picture;
using consult_faults::reach;

constexpr std::string_view size_notice_start = "This program needs a terminal";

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

}  // namespace
