// Running a program on the user's terminal.
#pragma once

#include "consult/engine/program_profile.hpp"

namespace consult {

// Runs the whole program on the controlling terminal and returns the process exit status:
// 0 for either ordinary end, 1 when there is no usable terminal (told in one line on standard
// error, the terminal left untouched). Restores the terminal on every way out; a signal that
// ends the program is raised again once the terminal is restored.
int run_program_on_terminal(const program_profile& profile);

}  // namespace consult
