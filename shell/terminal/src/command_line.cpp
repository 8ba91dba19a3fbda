// The command line of a consultation program: help and version before, and without, the terminal.
#include "consult/terminal/command_line.hpp"

#include <cstdio>
#include <string_view>

#include "consult/terminal/terminal_program.hpp"

#ifndef CONSULT_VERSION
#error "CONSULT_VERSION is set by the build from the project's version"
#endif

namespace consult {

namespace {

// Writes all of `text` to `stream`; false when it could not.
bool write_all(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// One line of the key table: the key in a column of its own, then what it does.
void add_key(std::string& text, std::string_view key, std::string_view action) {
  constexpr std::size_t key_column = 11;
  text.append("  ").append(key);
  text.append(key.size() < key_column ? key_column - key.size() : 1, ' ');
  text.append(action).append("\n");
}

// What the keys do at each introduction page, told from the page's key policy.
void add_introduction_keys(std::string& text, const program_profile& profile) {
  const std::size_t pages = profile.introduction.size();
  for (std::size_t i = 0; i < pages; ++i) {
    const std::string page =
        pages == 1 ? "the introduction" : "introduction page " + std::to_string(i + 1);
    std::string action = i + 1 == pages ? "begin, at " + page : "turn " + page;
    if (profile.introduction[i].policy == key_policy::space_continues)
      add_key(text, "space", action + " (any other key there ends the program)");
    else
      add_key(text, "any key", action);
  }
}

}  // namespace

command_line_request read_command_line(std::span<const char* const> arguments) {
  if (arguments.empty())
    return command_line_request::run;
  if (arguments.size() == 1) {
    const std::string_view argument = arguments[0];
    if (argument == "--help")
      return command_line_request::help;
    if (argument == "--version")
      return command_line_request::version;
  }
  return command_line_request::usage_error;
}

std::string usage_line(const program_profile& profile) {
  return "usage: " + std::string(profile.program_name) + " [--help | --version]";
}

std::string version_text(const program_profile& profile) {
  return std::string(profile.program_name) + " " + CONSULT_VERSION + "\n";
}

std::string help_text(const program_profile& profile, std::string_view purpose) {
  std::string text = usage_line(profile) + "\n\n";
  text.append(purpose);
  text.append("It runs full screen on a terminal of at least 80 columns by 25 rows, takes no\n"
              "other arguments, and reads and writes no files.\n\nKeys:\n");
  add_introduction_keys(text, profile);
  add_key(text, "y, n", "answer the question on the screen: yes, no; any other key, Y and N");
  add_key(text, "", "included, is no answer, and the question may come again");
  add_key(text, "any key", "turn a page of advice");
  add_key(text, "y", "at the another-consult prompt: start again with every answer");
  add_key(text, "", "forgotten; any other key there ends the program");
  add_key(text, "Ctrl-C", "end the program at once; the terminal is given back as it was");
  add_key(text, "Ctrl-Z", "suspend the program; fg in the shell brings it back as it was");
  text.append("\nOptions:\n");
  add_key(text, "--help", "show this help and exit");
  add_key(text, "--version", "show the version and exit");
  return text;
}

int run_program_from_command_line(const program_profile& profile, std::string_view purpose,
                                  int argc, const char* const* argv) {
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  switch (read_command_line(arguments)) {
    case command_line_request::run:
      return run_program_on_terminal(profile);
    case command_line_request::help:
      return write_all(stdout, help_text(profile, purpose)) ? 0 : 1;
    case command_line_request::version:
      return write_all(stdout, version_text(profile)) ? 0 : 1;
    case command_line_request::usage_error:
      break;
  }
  write_all(stderr, usage_line(profile) + "\n");
  return 2;
}

}  // namespace consult
