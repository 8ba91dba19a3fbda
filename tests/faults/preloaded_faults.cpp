// Faults that no outside action can time, made inside a program by preloading this library
// (LD_PRELOAD, on the GNU C library):
//
// CONSULT_FAIL_ALLOCATION=N    the Nth allocation (malloc, calloc, realloc) after the program
//                              has first set its locale fails as memory running out does; the
//                              file named by CONSULT_FAILED_NOTE is made once it has.
// CONSULT_SIGNAL_BEFORE_READ=S signal S is raised just before the program's first read of
//                              standard input: a signal that comes between the wait that saw
//                              input and the read that takes it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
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

}  // namespace

extern "C" {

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
