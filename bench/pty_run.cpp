// Starting a program on a pseudo-terminal through the launcher, and reading its output.
#include "pty_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

#include "consult/console/screen.hpp"
#include "launcher_report.hpp"

namespace bench {

namespace {

// Reads exactly `size` bytes from the launcher's report, waiting until `deadline`.
bool read_report(int fd, void* data, std::size_t size, clock::time_point deadline) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    // Worked out anew on each turn, so interruptions and partial reads do not extend the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    pollfd p{fd, POLLIN, 0};
    // Held at 0 once the deadline has passed, because poll takes a negative timeout as waiting
    // forever.
    const int ready = poll(&p, 1, static_cast<int>(std::max<long>(0, left.count())));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return false;
    const ssize_t n = read(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    // A read of 0 bytes means that no process holds the pipe's write end any more, so the rest of
    // the record cannot come.
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A new pseudo-terminal of `size` by the POSIX calls (openpty is in <pty.h> on Linux, <util.h>
// on macOS and <libutil.h> on FreeBSD): sets `master`, non-blocking and closed on exec, and
// returns the slave, which the launcher inherits. Throws std::runtime_error on failure.
int open_pseudo_terminal(const winsize& size, int& master) {
  // O_NOCTTY, here and for the slave, keeps the new terminal from becoming the benchmark's own
  // controlling terminal.
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    throw std::runtime_error("no pseudo-terminal could be opened");
  const char* name = nullptr;
  int slave = -1;
  // The slave can be opened only after grantpt and unlockpt have succeeded, so the order of the
  // chain matters.
  if (grantpt(master) == 0 && unlockpt(master) == 0 && (name = ptsname(master)) != nullptr)
    slave = open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) {
    close(master);
    master = -1;
    throw std::runtime_error("the pseudo-terminal's other end could not be opened");
  }
  // Set before anything is started on the terminal, so that the program finds this size when it
  // first asks.
  ioctl(slave, TIOCSWINSZ, &size);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  // Non-blocking, because read_some reads until EAGAIN tells it that nothing is left.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return slave;
}

// A pipe whose two ends are closed on exec. pipe2 would set that at once, but macOS has none;
// the benchmark starts no process from another thread, so nothing can inherit the ends between
// the two calls.
bool cloexec_pipe(int (&ends)[2]) {
  if (pipe(ends) != 0)
    return false;
  for (int end : ends)
    fcntl(end, F_SETFD, FD_CLOEXEC);
  return true;
}

}  // namespace

// Opens the terminal and the report pipe, forks the launcher and waits for its first record. The
// destructor does not run when a constructor throws, so each failure below has to release what was
// opened before it.
pty_run::pty_run(const std::string& launcher, const command& what)
    : terminal_(consult::screen_rows, consult::screen_columns) {
  winsize size{};
  size.ws_row = consult::screen_rows;
  size.ws_col = consult::screen_columns;
  const int slave = open_pseudo_terminal(size, master_);
  int report[2];
  if (!cloexec_pipe(report)) {
    close(slave);
    close(master_);
    throw std::runtime_error("no pipe for the launcher's report");
  }

  // Everything the child needs is made before the fork: after it, only exec.
  const std::string slave_arg = std::to_string(slave);
  const std::string report_arg = std::to_string(report[1]);
  // The launcher's arguments: its own path, the descriptor numbers of the slave and of the report
  // pipe's write end, the binary, then the binary's arguments.
  std::vector<char*> argv{const_cast<char*>(launcher.c_str()), const_cast<char*>(slave_arg.c_str()),
                          const_cast<char*>(report_arg.c_str()),
                          const_cast<char*>(what.binary.c_str())};
  for (const std::string& argument : what.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::array<char*, 3> envp{const_cast<char*>("TERM=xterm-256color"),
                            const_cast<char*>("LANG=C.UTF-8"), nullptr};

  launcher_ = fork();
  if (launcher_ == 0) {
    // Clears close-on-exec in the child alone, so the launcher inherits the write end while the
    // read end and the master close at the exec.
    fcntl(report[1], F_SETFD, 0);
    execve(launcher.c_str(), argv.data(), envp.data());
    // Reached only if the exec failed. _exit leaves the stdio buffers copied from the parent
    // unflushed, and the pipe's end then makes read_report fail in the parent.
    _exit(127);
  }
  // The parent must give up its copies of both ends: an open slave would keep the master from
  // reporting that the program's side has closed, and an open write end would keep read_report
  // from seeing the end of the pipe.
  close(slave);
  close(report[1]);
  report_ = report[0];
  if (launcher_ < 0) {
    close(master_);
    close(report_);
    throw std::runtime_error("the launcher could not be forked");
  }
  launcher_started start{};
  if (!read_report(report_, &start, sizeof start, clock::now() + std::chrono::seconds(10))) {
    stop();
    throw std::runtime_error("the launcher did not start " + what.binary);
  }
  // Holds only while steady_clock and the launcher's clock count from the same origin; latencies
  // are differences between the two.
  started_ = clock::time_point(std::chrono::nanoseconds(start.start_ns));
  program_ = static_cast<pid_t>(start.pid);
}

pty_run::~pty_run() {
  stop();
}

void pty_run::stop() {
  // The test for a positive id matters, since kill with -1 would signal every process it may. Once
  // the program has been reported as ended, its id may belong to another process, so no signal is
  // sent.
  if (program_ > 0 && !ended_)
    kill(program_, SIGKILL);
  if (master_ >= 0)
    close(master_);
  if (report_ >= 0)
    close(report_);
  master_ = report_ = -1;
  // Reaps the launcher, after the program has been killed and the descriptors closed. The guard
  // keeps waitpid from taking -1 as any child.
  if (launcher_ > 0)
    waitpid(launcher_, nullptr, 0);
  launcher_ = -1;
}

clock::time_point pty_run::type(std::string_view keys) {
  const clock::time_point now = clock::now();
  while (!keys.empty()) {
    const ssize_t n = write(master_, keys.data(), keys.size());
    // The master is non-blocking, so a full input queue gives EAGAIN; wait up to 100 ms for room
    // and try again with the keys still unwritten.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0)
      throw std::runtime_error("the terminal took no keys");
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
  return now;
}

pty_run::read_outcome pty_run::read_some(clock::time_point deadline, std::size_t& bytes) {
  // Rounded up, so that a remaining 0.4 ms waits 1 ms instead of becoming a poll of 0 that callers
  // would repeat in a busy loop.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now());
  pollfd p{master_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(std::max<long>(0, left.count())));
  if (ready < 0)
    return errno == EINTR ? read_outcome::nothing : read_outcome::closed;
  if (ready == 0)
    return read_outcome::nothing;
  std::array<char, 1 << 16> buffer;
  bool any = false;
  for (;;) {
    const ssize_t n = read(master_, buffer.data(), buffer.size());
    if (n > 0) {
      // Stamped before the bytes are fed to the emulated terminal, so the emulator's own work
      // stays out of the measured time.
      last_read_ = clock::now();
      any = true;
      const auto got = static_cast<std::size_t>(n);
      terminal_.feed({buffer.data(), got});
      bytes += got;
      total_bytes_ += got;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno == EAGAIN)
      return any ? read_outcome::data : read_outcome::nothing;
    return any ? read_outcome::data_then_closed : read_outcome::closed;  // EIO: no writer left
  }
}

// The condition is asked only after new output, so a picture that was already complete before the
// call does not end the wait by itself.
pty_run::update pty_run::wait_until(const std::function<bool(const emulated_terminal&)>& complete,
                                    std::chrono::milliseconds timeout) {
  update result;
  const clock::time_point deadline = clock::now() + timeout;
  for (;;) {
    const read_outcome got = read_some(deadline, result.bytes);
    if (got == read_outcome::data || got == read_outcome::data_then_closed) {
      if (complete(terminal_)) {
        result.complete = true;
        // Taken before the extra read below, which may move last_read_ on.
        result.settled = last_read_;
        // A deadline of now makes this read take only what has already arrived, so those bytes are
        // not charged to the next update. There is nothing more to read if the terminal has
        // closed.
        if (got == read_outcome::data)
          read_some(clock::now(), result.bytes);
        return result;
      }
    }
    if (got == read_outcome::closed || got == read_outcome::data_then_closed)
      return result;
    // Needed besides the deadline in read_some, which can return early without data or keep
    // returning output that does not complete the picture.
    if (clock::now() >= deadline)
      return result;
  }
}

// Reads the output to its end first, so the program cannot block on a full terminal while it
// finishes, and then takes the launcher's closing record. Both steps share one deadline; if either
// misses it, ended stays false and bytes still holds what was read.
pty_run::ending pty_run::wait_for_end(std::chrono::milliseconds timeout) {
  ending result;
  const clock::time_point deadline = clock::now() + timeout;
  for (;;) {
    const read_outcome got = read_some(deadline, result.bytes);
    if (got == read_outcome::closed || got == read_outcome::data_then_closed)
      break;
    if (clock::now() >= deadline)
      return result;
  }
  launcher_ended end{};
  // The constructor has already taken the started record, so the next one in the pipe is this.
  if (!read_report(report_, &end, sizeof end, deadline))
    return result;
  // From here on stop() no longer signals the program's id.
  ended_ = true;
  result.ended = true;
  result.wait_status = static_cast<int>(end.wait_status);
  result.max_rss_kib = static_cast<long>(end.max_rss_kib);
  return result;
}

}  // namespace bench
