// Fuzz target: arbitrary streams of console operations.
#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.hpp"

// Runs one input through check_console_ops() and aborts on a broken invariant, which the fuzzer
// takes as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = consult_fuzz::check_console_ops({data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "console invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
