// Appending whole lines to the record file: one locked write, synced, or nothing at all.
#include "consult/terminal/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace consult {

namespace {

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do
    fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Syncs the directory that holds `path`, so that a file just made there is found after a crash.
void sync_directory_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const int fd = open_retrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  (void)::fsync(fd);
  ::close(fd);
}

// Holds the exclusive lock on a file for as long as it lives.
class file_lock {
 public:
  explicit file_lock(int fd) : fd_(fd) {
    int result = -1;
    do
      result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    locked_ = result == 0;
  }
  ~file_lock() {
    if (locked_)
      (void)::flock(fd_, LOCK_UN);
  }
  file_lock(const file_lock&) = delete;
  file_lock& operator=(const file_lock&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

}  // namespace

std::unique_ptr<record_file> record_file::open(const std::string& path, std::string& problem) {
  // Without blocking: opening a pipe for writing would otherwise wait for a reader.
  constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  bool made = true;
  int fd = open_retrying(path.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = open_retrying(path.c_str(), flags);
  }
  if (fd < 0) {
    problem = std::strerror(errno);
    return nullptr;
  }
  struct stat about {};
  const char* refusal = nullptr;
  if (::fstat(fd, &about) != 0)
    problem = std::strerror(errno);
  else if (::isatty(fd))
    refusal = "is a terminal";
  else if (!S_ISREG(about.st_mode) && !S_ISCHR(about.st_mode))
    refusal = "is not a regular file";
  else if (const int now = ::fcntl(fd, F_GETFL);
           now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0)
    problem = std::strerror(errno);
  if (refusal != nullptr)
    problem = refusal;
  if (!problem.empty()) {
    ::close(fd);
    return nullptr;
  }
  if (made)
    sync_directory_of(path);
  return std::unique_ptr<record_file>(new record_file(path, fd, S_ISREG(about.st_mode)));
}

record_file::~record_file() {
  ::close(fd_);
}

bool record_file::append(std::string_view line, std::string& problem) {
  const file_lock lock(fd_);
  if (!lock.locked()) {
    problem = std::string("cannot lock it: ") + std::strerror(errno);
    return false;
  }
  // Under the lock nobody else appends, so the end found here is where this line begins.
  struct stat before {};
  if (regular_ && ::fstat(fd_, &before) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  ssize_t written = -1;
  do
    written = ::write(fd_, line.data(), line.size());
  while (written < 0 && errno == EINTR);
  const int reason = errno;
  if (written == static_cast<ssize_t>(line.size())) {
    if (!regular_ || ::fsync(fd_) == 0)
      return true;
    problem = std::strerror(errno);
    return false;
  }
  // Part of the line (a full disk takes what fits): cut it off, so the file ends with a whole
  // line.
  problem = written < 0 ? std::strerror(reason) : std::strerror(ENOSPC);
  if (written > 0 && (!regular_ || ::ftruncate(fd_, before.st_size) != 0))
    problem += " (and the part of the line written could not be taken off again)";
  return false;
}

}  // namespace consult
