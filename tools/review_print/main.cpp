// review_print: the printable edition of a review document, as groff -ms source.
// Reads the document eyecare_consult_paths --review wrote on standard input and writes the
// edition on standard output; scripts/render-docs makes the PDF of it with groff.
// Usage: review_print [--made-with TOOLS] [--pages N]
//                     (--no-approved-record | --unchanged REPORT | --changes REPORT)
//                     [DIAGRAM.pdf...]
// REPORT is the change report of eyecare_consult_paths --compare against the approved-content
// record: --unchanged where it found nothing changed, --changes where it found changes.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "roff_edition.hpp"

int main(int argc, char** argv) {
  review_print::edition_extras extras;
  bool told = false;  // whether the approved-content record was spoken of
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--made-with" && i + 1 < argc) {
      extras.made_with = argv[++i];
    } else if (arg == "--pages") {
      const std::string count = i + 1 < argc ? argv[++i] : "";
      if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "review_print: --pages takes a page count\n";
        return 2;
      }
      extras.pages = std::stoul(count);
    } else if (arg == "--no-approved-record" || arg == "--unchanged" || arg == "--changes") {
      if (told) {
        std::cerr << "review_print: only one of --no-approved-record, --unchanged and --changes\n";
        return 2;
      }
      told = true;
      if (arg == "--no-approved-record")
        continue;
      extras.approved = arg == "--unchanged" ? review_print::edition_extras::approval::unchanged
                                             : review_print::edition_extras::approval::changed;
      std::ifstream report(i + 1 < argc ? argv[++i] : "");
      if (!report) {
        std::cerr << "review_print: " << arg << " takes the change report's file\n";
        return 2;
      }
      extras.change_report.assign(std::istreambuf_iterator<char>(report), {});
    } else {
      extras.diagrams.push_back(arg);
    }
  }
  // The edition says what the approved-content record says; it is never left to a default.
  if (!told) {
    std::cerr << "review_print: say what the approved-content record says: "
                 "--no-approved-record, --unchanged REPORT or --changes REPORT\n";
    return 2;
  }
  const std::string markdown{std::istreambuf_iterator<char>(std::cin), {}};
  std::string error;
  if (!review_print::write_roff_edition(std::cout, markdown, extras, error)) {
    std::cerr << "review_print: " << error << '\n';
    return 2;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "review_print: cannot write the output\n";
    return 1;
  }
  return 0;
}
