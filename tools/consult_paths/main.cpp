// consult_paths: every answer path of a program, as text, as a Graphviz picture or as a review
// document.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "consult/programs.hpp"
#include "path_report.hpp"

#ifndef CONSULT_VERSION
#error "CONSULT_VERSION is set by the build from the project's version"
#endif

namespace {

// The short names of the programs built in, as a sentence names them: "a, b or c".
std::string program_names() {
  std::string names;
  // The separator goes in front of a name, not after it. With three programs, i = 1 adds ", " and
  // i = 2, where i + 1 equals the size, adds " or "; a single program gets no separator.
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i) {
    if (i > 0)
      names += i + 1 == consult_programs::all.size() ? " or " : ", ";
    names += consult_programs::all[i].name;
  }
  return names;
}

// The help text after "PROGRAM is <the programs>".
constexpr std::string_view about_and_options =
    ". Without an option, prints the decision tree of\n"
    "every sequence of y and n answers (prompts shown on one line with single blanks), the\n"
    "shortest answer sequence to each conclusion, the counts, and warnings for reviewers.\n"
    "\n"
    "  --explain ANSWERS  replay one consultation with these keys (one character per question;\n"
    "                     keys other than y and n are no answer) and tell why each rule tried\n"
    "                     before the conclusion failed\n"
    "  --dot              write the decision diagram as Graphviz DOT: each distinct sub-tree\n"
    "                     of the answers drawn once, each conclusion once\n"
    "  --full             with --dot, draw the full tree instead: one node per question put\n"
    "                     on each answer path\n"
    "  --review           write the review document (Markdown): the rules with their\n"
    "                     conditions as questions, and for each conclusion its shortest\n"
    "                     answer sequence and its advisory as the screen shows it\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

std::string usage() {
  return "usage: consult_paths [--dot [--full] | --review | --explain ANSWERS] PROGRAM\n\n"
         "PROGRAM is " +
         program_names() + std::string(about_and_options);
}

// Gives a null pointer for an unknown name, so the caller must test the result before it uses the
// profile.
const consult::program_profile* profile_named(std::string_view name) {
  const consult_programs::program* p = consult_programs::find(name);
  return p ? p->profile : nullptr;
}

// Message and help go to standard error, so standard output stays empty on a usage error. The
// status 2 is returned rather than passed to exit, which lets main write "return fail(...)".
int fail(std::string_view message) {
  std::cerr << "consult_paths: " << message << "\n" << usage();
  return 2;
}

// Writes the whole output to standard output at once, so that a failure is seen where it
// happens and with its cause: a full disk or a closed pipe must not end in a success status.
int emit(std::string_view text, int status) {
  // One write may take only part of the text. If 4096 of 10000 bytes are taken, the prefix is
  // dropped and the next round offers the other 5904. An empty text writes nothing and gives back
  // the status unchanged.
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    // A signal came before any byte was written, so the same text is offered again.
    if (written < 0 && errno == EINTR)
      continue;
    // Zero counts as a failure too, or the loop could go round for ever with the same text. Only a
    // negative result sets errno, hence the separate wording.
    if (written <= 0) {
      const char* why = written < 0 ? std::strerror(errno) : "nothing was written";
      std::cerr << "consult_paths: cannot write the output: " << why << '\n';
      return 1;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  enum class mode { report, dot, review, explain } what = mode::report;
  bool full = false;
  std::string_view answers;
  std::string_view program;
  // Kept apart from the text of the name because an empty argument also counts as a name, and is
  // then reported as unknown rather than as missing.
  bool have_program = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      return emit(usage(), 0);
    }
    if (arg == "--version") {
      return emit("consult_paths " CONSULT_VERSION "\n", 0);
    }
    if (arg == "--dot") {
      what = mode::dot;
    } else if (arg == "--full") {
      full = true;
    } else if (arg == "--review") {
      what = mode::review;
    } else if (arg == "--explain") {
      // This test must come before the ++i below, which would otherwise step onto the null pointer
      // that ends argv.
      if (i + 1 == argc)
        return fail("--explain needs the answers, for example --explain yyyyn pupil");
      what = mode::explain;
      // The next argument is taken whatever it looks like, so answers that start with a dash are
      // not read as an option.
      answers = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return fail("unknown option " + std::string(arg));
    } else if (have_program) {
      return fail("only one program can be named");
    } else {
      program = arg;
      have_program = true;
    }
  }
  // Tested after the loop, so that --full may stand before or after --dot.
  if (full && what != mode::dot)
    return fail("--full goes with --dot");
  if (!have_program)
    return fail("name a program: " + program_names());
  const consult::program_profile* profile = profile_named(program);
  if (profile == nullptr)
    return fail("unknown program \"" + std::string(program) + "\" (" + program_names() + ")");

  // The report is gathered in memory first, so that emit can write it in one go and decide the
  // exit status.
  std::ostringstream out;
  int status = 0;
  switch (what) {
    case mode::report:
      consult_paths::print_report(out, *profile);
      break;
    case mode::dot:
      consult_paths::write_dot(
          out, *profile,
          full ? consult_paths::dot_form::full_tree : consult_paths::dot_form::decision_diagram);
      break;
    case mode::review:
      consult_paths::write_review(out, *profile, program);
      break;
    case mode::explain:
      // Answers that run out too early give status 2, yet the part of the replay gathered so far
      // is still written.
      status = consult_paths::explain(out, *profile, answers) ? 0 : 2;
      break;
  }
  return emit(out.view(), status);
}
