// Fuzz target: a whole program run with the fuzzer's bytes as the keys. Built once per program,
// with the program's short name given by the build.
#include <cstdio>
#include <cstdlib>

#include "consult/programs.hpp"
#include "fuzz_checks.hpp"

namespace {

constexpr std::size_t fuzzed = consult_programs::index_of(CONSULT_FUZZ_PROGRAM);
static_assert(fuzzed < consult_programs::all.size(),
              "CONSULT_FUZZ_PROGRAM is not on the list of programs");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      consult_fuzz::check_program_run(*consult_programs::all[fuzzed].profile, {data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
