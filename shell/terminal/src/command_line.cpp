// The command line of a consultation program: help and version before, and without, the terminal.
#include "consult/terminal/command_line.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "consult/engine/content_fingerprint.hpp"
#include "consult/release_info.hpp"
#include "consult/terminal/approval_status.hpp"
#include "consult/terminal/option_reader.hpp"
#include "consult/terminal/record_file.hpp"
#include "consult/terminal/terminal_program.hpp"

namespace consult {

namespace {

// Turns a program's arguments into one request and carries it out. read_command_line only sorts
// the arguments into a request, a problem and a record path, and run_program_from_command_line
// acts on the result. Help, version and usage errors are built as whole strings and written out
// without any call that runs the program on the terminal. The exit status is 2 for a wrong command
// line, 1 for output that cannot be written or a record file that cannot be opened, and otherwise
// what the run itself returns.
constexpr int version_key = 256;
constexpr int record_key = 257;
// Options without a short letter have keys from 256 on, above the code of any one-byte character,
// so that none can be mistaken for a letter such as 'h'.
constexpr std::array<known_option, 3> long_options{{
    {"help", false, 'h'},
    {"version", false, version_key},
    {"record", true, record_key},
}};

command_line_reading usage_error(std::string problem) {
  return {command_line_request::usage_error, std::move(problem), std::nullopt};
}

// Writes all of `text` to `stream`; false, with errno telling why, when it could not.
bool write_all(std::FILE* stream, std::string_view text) {
  // Cleared first, so that an errno left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  // The flush brings out errors that buffering would hide, such as a full disk, while the caller
  // can still report them.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0 && !std::ferror(stream);
}

// A line of the key table: the key in a column of its own, then what it does, broken at blanks
// into as many lines as it takes to stay within the 80 columns of a terminal.
void add_key(std::string& text, std::string_view key, std::string_view action) {
  constexpr std::size_t key_column = 14;
  constexpr std::size_t width = 80 - key_column;
  // With the indent, "y, n" takes 6 columns and gets 8 blanks, while "--record FILE" takes 15,
  // more than 14, and has its action start on the next line.
  text.append("  ").append(key);
  // A key too long for its column has what it does on the lines below it.
  if (key.size() + 2 < key_column)
    text.append(key_column - 2 - key.size(), ' ');
  else
    text.append("\n").append(key_column, ' ');
  while (action.size() > width) {
    // A blank at index 66 itself still serves, since it is dropped and leaves a line of just 66
    // characters.
    std::size_t cut = action.rfind(' ', width);
    // A first word longer than the column is not split: the line runs over, up to the next blank.
    if (cut == std::string_view::npos)
      cut = action.find(' ');
    // Without any blank left, the rest goes out whole below.
    if (cut == std::string_view::npos)
      break;
    text.append(action.substr(0, cut)).append("\n").append(key_column, ' ');
    // Taking the blank too shortens the text at every pass, even when the cut is at 0, so the loop
    // ends.
    action.remove_prefix(cut + 1);
  }
  text.append(action).append("\n");
}

// What the keys do at each introduction page, told from the page's key policy.
void add_introduction_keys(std::string& text, const program_profile& profile) {
  const std::size_t pages = profile.introduction.size();
  for (std::size_t i = 0; i < pages; ++i) {
    const std::string page =
        pages == 1 ? "the introduction" : "introduction page " + std::to_string(i + 1);
    // The last page begins the consultation and the earlier ones turn: of two pages, the first
    // gives "turn introduction page 1", the second "begin, at introduction page 2".
    std::string action = i + 1 == pages ? "begin, at " + page : "turn " + page;
    if (profile.introduction[i].policy == key_policy::space_continues)
      add_key(text, "space", action + " (any other key there ends the program)");
    else
      add_key(text, "any key", action);
  }
}

// Runs the program on the terminal, with the record file that `path` names opened first, before
// the terminal is looked at: a file that cannot be opened ends the program there.
int run_recording(const program_profile& profile, const std::optional<std::string>& path,
                  std::span<const approval_row> approvals) {
  if (!path)
    return run_program_on_terminal(profile);
  std::string problem;
  const std::unique_ptr<record_file> record = record_file::open(*path, problem);
  if (!record) {
    write_all(stderr, std::string(profile.program_name) + ": cannot open the record file " +
                          quoted(*path) + ": " + problem + "\n");
    return 1;
  }
  // The record is owned here and lent as a bare pointer, so it lives until the run has returned.
  return run_program_on_terminal(profile, record.get(), approval_status(profile, approvals));
}

}  // namespace

// Expects the arguments without the program's name, which the caller has skipped.
command_line_reading read_command_line(std::span<const char* const> arguments) {
  const option_reading read = read_options(arguments, "h", long_options);
  // The first of help and version wins over anything after it, a wrong argument included.
  for (const option_found& option : read.options)
    if (option.key != record_key)
      return {option.key == 'h' ? command_line_request::help : command_line_request::version,
              {},
              std::nullopt};
  if (!read.problem.empty())
    return usage_error(read.problem);
  // Only the first operand is named in the message, however many there are.
  if (!read.operands.empty())
    return usage_error("extra operand " + quoted(read.operands.front()));
  command_line_reading reading;
  for (const option_found& option : read.options) {
    // Tests whether a path is held, not what it says, so a second --record is refused even after
    // an empty FILE.
    if (reading.record_path)
      return usage_error("option '--record' given more than once");
    reading.record_path = std::string(option.value);
  }
  return reading;
}

std::string usage_line(const program_profile& profile) {
  return "Usage: " + std::string(profile.program_name) +
         " [--record FILE] [-h | --help | --version]";
}

// The approval line comes from the same call that run_recording makes for the record, so both tell
// the same status for the same profile and rows.
std::string version_text(const program_profile& profile, std::span<const approval_row> approvals) {
  std::string text(profile.program_name);
  text.append(" (").append(release::package).append(") ").append(release::version).append("\n");
  const std::string fingerprint = content_fingerprint(profile);
  text.append("content fingerprint ").append(fingerprint).append("\n");
  text.append(approval_status(profile, approvals)).append("\n");
  text.append("Copyright (C) ").append(release::copyright).append("\n");
  text.append(release::licence_lines);
  return text;
}

std::string help_text(const program_profile& profile, std::string_view purpose) {
  std::string text = usage_line(profile) + "\n\n";
  // Goes in unchanged right before the next sentence, so the purpose must bring its own line break
  // at its end.
  text.append(purpose);
  text.append("It runs full screen on a terminal of at least 80 columns by 25 rows, takes no\n"
              "other arguments, and reads no files; it writes none unless --record names one.\n"
              "\nKeys:\n");
  add_introduction_keys(text, profile);
  add_key(text, "y, n",
          "answer the question on the screen: yes, no. Any other key, Y and N included, is "
          "no answer: nothing is remembered, the rule being tried fails on it (one that needs "
          "the finding absent passes), and a later rule may ask the same question again; so "
          "answer only with y or n");
  add_key(text, "any key", "turn a page of advice");
  add_key(text, "y",
          "at the another-consult prompt: start again with every answer forgotten; any other "
          "key there ends the program");
  add_key(text, "Ctrl-C", "end the program at once; the terminal is given back as it was");
  add_key(text, "Ctrl-\\", "the same as Ctrl-C");
  add_key(text, "Ctrl-Z", "suspend the program; fg in the shell brings it back as it was");
  text.append("\nOptions:\n");
  add_key(text, "-h, --help", "show this help and exit");
  add_key(text, "--version", "show the version and exit");
  add_key(text, "--record FILE",
          "append one line to FILE for each consultation, finished or cut short: the time, "
          "the program, its version, content fingerprint and approval, the keys read at the "
          "questions and the conclusion or apology; nothing about the patient");
  text.append("\n").append(release::bug_report_line);
  return text;
}

std::string usage_error_text(const program_profile& profile, std::string_view problem) {
  const std::string name(profile.program_name);
  return name + ": " + std::string(problem) + "\nTry '" + name + " --help' for more information.\n";
}

bool write_or_complain(const program_profile& profile, std::string_view text, std::FILE* out,
                       std::FILE* err) {
  if (write_all(out, text))
    return true;
  // Saved at once, because building the message below may change errno.
  const int reason = errno;
  std::string line = std::string(profile.program_name) + ": cannot write the output";
  // Still 0 when the stream was already marked as failed by an earlier write; the message then
  // gives no reason.
  if (reason != 0)
    line.append(": ").append(std::strerror(reason));
  // A failure here is ignored, as there is no other place left to report it.
  write_all(err, line + "\n");
  return false;
}

int run_program_from_command_line(const program_profile& profile, std::string_view purpose,
                                  std::span<const approval_row> approvals, int argc,
                                  const char* const* argv) {
  // An argc of 0 gives an empty span without stepping past argv; an argc of 3 gives the two
  // arguments from argv[1] on.
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const command_line_reading read = read_command_line(arguments);
  switch (read.request) {
    case command_line_request::run:
      return run_recording(profile, read.record_path, approvals);
    case command_line_request::help:
      return write_or_complain(profile, help_text(profile, purpose), stdout, stderr) ? 0 : 1;
    case command_line_request::version:
      return write_or_complain(profile, version_text(profile, approvals), stdout, stderr) ? 0 : 1;
    case command_line_request::usage_error:
      break;
  }
  write_all(stderr, usage_error_text(profile, read.problem));
  return 2;
}

}  // namespace consult
