// Writing a program's scripted run as the file that ncurses_replay plays.
#pragma once

#include <string>

#include "consult_script.hpp"

namespace bench {

// Writes the run of `script` to `path`: every frame as the cells the programs' device would
// draw for it, every beep and every key read, in the program's order. With `first_screen_only`
// only the frames up to the first read and that read: the run that leaves at its first key.
// Throws std::runtime_error when the file cannot be written.
void write_replay_file(const consult_script& script, const std::string& path,
                       bool first_screen_only);

}  // namespace bench
