// The command line of a consultation program: help and version before, and without, the terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "consult/engine/clinical_approval.hpp"
#include "consult/engine/program_profile.hpp"

namespace consult {

// What the arguments (without the program's name) ask for, read as GNU getopt_long reads them:
// `-h`, `--help`, `--version` and `--record FILE` (or `--record=FILE`; a long option also by any
// unambiguous start of its name, `--he`); short options may be grouped (`-hh`); the first of help
// and version that comes wins, and then nothing after it counts; `--` ends the options. The
// programs take no operand, and --record once at most.
enum class command_line_request { run, help, version, usage_error };
struct command_line_reading {
  command_line_request request = command_line_request::run;
  // For a usage error, what was wrong as GNU programs say it, without the program's name:
  // "unrecognized option '--foo'", "invalid option -- 'x'", "option '--help' doesn't allow an
  // argument", "extra operand 'pupil'".
  std::string problem;
  // For a run: the file that --record names, if it was given.
  std::optional<std::string> record_path;
};
command_line_reading read_command_line(std::span<const char* const> arguments);

// "Usage: pupil_consult [--record FILE] [-h | --help | --version]", without the line break.
std::string usage_line(const program_profile& profile);
// The program and package with the version, the content fingerprint of its tables, whether
// that content is approved for clinical use as the program's rows of the approvals log
// (`approvals`) say, the copyright line and the licence, as GNU programs put them; each line
// ended by a line break. The approval line is "approved for clinical use (DATE, ROLE)",
// "approved for clinical use with conditions (DATE, ROLE)" or "not approved for clinical use".
std::string version_text(const program_profile& profile,
                         std::span<const approval_row> approvals = {});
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
// error and returns 2. In none of these is the terminal looked at or touched. Otherwise the
// program runs on the terminal (`run_program_on_terminal`), with --record's file opened first:
// one that cannot be opened is told in one line on standard error, "pupil_consult: cannot open
// the record file 'FILE': <why>", and the program returns 1 without touching the terminal.
// `approvals` are the program's rows of the approvals log, for --version and the record.
int run_program_from_command_line(const program_profile& profile, std::string_view purpose,
                                  std::span<const approval_row> approvals, int argc,
                                  const char* const* argv);

}  // namespace consult
