// Fuzz target: the terminal's own decoding of what ncurses hands over from the keyboard.
#include <cstdio>
#include <cstdlib>

#include "key_decoding_checks.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const std::string& locale : consult_fuzz::missing_legacy_locales())
    std::fprintf(stderr, "note: no locale %s (set LOCPATH); the C locale stands in for it\n",
                 locale.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = consult_fuzz::check_key_decoding({data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "key decoding invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
