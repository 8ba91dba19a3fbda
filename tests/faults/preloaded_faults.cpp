// Faults that no outside action can time, made inside a program by preloading this library
// (LD_PRELOAD, on the GNU C library):
//
// CONSULT_FAIL_ALLOCATION=N    the Nth allocation (malloc, calloc, realloc) after the program
//                              has first set its locale fails as memory running out does; the
//                              file named by CONSULT_FAILED_NOTE is made once it has.
// CONSULT_SIGNAL_BEFORE_READ=S signal S is raised just before the program's first read of
//                              standard input: a signal that comes between the wait that saw
//                              input and the read that takes it.
// CONSULT_HOLD=S               signal S is held back (blocked) from the program's start, as a
//                              caller may leave it.
// CONSULT_DEAF_TO=S            a handler the program sets for signal S is not set, and S is
//                              ignored instead: a signal that never reaches the program.
// CONSULT_CALL_LOG=FILE        each call that sets the terminal's modes ("tcsetattr"), each
//                              flush of its input ("tcflush") and each signal raised
//                              ("raise 1") is added to FILE as a line: what the program did on
//                              its way out, where its terminal is gone, or whether it has
//                              dropped what was typed before a continue.

// This library defines read() in place of the C library's; the fortified headers would bring
// an inline read() of their own, which clang refuses to see defined again.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {

long failing_allocation = 0;  // 0: none
long allocations = 0;
bool counting = false;

bool this_allocation_fails() {
  if (!counting || ++allocations != failing_allocation)
    return false;
  const char* note = std::getenv("CONSULT_FAILED_NOTE");
  if (note != nullptr) {
    const int fd = open(note, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
      close(fd);
  }
  errno = ENOMEM;
  return true;
}

// Async-signal-safe, as the calls it notes may be made from a signal handler.
void log_call(const char* what, int number) {
  const char* log = std::getenv("CONSULT_CALL_LOG");
  if (log == nullptr)
    return;
  char line[64];
  std::size_t length = 0;
  for (const char* c = what; *c != '\0' && length < 40; ++c)
    line[length++] = *c;
  if (number >= 0) {
    char digits[12];
    std::size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 && n < sizeof digits);
    line[length++] = ' ';
    while (n > 0)
      line[length++] = digits[--n];
  }
  line[length++] = '\n';
  const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd >= 0) {
    const ssize_t written = write(fd, line, length);
    static_cast<void>(written);
    close(fd);
  }
}

}  // namespace

extern "C" {

int tcsetattr(int fd, int when, const struct termios* modes) noexcept {
  using call = int (*)(int, int, const struct termios*);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "tcsetattr"));
  log_call("tcsetattr", -1);
  return real(fd, when, modes);
}

int tcflush(int fd, int queue) noexcept {
  using call = int (*)(int, int);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "tcflush"));
  log_call("tcflush", -1);
  return real(fd, queue);
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* before) noexcept {
  using call = int (*)(int, const struct sigaction*, struct sigaction*);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "sigaction"));
  const char* deaf = std::getenv("CONSULT_DEAF_TO");
  if (action != nullptr && deaf != nullptr && std::atoi(deaf) == signal) {
    struct sigaction ignore = *action;
    ignore.sa_flags &= ~SA_SIGINFO;
    ignore.sa_handler = SIG_IGN;
    return real(signal, &ignore, before);
  }
  return real(signal, action, before);
}

int raise(int signal) noexcept {
  using call = int (*)(int);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "raise"));
  log_call("raise", signal);
  return real(signal);
}

void* malloc(size_t size) noexcept {
  return this_allocation_fails() ? nullptr : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  return this_allocation_fails() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* old, size_t size) noexcept {
  return this_allocation_fails() ? nullptr : __libc_realloc(old, size);
}

char* setlocale(int category, const char* name) noexcept {
  using call = char* (*)(int, const char*);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "setlocale"));
  char* result = real(category, name);
  static bool held = false;
  if (const char* hold = std::getenv("CONSULT_HOLD"); hold != nullptr && !held) {
    held = true;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, std::atoi(hold));
    sigprocmask(SIG_BLOCK, &only, nullptr);
  }
  if (!counting && failing_allocation == 0) {
    const char* n = std::getenv("CONSULT_FAIL_ALLOCATION");
    if (n != nullptr && std::atol(n) > 0) {
      failing_allocation = std::atol(n);
      counting = true;
    }
  }
  return result;
}

ssize_t read(int fd, void* buffer, size_t size) {
  using call = ssize_t (*)(int, void*, size_t);
  static const call real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "read"));
  static bool raised = false;
  if (fd == STDIN_FILENO && !raised) {
    const char* s = std::getenv("CONSULT_SIGNAL_BEFORE_READ");
    if (s != nullptr && std::atoi(s) > 0) {
      raised = true;
      raise(std::atoi(s));
    }
  }
  return real(fd, buffer, size);
}

}  // extern "C"
