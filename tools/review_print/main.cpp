// review_print: the printable edition of a review document, as groff -ms source.
// Reads the document eyecare_consult_paths --review wrote on standard input and writes the
// edition on standard output; scripts/render-docs makes the PDF of it with groff.
// Usage: review_print [--made-with TOOLS] [--pages N] [DIAGRAM.pdf...]
#include <iostream>
#include <iterator>
#include <string>

#include "roff_edition.hpp"

int main(int argc, char** argv) {
  review_print::edition_extras extras;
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
    } else {
      extras.diagrams.push_back(arg);
    }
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
