// eyecare_consult_paths: every answer path of a program, as text, as a Graphviz picture, as a
// review document, as a list of every sequence, or compared with a saved list.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "consult/programs.hpp"
#include "consult/release_info.hpp"
#include "path_report.hpp"

namespace {

// The short names of the programs built in, as a sentence names them: "a, b or c".
std::string program_names() {
  std::string names;
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i) {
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
    "                     tell why each rule tried before the conclusion failed\n"
    "  --dot              write the decision diagram as Graphviz DOT: each distinct\n"
    "                     sub-tree of the answers drawn once, each conclusion once\n"
    "      --full         with --dot, draw the full tree instead: one node per\n"
    "                     question put on each answer path\n"
    "      --part N       with --dot, draw part N (from 1) of the decision diagram\n"
    "                     cut into parts that each read on one page\n"
    "  --review           write the review document (Markdown): the findings, the\n"
    "                     rules as a decision table, and each conclusion with an\n"
    "                     example sequence, its advisory and a sign-off line\n"
    "  --paths            write every answer sequence, one per line: the findings in\n"
    "                     the order asked with their answers, then the conclusion\n"
    "  --compare FILE     compare a file written by --paths with the program as\n"
    "                     built: the advice that changed, the sequences removed and\n"
    "                     added, the count per conclusion; exit status 0 when\n"
    "                     nothing changed, 1 when something did, 2 on trouble\n"
    "  -h, --help         show this text and exit\n"
    "      --version      show the version and exit\n"
    "  --                 end of the options: the next argument is the program\n";

std::string usage() {
  return "Usage: eyecare_consult_paths [--dot [--full | --part N] | --review | --paths |\n"
         "                      --compare FILE | --explain ANSWERS] PROGRAM\n"
         "PROGRAM is " +
         program_names() + std::string(about_and_options);
}

std::string version_text() {
  std::string text = "eyecare_consult_paths (";
  text.append(consult::release::package).append(") ").append(consult::release::version);
  text.append("\nCopyright (C) ").append(consult::release::copyright).append("\n");
  return text.append(consult::release::licence_lines);
}

// A bad command line: what is wrong, and where to read what is right.
int fail(std::string_view message) {
  std::cerr << "eyecare_consult_paths: " << message << "\n"
            << "Try 'eyecare_consult_paths --help' for more information.\n";
  return 2;
}

// Writes the whole output to standard output at once, so that a failure is seen where it
// happens and with its cause: a full disk or a closed pipe must not end in a success status.
int emit(std::string_view text, int status, int failed = 1) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      const char* why = written < 0 ? std::strerror(errno) : "nothing was written";
      std::cerr << "eyecare_consult_paths: cannot write the output: " << why << '\n';
      return failed;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return status;
}

enum class mode { report, dot, review, explain, paths, compare };

struct command {
  mode what = mode::report;
  bool mode_given = false;
  bool full = false;
  std::size_t part = 0;       // with --dot, the part to draw (from 1); 0 for the whole diagram
  std::string_view argument;  // the answers of --explain, the file of --compare
  std::optional<std::string_view> program;
};

// Reads the arguments into `c`; returns an exit status when the command line already decides
// one (help, version, an error).
std::optional<int> parse(int argc, char** argv, command& c) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = !options_ended && arg.size() > 1 && arg[0] == '-';
    if (!option) {
      if (c.program)
        return fail("only one program can be named");
      c.program = arg;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h")
      return emit(usage(), 0);
    if (arg == "--version")
      return emit(version_text(), 0);
    if (arg == "--full") {
      c.full = true;
      continue;
    }
    if (arg == "--part") {
      const std::string_view n = i + 1 < argc ? argv[i + 1] : "";
      if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != n.npos ||
          std::stoul(std::string(n)) == 0)
        return fail("option '--part' requires a part number from 1");
      c.part = std::stoul(std::string(n));
      ++i;
      continue;
    }
    mode m;
    if (arg == "--dot") {
      m = mode::dot;
    } else if (arg == "--review") {
      m = mode::review;
    } else if (arg == "--paths") {
      m = mode::paths;
    } else if (arg == "--explain" || arg == "--compare") {
      if (i + 1 == argc)
        return fail("option '" + std::string(arg) + "' requires an argument");
      m = arg == "--explain" ? mode::explain : mode::compare;
      c.argument = argv[++i];
    } else {
      return fail("unrecognized option '" + std::string(arg) + "'");
    }
    if (c.mode_given)
      return fail("only one of --dot, --review, --paths, --compare and --explain at a time");
    c.what = m;
    c.mode_given = true;
  }
  if (c.full && c.what != mode::dot)
    return fail("--full goes with --dot");
  if (c.part > 0 && (c.what != mode::dot || c.full))
    return fail("--part goes with --dot, without --full");
  if (!c.program)
    return fail("name a program: " + program_names());
  return std::nullopt;
}

int compare(const eyecare_consult_paths::answer_walk& walk, std::string_view file) {
  std::ifstream in{std::string(file)};
  if (!in)
    return fail("cannot read '" + std::string(file) + "': " + std::strerror(errno));
  std::string error;
  const auto saved = eyecare_consult_paths::read_paths(in, error);
  if (!saved) {
    std::cerr << "eyecare_consult_paths: " << file << ": " << error << '\n';
    return 2;
  }
  std::ostringstream out;
  const bool changed = eyecare_consult_paths::compare_paths(out, *saved, walk);
  return emit(out.str(), changed ? 1 : 0, 2);
}

int write_part(const eyecare_consult_paths::answer_walk& walk, std::size_t part,
               std::string_view name) {
  const std::size_t parts = eyecare_consult_paths::diagram_part_count(walk);
  if (part > parts)
    return fail("the diagram of " + std::string(name) + " has " + std::to_string(parts) +
                (parts == 1 ? " part" : " parts"));
  std::ostringstream out;
  eyecare_consult_paths::write_dot_part(out, walk, part - 1, name);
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
  const eyecare_consult_paths::answer_walk walk(*p.profile, p.titles);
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
      eyecare_consult_paths::write_review(out, walk, {p.name, consult::release::version, p.notes});
      break;
    case mode::paths:
      eyecare_consult_paths::write_paths(out, walk);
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
  command c;
  if (const std::optional<int> decided = parse(argc, argv, c))
    return *decided;
  const consult_programs::program* p = consult_programs::find(*c.program);
  if (p == nullptr)
    return fail("unknown program '" + std::string(*c.program) + "' (" + program_names() + ")");
  return run(c, *p);
}
