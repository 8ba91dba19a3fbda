// review_print: the printable edition of a program's review document, as groff -ms source.
// Builds the document as eyecare_consult_paths --review does, from the program's tables and the
// clinical notes, and writes the edition on standard output; scripts/render-print-edition makes
// the PDF of it with groff.
// Usage: review_print --notes FILE [--made-with TOOLS] [--pages N]
//                     (--no-approved-record | --unchanged REPORT | --changes REPORT)
//                     PROGRAM [DIAGRAM.pdf...]
// REPORT is the change report of eyecare_consult_paths --compare against the approved-content
// record: --unchanged where it found nothing changed, --changes where it found changes.
#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "answer_walk.hpp"
#include "consult/programs.hpp"
#include "consult/release_info.hpp"
#include "consult/terminal/option_reader.hpp"
#include "review_document.hpp"
#include "roff_edition.hpp"

namespace {

using review_print::edition_extras;

int fail(std::string_view message) {
  std::cerr << "review_print: " << message << '\n';
  return 2;
}

enum option_key : int {
  notes_key = 256,
  made_with_key,
  pages_key,
  none_key,
  same_key,
  changed_key
};
constexpr std::array<consult::known_option, 6> options{{
    {"notes", true, notes_key},
    {"made-with", true, made_with_key},
    {"pages", true, pages_key},
    {"no-approved-record", false, none_key},
    {"unchanged", true, same_key},
    {"changes", true, changed_key},
}};

struct command {
  std::string_view notes;
  edition_extras extras;
  std::string_view program;
};

// Reads the arguments into `c`; returns an exit status when they are wrong.
std::optional<int> parse(int argc, char** argv, command& c) {
  const consult::option_reading read = consult::read_options(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)), "",
      options);
  if (!read.problem.empty())
    return fail(read.problem);
  bool told = false;  // whether the approved-content record was spoken of
  for (const consult::option_found& option : read.options) {
    const std::string_view value = option.value;
    switch (option.key) {
      case notes_key:
        c.notes = value;
        continue;
      case made_with_key:
        c.extras.made_with = value;
        continue;
      case pages_key:
        if (value.empty() || value.size() > 6 ||
            value.find_first_not_of("0123456789") != std::string_view::npos)
          return fail("--pages takes a page count");
        c.extras.pages = std::stoul(std::string(value));
        continue;
      default:
        break;
    }
    if (std::exchange(told, true))
      return fail("only one of --no-approved-record, --unchanged and --changes");
    if (option.key == none_key)
      continue;
    c.extras.approved = option.key == same_key ? edition_extras::approval::unchanged
                                               : edition_extras::approval::changed;
    std::ifstream report{std::string(value)};
    if (!report)
      return fail(std::string(option.key == same_key ? "--unchanged" : "--changes") +
                  " takes the change report's file");
    c.extras.change_report.assign(std::istreambuf_iterator<char>(report), {});
  }
  // The edition says what the approved-content record says; it is never left to a default.
  if (!told)
    return fail("say what the approved-content record says: --no-approved-record, --unchanged "
                "REPORT or --changes REPORT");
  if (c.notes.empty())
    return fail("--notes FILE, the clinical notes the document cites, is needed");
  if (read.operands.empty())
    return fail("missing operand: name a program");
  c.program = read.operands.front();
  c.extras.diagrams.assign(read.operands.begin() + 1, read.operands.end());
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  command c;
  if (const std::optional<int> decided = parse(argc, argv, c))
    return *decided;
  const consult_programs::program* p = consult_programs::find(c.program);
  if (p == nullptr)
    return fail("unknown program " + consult::quoted(c.program));
  std::string error;
  const auto notes = eyecare_consult_paths::read_cited_notes(c.notes, p->notes, p->name, error);
  if (!notes)
    return fail(error);
  const eyecare_consult_paths::answer_walk walk(*p->profile, p->titles, p->finding_names, p->notes);
  review_print::write_roff_edition(
      std::cout,
      eyecare_consult_paths::build_review(walk,
                                          {p->name, consult::release::version, p->notes, *notes}),
      c.extras);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "review_print: cannot write the output\n";
    return 1;
  }
  return 0;
}
