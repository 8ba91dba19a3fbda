// eyecare_consult_paths: every answer path of a program, as text, as a Graphviz picture, as a
// review document, as a list of every sequence, or compared with a saved list.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "change_report.hpp"
#include "consult/programs.hpp"
#include "consult/release_info.hpp"
#include "consult/terminal/option_reader.hpp"
#include "diagram.hpp"
#include "explain.hpp"
#include "paths_file.hpp"
#include "review_document.hpp"
#include "saved_tables.hpp"
#include "text_report.hpp"

namespace {

// The short names of the programs built in, as a sentence names them: "a, b or c".
std::string program_names() {
  std::string names;
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i) {
    // The last name takes " or " in place of the comma, so two programs read "a or b" and a single
    // one stands alone.
    if (i > 0)
      names += i + 1 == consult_programs::all.size() ? " or " : ", ";
    names += consult_programs::all[i].name;
  }
  return names;
}

// The help text after "PROGRAM is <the programs>". Every line fits 80 columns.
constexpr std::string_view about_and_options =
    ".\n"
    "Without an option, prints the decision tree of every sequence of y and n\n"
    "answers, the shortest answer sequence to each conclusion, the counts, and\n"
    "warnings for reviewers.\n"
    "\n"
    "  --explain ANSWERS  replay one consultation with these keys (one character\n"
    "                     per question; keys other than y and n are no answer) and\n"
    "                     tell why each rule tried before the conclusion failed;\n"
    "                     \\xhh is the key of code hh and \\\\ a backslash, as the\n"
    "                     programs' --record writes the keys\n"
    "  --dot              write the decision diagram as Graphviz DOT: each distinct\n"
    "                     sub-tree of the answers drawn once, each conclusion once\n"
    "      --full         with --dot, draw the full tree instead: one node per\n"
    "                     question put on each answer path\n"
    "      --part N       with --dot, draw part N (from 1) of the decision diagram\n"
    "                     cut into parts that each read on one page\n"
    "  --review           write the review document (Markdown): the findings, the\n"
    "                     rules as a decision table, and each conclusion with an\n"
    "                     example sequence, its advisory and a sign-off line\n"
    "      --notes FILE   with --review, the clinical notes (docs/clinical-notes.md)\n"
    "                     whose points the document cites by number and title and\n"
    "                     prints; --review needs it\n"
    "  --paths            write every answer sequence, one per line: the findings in\n"
    "                     the order asked with their answers, then the conclusion\n"
    "  --tables           write what the tables say, every text and setting, for\n"
    "                     --compare to read beside the file of --paths\n"
    "  --compare FILE     compare a file written by --paths, and the file of --tables\n"
    "                     beside it (named with \"tables\" for \"paths\"), with the\n"
    "                     program as built: the fingerprints, the wording, settings\n"
    "                     and rules changed, the advice moved, the questions put in\n"
    "                     another order, the sign-offs voided; exit status 0 when\n"
    "                     nothing changed, 1 when something did, 2 on trouble or for\n"
    "                     a file that is empty or another program's\n"
    "  -h, --help         show this text and exit\n"
    "      --version      show the version and exit\n"
    "  --                 end of the options: the next argument is the program\n"
    "\n"
    "Long options may be shortened to any unambiguous start (--rev), and a value\n"
    "given as --explain=ANSWERS as well as --explain ANSWERS.\n";

std::string usage() {
  return "Usage: eyecare_consult_paths [--dot [--full | --part N] |\n"
         "                      --review --notes FILE | --paths | --tables |\n"
         "                      --compare FILE | --explain ANSWERS] PROGRAM\n"
         "PROGRAM is " +
         program_names() + std::string(about_and_options) + "\n" +
         std::string(consult::release::bug_report_line);
}

std::string version_text() {
  std::string text = "eyecare_consult_paths (";
  text.append(consult::release::package).append(") ").append(consult::release::version);
  text.append("\nCopyright (C) ").append(consult::release::copyright).append("\n");
  return text.append(consult::release::licence_lines);
}

