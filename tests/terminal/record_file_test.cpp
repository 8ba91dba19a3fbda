// The record file: what it refuses to open, how it makes and keeps a file, and that every line
// lands whole: beside other processes appending at the same time, on a full device, and when
// only part of a line fits.
#include "consult/terminal/record_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, removed after it.
class record_file_test : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "record_file_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path dir_;
};

// Runs `body` in a child process and returns its exit status (-1 when a signal ended it).
int in_child(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0)
    _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct refusal_case {
  const char* name;
  // Makes what the record is to go to, in the test's directory; returns its path.
  std::function<std::string(const std::string& dir)> make;
  const char* problem;
  friend void PrintTo(const refusal_case& c, std::ostream* os) { *os << c.name; }
};

class record_file_refusal : public record_file_test,
                            public testing::WithParamInterface<refusal_case> {};

TEST_P(record_file_refusal, says_why_and_makes_nothing) {
  const std::string target = GetParam().make(dir_.string());
  if (target.empty())
    GTEST_SKIP() << "cannot be set up here";
  const auto before = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
  std::string problem;
  EXPECT_EQ(consult::record_file::open(target, problem), nullptr);
  EXPECT_EQ(problem, GetParam().problem);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), before);
}

INSTANTIATE_TEST_SUITE_P(
    record_file, record_file_refusal,
    testing::Values(
        refusal_case{"directory", [](const std::string& d) { return d; }, "Is a directory"},
        refusal_case{"missing_directory", [](const std::string& d) { return d + "/none/record"; },
                     "No such file or directory"},
        refusal_case{"under_a_file",
                     [](const std::string& d) {
                       std::ofstream(d + "/file") << "x";
                       return d + "/file/record";
                     },
                     "Not a directory"},
        refusal_case{"no_permission",
                     [](const std::string& d) {
                       // The superuser writes where permissions say no.
                       if (geteuid() == 0)
                         return std::string();
                       std::ofstream(d + "/locked") << "x";
                       chmod((d + "/locked").c_str(), S_IRUSR);
                       return d + "/locked";
                     },
                     "Permission denied"},
        // A pipe with no reader would hold the program up; one is refused at once.
        refusal_case{"pipe",
                     [](const std::string& d) {
                       mkfifo((d + "/pipe").c_str(), S_IRUSR | S_IWUSR);
                       const int reader = ::open((d + "/pipe").c_str(), O_RDONLY | O_NONBLOCK);
                       static_cast<void>(reader);  // kept open for the test's life
                       return d + "/pipe";
                     },
                     "is not a regular file"},
        // The program's own screen.
        refusal_case{"terminal",
                     [](const std::string&) {
                       const int master = posix_openpt(O_RDWR | O_NOCTTY);
                       if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
                         return std::string();
                       return std::string(ptsname(master));  // kept open for the test's life
                     },
                     "is a terminal"}),
    [](const testing::TestParamInfo<refusal_case>& param) { return param.param.name; });

TEST_F(record_file_test, makes_a_file_for_its_owner_alone_and_never_truncates_one) {
  const mode_t umask_before = umask(022);
  std::string problem;
  auto made = consult::record_file::open(path("new"), problem);
  umask(umask_before);
  ASSERT_NE(made, nullptr) << problem;
  EXPECT_EQ(fs::status(path("new")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(made->append("one\n", problem)) << problem;
  made.reset();

  write(path("kept"), "earlier\n");
  auto kept = consult::record_file::open(path("kept"), problem);
  ASSERT_NE(kept, nullptr) << problem;
  EXPECT_TRUE(kept->append("later\n", problem)) << problem;
  EXPECT_EQ(contents(path("new")), "one\n");
  EXPECT_EQ(contents(path("kept")), "earlier\nlater\n");
}

TEST_F(record_file_test, a_full_device_is_told) {
  std::string problem;
  auto full = consult::record_file::open("/dev/full", problem);
  ASSERT_NE(full, nullptr) << problem;
  EXPECT_FALSE(full->append("a line\n", problem));
  EXPECT_EQ(problem, "No space left on device");
}

// A file that takes only part of a line (here, a file size limit in a child process) is cut
// back to the whole lines it held.
TEST_F(record_file_test, a_line_that_does_not_fit_is_taken_off_again) {
  write(path("record"), "first line\n");
  const std::string file = path("record");
  const int status = in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20, 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
      return 3;
    std::string problem;
    auto record = consult::record_file::open(file, problem);
    if (!record)
      return 4;
    return record->append("a second line, longer than what fits\n", problem) ? 1 : 0;
  });
  EXPECT_EQ(status, 0) << "1: the append said it worked; 3, 4: no set-up";
  EXPECT_EQ(contents(file), "first line\n");
}

// Several processes appending at once, with lines far longer than one block: each line is
// whole, none is broken into by another's, and each process's lines come in its order.
TEST_F(record_file_test, lines_appended_at_once_by_several_processes_stay_whole) {
  constexpr int writers = 4;
  constexpr int lines_each = 200;
  const std::string file = path("shared");
  const auto line_of = [](int writer, int number) {
    std::string tag = std::to_string(writer) + " " + std::to_string(number) + " ";
    return tag + std::string(9000, static_cast<char>('a' + writer)) + "\n";
  };
  // The children start together, once the parent closes the pipe they wait on.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      char ignored = 0;
      if (read(start[0], &ignored, 1) != 0)
        _exit(3);
      std::string problem;
      auto record = consult::record_file::open(file, problem);
      for (int n = 0; record && n < lines_each; ++n)
        if (!record->append(line_of(w, n), problem))
          _exit(1);
      _exit(record ? 0 : 2);
    }
    ASSERT_GT(child, 0);
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream in(contents(file));
  std::vector<int> next(writers, 0);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    std::istringstream fields(line);
    int w = -1, n = -1;
    fields >> w >> n;
    ASSERT_TRUE(w >= 0 && w < writers) << "line " << count << " begins " << line.substr(0, 20);
    ASSERT_EQ(n, next[static_cast<std::size_t>(w)]) << "line " << count;
    ASSERT_EQ(line + "\n", line_of(w, n)) << "line " << count << " is broken";
    ++next[static_cast<std::size_t>(w)];
  }
  EXPECT_EQ(count, writers * lines_each);
}

}  // namespace
