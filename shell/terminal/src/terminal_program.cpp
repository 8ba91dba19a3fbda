// The run of a program on the user's terminal, with the terminal given back on every way out.
#include "consult/terminal/terminal_program.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "owned_terminal.hpp"
#include "terminal_device.hpp"

namespace consult {

namespace {

// One line on standard error, made up without memory from the heap: it may be memory that ran
// out. Written at once, so that the line is whole whatever follows.
void tell(const program_profile& profile, std::string_view problem) {
  std::fflush(stderr);
  std::array<char, 1024> line;
  std::size_t length = 0;
  for (std::string_view piece :
       {std::string_view(profile.program_name), std::string_view(": "), problem})
    for (const char c : piece)
      if (length + 1 < line.size())
        line[length++] = c;
  line[length++] = '\n';
  for (std::size_t written = 0; written < length;) {
    const ssize_t n = write(STDERR_FILENO, line.data() + written, length - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

int run_program_on_terminal(const program_profile& profile) {
  // A locale that cannot be loaded for want of memory stays unloadable for the whole process,
  // and would be told as an unknown one later.
  errno = 0;
  if (std::setlocale(LC_ALL, "") == nullptr && errno == ENOMEM) {
    tell(profile, "out of memory");
    return 1;
  }
  std::string problem;
  std::unique_ptr<owned_terminal> owned;
  try {
    owned = owned_terminal::open(problem, profile.program_name);
  } catch (const std::bad_alloc&) {
    problem.clear();
    tell(profile, "out of memory");  // the terminal is back as it was
    return 1;
  }
  if (!owned) {
    tell(profile, problem);
    return 1;
  }

  int status = 0;
  try {
    terminal_device terminal(*owned);
    console display(terminal);
    if (run_program(profile, display) == program_end::from_introduction) {
      owned->restore_leaving(display.view(), display.cursor());
    } else {
      // The windows are closed. Where no alternate screen hides the program's picture, the
      // closed state (the bare screen) is shown, so that no window is left standing.
      if (!owned->has_alternate_screen())
        terminal.present(display.view(), std::nullopt);
      owned->restore();
    }
  } catch (const input_ended&) {
    owned->restore();
    if (owned_terminal::pending_signal() == 0)
      tell(profile, "the terminal went away");
    status = 1;
  } catch (const std::bad_alloc&) {
    owned->restore();
    tell(profile, "out of memory");
    status = 1;
  } catch (const std::exception& e) {
    owned->restore();
    tell(profile, std::string("stopped by an internal error: ") + e.what());
    status = 1;
  } catch (...) {
    owned->restore();
    tell(profile, "stopped by an internal error");
    status = 1;
  }
  owned.reset();

  if (const int signal = owned_terminal::pending_signal(); signal != 0) {
    owned_terminal::raise_with_default_action(signal);
    return 128 + signal;
  }
  return status;
}

}  // namespace consult