// A bad command line: what is wrong, and where to read what is right.
int fail(std::string_view message) {
  // The message goes to standard error, so that output sent to a file or a pipe holds nothing but
  // results. The 2 returned is passed up unchanged as the exit status.
  std::cerr << "eyecare_consult_paths: " << message << "\n"
            << "Try 'eyecare_consult_paths --help' for more information.\n";
  return 2;
}

// Writes the whole output to standard output at once, so that a failure is seen where it
// happens and with its cause: a full disk or a closed pipe must not end in a success status.
int emit(std::string_view text, int status, int failed = 1) {
  // write may take only part of the text. What it took is cut from the front and the rest offered
  // again, until nothing is left; an empty text makes no call at all.
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    // A signal interrupted the call before anything was written, so the same text is offered
    // again.
    if (written < 0 && errno == EINTR)
      continue;
    // A result of 0 counts as a failure too, or the loop could go round without end. It sets no
    // errno, hence the reason in words.
    if (written <= 0) {
      const char* why = written < 0 ? std::strerror(errno) : "nothing was written";
      std::cerr << "eyecare_consult_paths: cannot write the output: " << why << '\n';
      // The caller chooses this status, because for --compare a 1 already means that something
      // changed.
      return failed;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return status;
}

enum class mode { report, dot, review, explain, paths, tables, compare };

struct command {
  mode what = mode::report;
  bool mode_given = false;
  bool full = false;
  std::size_t part = 0;       // with --dot, the part to draw (from 1); 0 for the whole diagram
  std::string_view argument;  // the answers of --explain, the file of --compare
  std::optional<std::string_view> notes;  // the clinical notes, with --review
  std::optional<std::string_view> program;
};

// The options, read by the programs' reader: the keys of those without a short form.
enum option_key : int {
  version_key = 256,
  explain_key,
  dot_key,
  full_key,
  part_key,
  review_key,
  paths_key,
  tables_key,
  compare_key,
  notes_key
};
constexpr std::array<consult::known_option, 11> options{{
    {"help", false, 'h'},
    {"version", false, version_key},
    {"explain", true, explain_key},
    {"dot", false, dot_key},
    {"full", false, full_key},
    {"part", true, part_key},
    {"review", false, review_key},
    {"paths", false, paths_key},
    {"tables", false, tables_key},
    {"compare", true, compare_key},
    {"notes", true, notes_key},
}};

// Reads the arguments into `c`; returns an exit status when the command line already decides
// one (help, version, an error). As in the programs, the first of help and version wins over
// anything after it, a wrong argument included.
std::optional<int> parse(int argc, char** argv, command& c) {
  const consult::option_reading read = consult::read_options(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)),
      "h", options);
  for (const consult::option_found& option : read.options) {
    mode m = mode::report;
    switch (option.key) {
      case 'h':
        return emit(usage(), 0);
      case version_key:
        return emit(version_text(), 0);
      case full_key:
        c.full = true;
        continue;
      case notes_key:
        c.notes = option.value;
        continue;
      case part_key: {
        const std::string_view n = option.value;
        if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != n.npos ||
            std::stoul(std::string(n)) == 0)
          return fail("option '--part' requires a part number from 1");
        c.part = std::stoul(std::string(n));
        continue;
      }
      case dot_key:
        m = mode::dot;
        break;
      case review_key:
        m = mode::review;
        break;
      case paths_key:
        m = mode::paths;
        break;
      case tables_key:
        m = mode::tables;
        break;
      case explain_key:
      case compare_key:
        m = option.key == explain_key ? mode::explain : mode::compare;
        c.argument = option.value;
        break;
      default:
        continue;
    }
    if (c.mode_given)
      return fail("only one of --dot, --review, --paths, --tables, --compare and --explain at a "
                  "time");
    c.what = m;
    c.mode_given = true;
  }
  if (!read.problem.empty())
    return fail(read.problem);
  if (read.operands.size() > 1)
    return fail("extra operand " + consult::quoted(read.operands[1]));
  if (c.full && c.what != mode::dot)
    return fail("--full goes with --dot");
  if (c.part > 0 && (c.what != mode::dot || c.full))
    return fail("--part goes with --dot, without --full");
  if (c.notes && c.what != mode::review)
    return fail("--notes goes with --review");
  if (c.what == mode::review && !c.notes)
    return fail("--review needs --notes FILE, the clinical notes it cites");
  if (read.operands.empty())
    return fail("missing operand: name a program, " + program_names());
  c.program = read.operands.front();
  return std::nullopt;
}

