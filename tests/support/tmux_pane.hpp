// Running a program on a real terminal for tests: a pane of a private tmux server.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds default_wait = 5s;

struct tmux_options {
  int columns = 80;
  int rows = 25;
  std::string term = "tmux-256color";  // TERM in the pane; empty: unset
  std::string locale = "C.UTF-8";      // LC_ALL and LANG in the pane; empty: both unset
  std::vector<std::pair<std::string, std::string>> environment;  // further variables
};

struct cursor_position {
  int x = 0;
  int y = 0;
  friend bool operator==(const cursor_position&, const cursor_position&) = default;
};

// One tmux server on a socket of its own in a temporary directory, with one pane of the given
// size that runs `script` under /bin/sh in that directory. Independent of the caller's
// terminal, environment and tmux, so panes can run side by side. The pane stays after its
// process ends, so that its last screen and exit status can be read. Everything the pane's
// process writes is also recorded raw. The destructor ends the server and removes the
// directory.
class tmux_pane {
 public:
  explicit tmux_pane(std::string_view script, tmux_options options = {});
  ~tmux_pane();
  tmux_pane(const tmux_pane&) = delete;
  tmux_pane& operator=(const tmux_pane&) = delete;

  // Where the script runs, and where it and the test keep their files.
  const std::filesystem::path& directory() const { return directory_; }

  // Types `text` as it stands.
  void send_text(std::string_view text);
  // Presses keys by their tmux names: "Enter", "Escape", "Space", "F1", "Up", "C-c", "C-z".
  void send_keys(std::initializer_list<std::string_view> keys);
  // Sends bytes as they stand, each one a key of the keyboard, whatever they are.
  void send_bytes(std::string_view bytes);
  // Sends `first`, and `second` once `gap` has passed: in one tmux command, so that the time
  // between them is the pause alone and not also the start of another tmux client.
  void send_bytes_apart(std::string_view first, std::chrono::milliseconds gap,
                        std::string_view second);

  // The screen, one line per row ended by '\n', trailing blanks removed.
  std::string screen();
  std::vector<std::string> rows();
  // The rows as a terminal draws them: tmux keeps a cell of the line-drawing character set
  // as its letter ('q' for a horizontal line), and this shows it as its glyph instead.
  std::vector<std::string> rows_as_drawn();
  // The screen with the escape sequences of its attributes (capture-pane -e).
  std::string screen_with_attributes();
  cursor_position cursor();
  // A tmux format expanded for the pane: "#{alternate_on}", "#{cursor_flag}" ...
  std::string format(std::string_view format_text);

  // Polls `condition` every few milliseconds until it holds or `timeout` passes.
  bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
  // Waits for `text` on the screen; on failure the message holds the last screen.
  testing::AssertionResult wait_for_text(std::string_view text,
                                         std::chrono::milliseconds timeout = default_wait);
  // Waits for the screen to satisfy `condition`; on failure the message holds the last screen.
  testing::AssertionResult wait_for_screen(const std::function<bool(const std::string&)>& condition,
                                           std::chrono::milliseconds timeout = default_wait);
  // Waits for the cursor to stand at `where`.
  testing::AssertionResult wait_for_cursor(cursor_position where,
                                           std::chrono::milliseconds timeout = default_wait);

  // Everything the pane's processes have written so far, as the terminal received it.
  std::string output() const;
  std::size_t bells() const;

  void resize(int columns, int rows);

  // Closes the pane and with it the terminal, as a hangup does. The server ends with it; the
  // destructor kills what of the pane's process group outlives it.
  void hang_up();
  bool pane_dead();
  // The exit status of the pane's process once it has ended.
  std::optional<int> pane_exit_status();
  // The pane's process, and the process it started (the program under a script).
  pid_t pane_pid();
  std::optional<pid_t> child_of_pane();
  testing::AssertionResult wait_until_dead(pid_t process,
                                           std::chrono::milliseconds timeout = default_wait);

  // The contents of a file in directory(), if it exists.
  std::optional<std::string> read_file(std::string_view name) const;
  testing::AssertionResult wait_for_file(std::string_view name,
                                         std::chrono::milliseconds timeout = default_wait);
  // Waits until a `recorded_run` has written `run_ended_marker`, so that the raw output is
  // complete; on failure tells what the screen shows.
  testing::AssertionResult wait_for_run_end(std::chrono::milliseconds timeout = default_wait);

  // Runs a tmux command on this server; returns its standard output.
  std::string tmux(std::vector<std::string> arguments);

 private:
  std::filesystem::path directory_;
  std::filesystem::path socket_;
  bool server_gone_ = false;
  pid_t hung_up_group_ = 0;
};

// Quotes `text` for /bin/sh.
std::string shell_quote(std::string_view text);

// A script that runs `command` and records the terminal modes before and after it (stty -g,
// in the files "before" and "after") and its exit status (file "status"), and at last writes
// `run_ended_marker` to the terminal, which shows nothing but tells the test that the raw
// output is complete; then it waits, so that the screen stays as the command left it, until
// the pane is closed. An interrupt from the keyboard reaches the command but not the script.
std::string recorded_run(std::string_view command);
inline constexpr std::string_view run_ended_marker = "\x1b]2;consult run ended\x1b\\";

// What the command of a `recorded_run` wrote to the terminal: the pane's raw output up to
// `run_ended_marker`.
std::string output_of_run(const tmux_pane& pane);

// Whether a process is gone (or a zombie nobody has reaped yet).
bool process_ended(pid_t process);
// Whether a process is stopped by a signal.
bool process_stopped(pid_t process);
// A process's resident size in KiB as ps shows it; nothing once it is gone.
std::optional<long> resident_kib(pid_t process);

// The command line of a running process as ps shows it (program and arguments), or nothing once
// it is gone.
std::optional<std::string> process_command(pid_t process);

}  // namespace test_support
