// The run of a program on the user's terminal, with the terminal given back on every way out.
#include "consult/terminal/terminal_program.hpp"

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "terminal_device.hpp"
#include "terminal_session.hpp"

namespace consult {

namespace {

void tell(const program_profile& profile, std::string_view problem) {
  const std::string line = std::string(profile.program_name) + ": " + std::string(problem) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

int run_program_on_terminal(const program_profile& profile) {
  std::setlocale(LC_ALL, "");
  std::string problem;
  std::unique_ptr<terminal_session> session = terminal_session::open(problem);
  if (!session) {
    tell(profile, problem);
    return 1;
  }

  int status = 0;
  try {
    terminal_device terminal(*session);
    console display(terminal);
    if (run_program(profile, display) == program_end::from_introduction) {
      session->restore_leaving(display.view(), display.cursor());
    } else {
      // The windows are closed. Where no alternate screen hides the program's picture, the
      // closed state (the bare screen) is shown, so that no window is left standing.
      if (!session->has_alternate_screen())
        terminal.present(display.view(), std::nullopt);
      session->restore();
    }
  } catch (const input_ended&) {
    session->restore();
    if (terminal_session::pending_signal() == 0)
      tell(profile, "the terminal went away");
    status = 1;
  } catch (const std::exception& e) {
    session->restore();
    tell(profile, std::string("stopped by an internal error: ") + e.what());
    status = 1;
  } catch (...) {
    session->restore();
    tell(profile, "stopped by an internal error");
    status = 1;
  }
  session.reset();

  if (const int signal = terminal_session::pending_signal(); signal != 0) {
    terminal_session::raise_with_default_action(signal);
    return 128 + signal;
  }
  return status;
}

}  // namespace consult
