// The calls that differ between systems, chosen by the features the build found (CONSULT_HAVE_*),
// never by the system's name: a system that gains a call gains the better path with it.
#include "consult/terminal/platform_calls.hpp"

#include <curses.h>
#include <fcntl.h>
#include <sys/select.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>

#ifdef CONSULT_HAVE_PPOLL
#include <poll.h>
#endif

namespace consult::platform {

namespace {

// The key capabilities of the terminfo format, in the order of ncurses' table; the extended
// ones (kUP5 and the like) are not part of it anywhere.
constexpr const char* standard_key_names[] = {
    "kbs",   "ktbc", "kclr",  "kctab", "kdch1", "kdl1", "kcud1", "krmir", "kel",  "ked",  "kf0",
    "kf1",   "kf10", "kf2",   "kf3",   "kf4",   "kf5",  "kf6",   "kf7",   "kf8",  "kf9",  "khome",
    "kich1", "kil1", "kcub1", "kll",   "knp",   "kpp",  "kcuf1", "kind",  "kri",  "khts", "kcuu1",
    "ka1",   "ka3",  "kb2",   "kc1",   "kc3",   "kcbt", "kbeg",  "kcan",  "kclo", "kcmd", "kcpy",
    "kcrt",  "kend", "kent",  "kext",  "kfnd",  "khlp", "kmrk",  "kmsg",  "kmov", "knxt", "kopn",
    "kopt",  "kprv", "kprt",  "krdo",  "kref",  "krfr", "krpl",  "krst",  "kres", "ksav", "kspd",
    "kund",  "kBEG", "kCAN",  "kCMD",  "kCPY",  "kCRT", "kDC",   "kDL",   "kslt", "kEND", "kEOL",
    "kEXT",  "kFND", "kHLP",  "kHOM",  "kIC",   "kLFT", "kMSG",  "kMOV",  "kNXT", "kOPT", "kPRV",
    "kPRT",  "kRDO", "kRPL",  "kRIT",  "kRES",  "kSAV", "kSPD",  "kUND",  "kf11", "kf12", "kf13",
    "kf14",  "kf15", "kf16",  "kf17",  "kf18",  "kf19", "kf20",  "kf21",  "kf22", "kf23", "kf24",
    "kf25",  "kf26", "kf27",  "kf28",  "kf29",  "kf30", "kf31",  "kf32",  "kf33", "kf34", "kf35",
    "kf36",  "kf37", "kf38",  "kf39",  "kf40",  "kf41", "kf42",  "kf43",  "kf44", "kf45", "kf46",
    "kf47",  "kf48", "kf49",  "kf50",  "kf51",  "kf52", "kf53",  "kf54",  "kf55", "kf56", "kf57",
    "kf58",  "kf59", "kf60",  "kf61",  "kf62",  "kf63", "kmous"};

// The terminfo names of the capabilities, in the order of their enumerations.
constexpr const char* string_names[] = {
    "cup", "csr",  "sgr0", "cnorm", "rmkx", "smcup", "rmcup", "el",  "smacs", "rmacs", "enacs",
    "cuu", "cuu1", "cuf",  "cuf1",  "cub1", "rmam",  "smam",  "ich", "ich1",  "kmous"};
constexpr const char* number_names[] = {"lines", "cols"};
constexpr const char* flag_names[] = {"am", "xenl"};
static_assert(std::size(string_names) == static_cast<std::size_t>(string_capability::kmous) + 1);
static_assert(std::size(number_names) ==
              static_cast<std::size_t>(number_capability::column_count) + 1);
static_assert(std::size(flag_names) == static_cast<std::size_t>(flag_capability::xenl) + 1);

// Set by the handlers through wake(), so that a wait can tell whether a signal was taken.
volatile std::sig_atomic_t woken = 0;

#ifndef CONSULT_HAVE_PPOLL
// The write end of the wait's pipe, for the handlers; -1 while there is no wait.
volatile std::sig_atomic_t wake_fd = -1;

bool close_on_exec_and_nonblocking(int fd) {
  const int fd_flags = fcntl(fd, F_GETFD);
  const int status_flags = fcntl(fd, F_GETFL);
  return fd_flags >= 0 && status_flags >= 0 && fcntl(fd, F_SETFD, fd_flags | FD_CLOEXEC) == 0 &&
         fcntl(fd, F_SETFL, status_flags | O_NONBLOCK) == 0;
}
#endif

}  // namespace

std::vector<int> terminating_signals() {
  std::vector<int> signals{SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                           SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  // SIGPOLL rather than SIGIO: where SIGIO is the BSDs' own signal its default is to be
  // ignored; POSIX's SIGPOLL ends the process (on Linux the two are one signal).
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#endif
  // On glibc the range is known only at run time, as the threads library keeps a few for itself.
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
    signals.push_back(s);
#endif
  return signals;
}

const std::vector<const char*>& key_capability_names() {
  static const std::vector<const char*> names = [] {
#ifdef CONSULT_HAVE_STRNAMES
    std::vector<const char*> found;
    for (std::size_t i = 0; strnames[i] != nullptr; ++i)
      if (strnames[i][0] == 'k')
        found.push_back(strnames[i]);
    return found;
#else
    const std::span<const char* const> standard = standard_key_capability_names();
    return std::vector<const char*>(standard.begin(), standard.end());
#endif
  }();
  return names;
}

std::span<const char* const> standard_key_capability_names() {
  return standard_key_names;
}

std::vector<key_capability> key_capabilities() {
  std::vector<key_capability> found;
  if (cur_term == nullptr)
    return found;
  found.reserve(std::size(standard_key_names));
#ifdef CONSULT_HAVE_STRING_TABLE
  // At the index of its name in curses' table, as term.h's own capability macros read it: what
  // tigetstr would find by a search through the names, for each of the some 150 keys.
  for (std::size_t i = 0; strnames[i] != nullptr; ++i)
    if (strnames[i][0] == 'k')
      found.push_back({strnames[i], CUR Strings[i]});
#else
  for (const char* name : key_capability_names())
    found.push_back({name, tigetstr(name)});
#endif
  return found;
}

const char* name_of(string_capability c) {
  return string_names[static_cast<std::size_t>(c)];
}

const char* name_of(number_capability c) {
  return number_names[static_cast<std::size_t>(c)];
}

const char* name_of(flag_capability c) {
  return flag_names[static_cast<std::size_t>(c)];
}

const char* string_of(string_capability c) {
#ifdef CONSULT_HAVE_STRING_TABLE
  if (cur_term != nullptr) {
    switch (c) {
      case string_capability::cup:
        return cursor_address;
      case string_capability::csr:
        return change_scroll_region;
      case string_capability::sgr0:
        return exit_attribute_mode;
      case string_capability::cnorm:
        return cursor_normal;
      case string_capability::rmkx:
        return keypad_local;
      case string_capability::smcup:
        return enter_ca_mode;
      case string_capability::rmcup:
        return exit_ca_mode;
      case string_capability::el:
        return clr_eol;
      case string_capability::smacs:
        return enter_alt_charset_mode;
      case string_capability::rmacs:
        return exit_alt_charset_mode;
      case string_capability::enacs:
        return ena_acs;
      case string_capability::cuu:
        return parm_up_cursor;
      case string_capability::cuu1:
        return cursor_up;
      case string_capability::cuf:
        return parm_right_cursor;
      case string_capability::cuf1:
        return cursor_right;
      case string_capability::cub1:
        return cursor_left;
      case string_capability::rmam:
        return exit_am_mode;
      case string_capability::smam:
        return enter_am_mode;
      case string_capability::ich:
        return parm_ich;
      case string_capability::ich1:
        return insert_character;
      case string_capability::kmous:
        return key_mouse;
    }
  }
#endif
  return tigetstr(name_of(c));
}

int number_of(number_capability c) {
#ifdef CONSULT_HAVE_STRING_TABLE
  if (cur_term != nullptr) {
    switch (c) {
      case number_capability::line_count:
        return lines;
      case number_capability::column_count:
        return columns;
    }
  }
#endif
  return tigetnum(name_of(c));
}

int flag_of(flag_capability c) {
#ifdef CONSULT_HAVE_STRING_TABLE
  if (cur_term != nullptr) {
    switch (c) {
      case flag_capability::am:
        return auto_right_margin;
      case flag_capability::xenl:
        return eat_newline_glitch;
    }
  }
#endif
  return tigetflag(name_of(c));
}

unsigned long line_drawing_glyph(char letter) {
#ifdef CONSULT_HAVE_NCURSES_ACS
  return NCURSES_ACS(letter);
#else
  // X/Open curses defines the ACS_ names as entries of this map, filled when curses starts.
  return acs_map[static_cast<unsigned char>(letter)];
#endif
}

// Where ppoll exists (Linux, FreeBSD, OpenBSD) it sets the wait's mask and waits in one call, so
// a signal let through by the mask either comes before the wait, which then ends at once, or
// ends it. Elsewhere (macOS) the handlers also write a byte to a pipe that the wait watches
// beside the terminal: a signal that comes between setting the mask and the wait leaves the pipe
// readable, and the wait ends at once all the same. pselect would do as much in one call where
// it is a true system call, but C libraries have emulated it with sigprocmask and select, which
// has just that race; the pipe depends on nothing but write, select and sigprocmask. select
// rather than poll, as macOS's poll does not take terminal devices.
#ifdef CONSULT_HAVE_PPOLL

input_wait::input_wait() = default;
input_wait::~input_wait() = default;

wait_outcome input_wait::wait(int fd, int timeout_ms, const sigset_t& mask) {
  pollfd input{fd, POLLIN, 0};
  const timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  const int result = ppoll(&input, 1, timeout_ms < 0 ? nullptr : &limit, &mask);
  if (result < 0)
    return errno == EINTR ? wait_outcome::interrupted : wait_outcome::failed;
  if (result == 0)
    return wait_outcome::timeout;
  if ((input.revents & POLLIN) == 0)
    return wait_outcome::hung_up;  // POLLHUP, POLLERR or POLLNVAL without input
  // ppoll gives input precedence over a signal that came with it, and leaves that signal
  // waiting; a signal is to come first (a continue drops what was typed meanwhile), so the
  // mask is opened once more for any that did.
  woken = 0;
  sigset_t outside;
  sigprocmask(SIG_SETMASK, &mask, &outside);
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  return woken != 0 ? wait_outcome::interrupted
                    : wait_outcome::readable;  // even after a hangup: the read tells
}

void input_wait::wake() noexcept {
  woken = 1;
}

#else

input_wait::input_wait() {
  int ends[2];
  if (pipe(ends) != 0) {
    usable_ = false;
    return;
  }
  wake_read_ = ends[0];
  wake_write_ = ends[1];
  usable_ = close_on_exec_and_nonblocking(wake_read_) && close_on_exec_and_nonblocking(wake_write_);
  if (usable_)
    wake_fd = wake_write_;
}

input_wait::~input_wait() {
  wake_fd = -1;
  if (wake_read_ >= 0)
    close(wake_read_);
  if (wake_write_ >= 0)
    close(wake_write_);
}

wait_outcome input_wait::wait(int fd, int timeout_ms, const sigset_t& mask) {
  sigset_t outside;
  // A signal already waiting is taken here, and its handler makes the pipe readable.
  sigprocmask(SIG_SETMASK, &mask, &outside);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  FD_SET(wake_read_, &readable);
  timeval limit{timeout_ms / 1000, static_cast<suseconds_t>(timeout_ms % 1000) * 1000};
  const int result = select(std::max(fd, wake_read_) + 1, &readable, nullptr, nullptr,
                            timeout_ms < 0 ? nullptr : &limit);
  const int select_errno = errno;
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  bool signalled = false;
  char drained[64];
  while (read(wake_read_, drained, sizeof drained) > 0)
    signalled = true;
  if (result < 0)
    return select_errno == EINTR ? wait_outcome::interrupted : wait_outcome::failed;
  // A signal first, even with input there: what it asks for (a continue that drops what was
  // typed meanwhile) comes before the input is read.
  if (signalled)
    return wait_outcome::interrupted;
  if (result == 0)
    return wait_outcome::timeout;
  return wait_outcome::readable;  // input, a hangup or an error: the read tells
}

void input_wait::wake() noexcept {
  woken = 1;
  const int fd = wake_fd;
  if (fd < 0)
    return;
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);  // a full pipe has woken it already
  errno = saved_errno;
}

#endif

}  // namespace consult::platform
