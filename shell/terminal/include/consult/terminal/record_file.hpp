// The file that --record names: opened once before the terminal is taken, and appended to one
// whole line at a time, so that several programs can share it and a kill or a crash never leaves
// half a line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace consult {

class record_file {
 public:
  // Opens `path` for appending, creating it with mode 0600 (less the umask) when it is not
  // there, never truncating it. Refuses, with why in `problem` ("Is a directory", "No such file
  // or directory", "Permission denied", "is a terminal", "is not a regular file"), what cannot
  // take the record: what cannot be opened for writing, a terminal (the program's own screen),
  // and a pipe or socket, which could hold the program up until someone reads. A new file's
  // directory is synced, so that the file itself outlasts a crash of the system.
  static std::unique_ptr<record_file> open(const std::string& path, std::string& problem);

  ~record_file();
  record_file(const record_file&) = delete;
  record_file& operator=(const record_file&) = delete;

  // Appends `line` (one whole line, ended by a line break): with the file locked (flock) against
  // every other program appending through this class, in one write at its end, then synced to
  // the disk before the lock is let go. On failure returns false with why in `problem` ("No
  // space left on device"), and a line that was only partly written is cut off again, so that
  // the file still ends with a whole line.
  bool append(std::string_view line, std::string& problem);

  // The path it was opened by.
  const std::string& path() const { return path_; }

 private:
  record_file(std::string path, int fd, bool regular)
      : path_(std::move(path)), fd_(fd), regular_(regular) {}
  std::string path_;
  int fd_;
  bool regular_;  // a regular file, which can be synced and cut back; not a device
};

}  // namespace consult
