// Writes the seeds that a program's cases give (consult_fuzz::case_seeds), one file each, into a
// directory, for scripts/run-fuzzers to start the program's fuzz target from beside the
// committed corpus.
// Usage: consult_fuzz_seeds PROGRAM DIRECTORY
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "consult/program_cases.hpp"
#include "consult/programs.hpp"
#include "fuzz_checks.hpp"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: consult_fuzz_seeds PROGRAM DIRECTORY\n");
    return 2;
  }
  const std::size_t i = consult_programs::index_of(argv[1]);
  if (i == consult_programs::all.size()) {
    std::fprintf(stderr, "consult_fuzz_seeds: '%s' is not on the list of programs\n", argv[1]);
    return 2;
  }
  try {
    const std::filesystem::path dir(argv[2]);
    std::filesystem::create_directories(dir);
    for (const consult_fuzz::seed& s :
         consult_fuzz::case_seeds(*consult_programs::all[i].profile, consult_programs::cases[i])) {
      std::ofstream out(dir / s.name, std::ios::binary);
      out << s.keys;
      if (!out.flush()) {
        std::fprintf(stderr, "consult_fuzz_seeds: cannot write %s\n", (dir / s.name).c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "consult_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
