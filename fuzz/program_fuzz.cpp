// Fuzz target: a whole program run with the fuzzer's bytes as the keys. Built once per program,
// with the program's profile header and name given by the build.
#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.hpp"
#include CONSULT_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = consult_fuzz::check_program_run(CONSULT_FUZZ_PROFILE, {data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
