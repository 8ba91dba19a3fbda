// The command line of a consultation program: help and version before, and without, the terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace consult {

// What the arguments (without the program's name) ask for. The programs take no argument but
// --help and --version, one at a time; anything else, an empty argument included, is an error.
enum class command_line_request { run, help, version, usage_error };
command_line_request read_command_line(std::span<const char* const> arguments);

// "usage: pupil_consult [--help | --version]", without the line break.
std::string usage_line(const program_profile& profile);
// "pupil_consult 1.0.0" and a line break: the project's version.
std::string version_text(const program_profile& profile);
// The usage line, `purpose` (what the program is for, in lines of at most 78 characters, each
// ended by a line break), the keys as the profile's introduction pages and prompts take them,
// and the options.
std::string help_text(const program_profile& profile, std::string_view purpose);

// The whole program, from its `main`. --help and --version write to standard output and return
// 0 (1 when that output cannot be written); a wrong argument writes the usage line to standard
// error and returns 2. In none of these is the terminal looked at or touched. Without
// arguments the program runs on the terminal (`run_program_on_terminal`).
int run_program_from_command_line(const program_profile& profile, std::string_view purpose,
                                  int argc, const char* const* argv);

}  // namespace consult
