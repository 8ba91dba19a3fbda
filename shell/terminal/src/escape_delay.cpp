// The escape delay that ESCDELAY asks for.
#include "consult/terminal/key_codec.hpp"

namespace consult {

// Reads a delay in milliseconds written in digits alone, and gives the default for null, empty,
// zero, other characters or more than 9999.
int escape_delay_from(const char* text) {
  constexpr int longest_delay_ms = 9999;
  if (text == nullptr || *text == '\0')
    return default_escape_delay_ms;
  int value = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at < '0' || *at > '9')
      return default_escape_delay_ms;
    value = value * 10 + (*at - '0');
    // Checked at each digit, so value stays below 100000 and cannot overflow.
    if (value > longest_delay_ms)
      return default_escape_delay_ms;
  }
  return value == 0 ? default_escape_delay_ms : value;
}

}  // namespace consult
