// Fuzz target: the terminal's own decoding of what ncurses hands over from the keyboard.
#include <cstdio>
#include <cstdlib>

#include "key_decoding_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = consult_fuzz::check_key_decoding({data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "key decoding invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
