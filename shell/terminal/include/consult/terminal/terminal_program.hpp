// Running a program on the user's terminal.
#pragma once

#include <string>

#include "consult/engine/program_profile.hpp"
#include "consult/terminal/record_file.hpp"

namespace consult {

// Runs the whole program on the controlling terminal and returns the process exit status:
// 0 for either ordinary end, 1 when there is no usable terminal (told in one line on standard
// error, the terminal left untouched). Restores the terminal on every way out; a signal that
// ends the program is raised again once the terminal is restored.
//
// With `record`, each consultation is appended to it as one line (`record_line`): a finished one
// as it ends, and one cut short by a signal, the terminal going away or an internal error when
// the run ends. A line that could not be written is told on standard error once the terminal is
// given back, and the status is then 1.
int run_program_on_terminal(const program_profile& profile, record_file* record = nullptr,
                            std::string approval = "not approved for clinical use");

}  // namespace consult