int compare(const eyecare_consult_paths::answer_walk& walk, std::string_view file) {
  std::ostringstream out;
  const int status = eyecare_consult_paths::compare_files(out, std::cerr, std::string(file), walk);
  // On trouble the reason is already on standard error and the text in out is dropped. Otherwise a
  // failed write gives 2, so that it cannot be taken for the 1 of a changed program.
  return status == 2 ? 2 : emit(out.str(), status, 2);
}

int write_part(const eyecare_consult_paths::answer_walk& walk, std::size_t part,
               std::string_view name) {
  // The part is counted from 1 here and from 0 in write_dot_part. It must not be 0, or the
  // subtraction below would wrap; run calls this only for a part above 0.
  const std::size_t parts = eyecare_consult_paths::diagram_part_count(walk);
  if (part > parts)
    return fail("the diagram of " + std::string(name) + " has " + std::to_string(parts) +
                (parts == 1 ? " part" : " parts"));
  std::ostringstream out;
  eyecare_consult_paths::write_dot_part(out, walk, part - 1, name);
  return emit(out.str(), 0);
}

// The review document, its notes cited by the numbers and titles that `notes_file` gives them:
// a note the program cites and the file lacks fails the command.
int review(const eyecare_consult_paths::answer_walk& walk, const consult_programs::program& p,
           std::string_view notes_file) {
  std::string error;
  const auto notes = eyecare_consult_paths::read_cited_notes(notes_file, p.notes, p.name, error);
  if (!notes) {
    std::cerr << "eyecare_consult_paths: " << error << '\n';
    return 2;
  }
  std::ostringstream out;
  eyecare_consult_paths::write_review(out, walk,
                                      {p.name, consult::release::version, p.notes, *notes});
  return emit(out.str(), 0);
}

int run(const command& c, const consult_programs::program& p) {
  std::ostringstream out;
  if (c.what == mode::explain) {
    std::ostringstream errors;
    if (!eyecare_consult_paths::explain(out, errors, *p.profile, c.argument, p.titles)) {
      std::cerr << "eyecare_consult_paths: " << errors.str();
      return 2;
    }
    return emit(out.str(), 0);
  }
  const eyecare_consult_paths::answer_walk walk(*p.profile, p.titles, p.finding_names, p.notes);
  switch (c.what) {
    case mode::report:
      eyecare_consult_paths::print_report(out, walk);
      break;
    case mode::dot:
      if (c.part > 0)
        return write_part(walk, c.part, p.name);
      eyecare_consult_paths::write_dot(out, walk,
                                       c.full ? eyecare_consult_paths::dot_form::full_tree
                                              : eyecare_consult_paths::dot_form::decision_diagram);
      break;
    case mode::review:
      return review(walk, p, *c.notes);
    case mode::paths:
      eyecare_consult_paths::write_paths(out, walk);
      break;
    case mode::tables:
      eyecare_consult_paths::write_tables(out, walk);
      break;
    case mode::compare:
      return compare(walk, c.argument);
    case mode::explain:
      break;
  }
  return emit(out.str(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    command c;
    if (const std::optional<int> decided = parse(argc, argv, c))
      return *decided;
    const consult_programs::program* p = consult_programs::find(*c.program);
    if (p == nullptr)
      return fail("unknown program '" + std::string(*c.program) + "' (" + program_names() + ")");
    return run(c, *p);
  } catch (const std::bad_alloc&) {
    // Told without allocating: there may be no memory left for a message built in a string.
    constexpr std::string_view message = "eyecare_consult_paths: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
    return 2;
  }
}
