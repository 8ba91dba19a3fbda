// What the tests of typed keys share: the pane's terminal and what curses may send to it, the
// bytes that the terminal takes for signals, and the pane's output without the harness's marker.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "output_audit.hpp"
#include "tmux_pane.hpp"

namespace consult_faults {

// The pane's terminal type, whose description tells what curses may send.
inline const std::string pane_term = test_support::tmux_options{}.term;

inline const terminal_vocabulary& vocabulary() {
  static const terminal_vocabulary v = vocabulary_of(pane_term);
  return v;
}

// The bytes that the terminal turns into signals (interrupt, quit, suspend) with the modes
// that curses' cbreak keeps; the fault matrix sends those. Every other byte is a key.
inline constexpr std::array<unsigned char, 3> signal_bytes{0x03, 0x1C, 0x1A};

inline bool is_signal_byte(unsigned char b) {
  return std::find(signal_bytes.begin(), signal_bytes.end(), b) != signal_bytes.end();
}

inline std::string without_run_marker(std::string bytes) {
  const std::string_view marker = test_support::run_ended_marker;
  for (std::size_t at; (at = bytes.find(marker)) != std::string::npos;)
    bytes.erase(at, marker.size());
  return bytes;
}

}  // namespace consult_faults
