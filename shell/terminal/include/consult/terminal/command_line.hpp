// The command line of a consultation program: help and version before, and without, the terminal.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace consult {

// What the arguments (without the program's name) ask for, read as GNU getopt_long reads them:
// `-h`, `--help` and `--version` (a long option also by any unambiguous start of its name,
// `--he`); short options may be grouped (`-hh`); the first of help and version that comes wins,
// and then nothing after it counts; `--` ends the options. The programs take no operand.
enum class command_line_request { run, help, version, usage_error };
struct command_line_reading {
  command_line_request request = command_line_request::run;
  // For a usage error, what was wrong as GNU programs say it, without the program's name:
  // "unrecognized option '--foo'", "invalid option -- 'x'", "option '--help' doesn't allow an
  // argument", "extra operand 'pupil'".
  std::string problem;
};
command_line_reading read_command_line(std::span<const char* const> arguments);

// "Usage: pupil_consult [-h | --help | --version]", without the line break.
std::string usage_line(const program_profile& profile);
// The program and package with the version, the content fingerprint of its tables, the
// copyright line and the licence, as GNU programs put them; each line ended by a line break.
std::string version_text(const program_profile& profile);
// The usage line, `purpose` (what the program is for, in lines of at most 78 characters, each
// ended by a line break), the keys as the profile's introduction pages and prompts take them,
// and the options; no line is wider than 80 columns.
std::string help_text(const program_profile& profile, std::string_view purpose);
// The two lines on standard error for a usage error: "pupil_consult: <problem>" and
// "Try 'pupil_consult --help' for more information.".
std::string usage_error_text(const program_profile& profile, std::string_view problem);

// Writes `text` to `out` and flushes it; on failure writes one line,
// "pupil_consult: cannot write the output: <reason>", to `err` and returns false.
bool write_or_complain(const program_profile& profile, std::string_view text, std::FILE* out,
                       std::FILE* err);

// The whole program, from its `main`. --help and --version write to standard output and return
// 0; when that output cannot be written (a full disk, a closed standard output) they write one
// line on standard error and return 1. A wrong argument writes the usage error to standard
// error and returns 2. In none of these is the terminal looked at or touched. Without
// arguments the program runs on the terminal (`run_program_on_terminal`).
int run_program_from_command_line(const program_profile& profile, std::string_view purpose,
                                  int argc, const char* const* argv);

}  // namespace consult
