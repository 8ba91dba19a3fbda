// Starts one program on the terminal it is handed and reports when it started and how it ended.
//
// usage: bench_launcher TERMINAL_FD REPORT_FD PROGRAM [ARGUMENT...]
//
// The benchmark driver holds many screens in memory, and a forked child's peak resident size
// counts the pages of the process it was forked from, even across exec. So the driver execs
// this small launcher, and the launcher forks the program: the program's peak then starts from
// the launcher's few pages. Written against the C library only, so that it stays small.
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "launcher_report.hpp"

namespace {

bool write_all(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4)
    return 2;
  const int terminal = std::atoi(argv[1]);
  const int report = std::atoi(argv[2]);

  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  launcher_started started{};
  started.start_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;

  const pid_t child = fork();
  if (child < 0)
    return 3;
  if (child == 0) {
    close(report);
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(terminal, STDERR_FILENO);
    if (terminal > STDERR_FILENO)
      close(terminal);
    execv(argv[3], argv + 3);  // the program with its arguments
    _exit(127);
  }
  close(terminal);
  started.pid = child;
  if (!write_all(report, &started, sizeof started))
    return 4;

  launcher_ended ended{};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child)
    return 5;
  ended.wait_status = status;
  ended.max_rss_kib = usage.ru_maxrss;
  return write_all(report, &ended, sizeof ended) ? 0 : 4;
}
