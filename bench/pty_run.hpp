// One program run on a fresh pseudo-terminal: keys written to it, every output byte read with
// its time and fed to the emulated terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "emulated_terminal.hpp"

namespace bench {

using clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, the clock the launcher reads

inline double milliseconds(clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What is started on the pseudo-terminal: a binary and its arguments.
struct command {
  std::string binary;
  std::vector<std::string> arguments;
};

class pty_run {
 public:
  // Starts `what` through `launcher` on a new 80x25 pseudo-terminal, with TERM=xterm-256color
  // and LANG=C.UTF-8 (and no other locale variable). Throws std::runtime_error on failure.
  pty_run(const std::string& launcher, const command& what);
  ~pty_run();
  pty_run(const pty_run&) = delete;
  pty_run& operator=(const pty_run&) = delete;

  // When the launcher was about to fork the program.
  clock::time_point started() const { return started_; }

  // Types `keys` and returns the time just before they were written.
  clock::time_point type(std::string_view keys);

  struct update {
    bool complete = false;      // false: the deadline passed or the output ended first
    clock::time_point settled;  // when the byte that completed the picture was read
    std::size_t bytes = 0;      // output read during the wait, through what had already come
  };
  // Reads output until `complete` holds for the terminal (it is asked after every read) or
  // `timeout` passes. Output that has already arrived once the picture is complete is read
  // too, and counts for this update.
  update wait_until(const std::function<bool(const emulated_terminal&)>& complete,
                    std::chrono::milliseconds timeout);

  struct ending {
    bool ended = false;     // the program closed the terminal and exited in time
    std::size_t bytes = 0;  // output read until the terminal closed
    int wait_status = 0;
    long max_rss_kib = 0;  // the program's peak resident size
  };
  // Reads until the program has closed the terminal and collects how it ended.
  ending wait_for_end(std::chrono::milliseconds timeout);

  // The program's process, while it runs.
  pid_t program() const { return program_; }

  const emulated_terminal& terminal() const { return terminal_; }
  std::size_t total_bytes() const { return total_bytes_; }

 private:
  enum class read_outcome { nothing, data, data_then_closed, closed };
  // Reads all that is there once some output has come, waiting for it at most until
  // `deadline`, and adds its length to `bytes`.
  read_outcome read_some(clock::time_point deadline, std::size_t& bytes);
  void stop();

  int master_ = -1;
  int report_ = -1;
  pid_t launcher_ = -1;
  pid_t program_ = -1;
  bool ended_ = false;
  clock::time_point started_;
  clock::time_point last_read_;  // when the latest output was read
  emulated_terminal terminal_;
  std::size_t total_bytes_ = 0;
};

}  // namespace bench
