// The wait for input that a signal wakes, on this system's own calls or on the portable ones, the
// fixed names of the key capabilities against curses' own table where it has one, and the key
// capabilities of a description as read for the key decoder against curses' own search by name.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "consult/terminal/platform_calls.hpp"

#include <curses.h>
#include <fcntl.h>
#include <term.h>

namespace {

using consult::platform::input_wait;
using consult::platform::wait_outcome;

volatile std::sig_atomic_t handled = 0;

void note(int) {
  handled = 1;
  input_wait::wake();
}

// SIGUSR1 noted as the terminal notes its signals and held back outside the waits; the wait
// lets it through. A pipe stands for the terminal.
class platform_wait : public testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &before_), 0);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGUSR1);
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &held, &mask_), 0);
    sigdelset(&mask_, SIGUSR1);
    ASSERT_EQ(pipe(ends_), 0);
    handled = 0;
  }
  void TearDown() override {
    close(ends_[0]);
    close(ends_[1]);
    sigset_t waiting;
    sigpending(&waiting);
    ASSERT_EQ(sigismember(&waiting, SIGUSR1), 0) << "a signal left waiting";
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
    sigaction(SIGUSR1, &before_, nullptr);
  }

  void type_a_key() { ASSERT_EQ(write(ends_[1], "y", 1), 1); }

  input_wait wait_;
  int ends_[2] = {-1, -1};
  sigset_t mask_{};
  struct sigaction before_ {};
};

TEST_F(platform_wait, tells_input_and_a_timeout) {
  ASSERT_TRUE(wait_.usable());
  EXPECT_EQ(wait_.wait(ends_[0], 0, mask_), wait_outcome::timeout);
  type_a_key();
  EXPECT_EQ(wait_.wait(ends_[0], -1, mask_), wait_outcome::readable);
  EXPECT_EQ(handled, 0);
}

TEST_F(platform_wait, a_signal_held_back_before_the_wait_comes_before_the_input_beside_it) {
  type_a_key();
  ASSERT_EQ(raise(SIGUSR1), 0);  // held back: it waits
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(wait_.wait(ends_[0], -1, mask_), wait_outcome::interrupted);
  EXPECT_EQ(handled, 1);
  // Taken once: the input is next.
  EXPECT_EQ(wait_.wait(ends_[0], -1, mask_), wait_outcome::readable);
}

// The race that the wait is built against: a signal that comes after the last look at what the
// handlers noted, just before the wait begins, ends the wait at once instead of being missed.
TEST_F(platform_wait, a_signal_held_back_before_the_wait_ends_it_at_once_without_input) {
  ASSERT_EQ(raise(SIGUSR1), 0);
  // Missed, it would end only by the time limit.
  EXPECT_EQ(wait_.wait(ends_[0], 10000, mask_), wait_outcome::interrupted);
  EXPECT_EQ(handled, 1);
}

TEST_F(platform_wait, a_signal_during_the_wait_ends_it) {
  const pthread_t waiting = pthread_self();
  std::thread sender([waiting] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(waiting, SIGUSR1);
  });
  const wait_outcome outcome = wait_.wait(ends_[0], 10000, mask_);
  sender.join();
  EXPECT_EQ(outcome, wait_outcome::interrupted);
  EXPECT_EQ(handled, 1);
}

#ifdef CONSULT_HAVE_STRNAMES
// What a system without curses' table of names uses instead names the same keys.
TEST(key_capability_names, the_fixed_list_is_the_one_of_curses_own_table) {
  std::set<std::string> from_curses;
  for (std::size_t i = 0; strnames[i] != nullptr; ++i)
    if (strnames[i][0] == 'k')
      from_curses.insert(strnames[i]);
  const std::span<const char* const> fixed = consult::platform::standard_key_capability_names();
  EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()), from_curses);
  EXPECT_EQ(fixed.size(), from_curses.size()) << "a name twice in the fixed list";
}
#endif

bool is_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

// Each key capability as read for the key decoder is what curses' search by name gives, name
// for name and value for value, on descriptions with few keys and with many.
TEST(key_capabilities, are_what_tigetstr_finds_by_name) {
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (const char* type : {"xterm-256color", "vt100", "linux", "screen", "rxvt-unicode"}) {
    SCOPED_TRACE(type);
    int error = 0;
    ASSERT_EQ(setupterm(type, fd, &error), OK);
    const std::vector<consult::platform::key_capability> keys =
        consult::platform::key_capabilities();
    const std::vector<const char*>& names = consult::platform::key_capability_names();
    ASSERT_EQ(keys.size(), names.size());
    std::size_t present = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_STREQ(keys[i].name, names[i]);
      const char* by_name = tigetstr(names[i]);
      if (is_string(by_name) && is_string(keys[i].value)) {
        EXPECT_STREQ(keys[i].value, by_name) << names[i];
        ++present;
      } else {
        EXPECT_EQ(keys[i].value, by_name) << names[i];  // both absent, or both cancelled
      }
    }
    EXPECT_GT(present, 3U) << "the description's keys were not read";
    del_curterm(cur_term);
  }
  close(fd);
  EXPECT_TRUE(consult::platform::key_capabilities().empty()) << "no description, no keys";
}

// Each capability the take-over and the give-back read is what curses' search by name gives,
// on descriptions that have it, lack it or cancel it, and with no description at all.
TEST(capabilities, are_what_curses_finds_by_name) {
  using namespace consult::platform;
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  auto compare_all = [] {
    for (int i = 0; i <= static_cast<int>(string_capability::kmous); ++i) {
      const auto c = static_cast<string_capability>(i);
      const char* by_name = tigetstr(name_of(c));
      if (is_string(by_name) && is_string(string_of(c)))
        EXPECT_STREQ(string_of(c), by_name) << name_of(c);
      else
        EXPECT_EQ(string_of(c), by_name) << name_of(c);
    }
    for (const number_capability c :
         {number_capability::line_count, number_capability::column_count})
      EXPECT_EQ(number_of(c), tigetnum(name_of(c))) << name_of(c);
    for (const flag_capability c : {flag_capability::am, flag_capability::xenl})
      EXPECT_EQ(flag_of(c), tigetflag(name_of(c))) << name_of(c);
  };
  // vt52 lacks most of these, dumb has no cursor address, linux has no alternate screen.
  for (const char* type : {"xterm-256color", "vt100", "vt52", "linux", "screen", "dumb"}) {
    SCOPED_TRACE(type);
    int error = 0;
    ASSERT_EQ(setupterm(type, fd, &error), OK);
    compare_all();
    del_curterm(cur_term);
  }
  close(fd);
  ASSERT_EQ(cur_term, nullptr);
  compare_all();
}

}  // namespace
