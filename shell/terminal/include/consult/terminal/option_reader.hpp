// The one reader of the four binaries' command lines: the C library's getopt_long, with its
// errors worded as GNU programs word them and handed back instead of printed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace consult {

// An option the reader knows. `key` is what reading it gives: its letter when it has a short
// form too (listed in the short options), else a number above 255 of the caller's choosing,
// one per option.
struct known_option {
  const char* name;  // the long name without its dashes: "help"
  bool takes_value;  // `--name VALUE` or `--name=VALUE`
  int key;
};

struct option_found {
  int key;
  std::string_view value;  // of an option that takes one; empty otherwise
};

// What the arguments (without the program's name) hold, read as getopt_long reads them: a long
// option by any unambiguous start of its name (`--he`), short options grouped (`-hh`), options
// before, after and between the operands, `--` ending the options. Reading stops at the first
// argument that is wrong; `options` holds those read before it, so that the caller can let one
// of them (--help) win.
struct option_reading {
  std::vector<option_found> options;  // in the order given
  std::vector<std::string_view> operands;
  // Empty, or what was wrong as GNU programs say it, without the program's name:
  // "unrecognized option '--foo'", "invalid option -- 'x'", "option '--help' doesn't allow an
  // argument", "option '--explain' requires an argument", "option '--pa' is ambiguous;
  // possibilities: '--part' '--paths'".
  std::string problem;
};

// `short_options` lists the letters of the short options, none of them taking a value.
option_reading read_options(std::span<const char* const> arguments, std::string_view short_options,
                            std::span<const known_option> long_options);

// An argument as GNU programs quote it in a message: in single quotes, or in double quotes when
// it holds a single quote itself.
std::string quoted(std::string_view argument);

}  // namespace consult
