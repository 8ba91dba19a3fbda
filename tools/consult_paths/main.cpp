// consult_paths: every answer path of a program, as text or as a Graphviz picture.
#include <cstring>
#include <iostream>
#include <string_view>

#include "consult/programs.hpp"
#include "path_report.hpp"

namespace {

constexpr std::string_view usage =
    "usage: consult_paths [--dot | --explain ANSWERS] PROGRAM\n"
    "\n"
    "PROGRAM is pupil, vision or redeye. Without an option, prints the decision tree of every\n"
    "sequence of y and n answers (prompts shown on one line with single blanks), the shortest\n"
    "answer sequence to each conclusion, the counts, and warnings for reviewers.\n"
    "\n"
    "  --explain ANSWERS  replay one consultation with these keys (one character per question;\n"
    "                     keys other than y and n are no answer) and tell why each rule tried\n"
    "                     before the conclusion failed\n"
    "  --dot              write the decision tree as Graphviz DOT\n"
    "  --help             show this text\n";

const consult::program_profile* profile_named(std::string_view name) {
  const consult_programs::program* p = consult_programs::find(name);
  return p ? p->profile : nullptr;
}

int fail(std::string_view message) {
  std::cerr << "consult_paths: " << message << "\n" << usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  enum class mode { report, dot, explain } what = mode::report;
  std::string_view answers;
  std::string_view program;
  bool have_program = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      return 0;
    }
    if (arg == "--dot") {
      what = mode::dot;
    } else if (arg == "--explain") {
      if (i + 1 == argc)
        return fail("--explain needs the answers, for example --explain ynny");
      what = mode::explain;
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
  if (!have_program)
    return fail("name a program: pupil, vision or redeye");
  const consult::program_profile* profile = profile_named(program);
  if (profile == nullptr)
    return fail("unknown program \"" + std::string(program) + "\" (pupil, vision or redeye)");

  switch (what) {
    case mode::report:
      consult_paths::print_report(std::cout, *profile);
      return 0;
    case mode::dot:
      consult_paths::write_dot(std::cout, *profile);
      return 0;
    case mode::explain:
      return consult_paths::explain(std::cout, *profile, answers) ? 0 : 2;
  }
  return 0;
}
