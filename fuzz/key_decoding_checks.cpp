// The invariant checks behind the key decoding fuzz target.
#include "key_decoding_checks.hpp"

#include <algorithm>
#include <string_view>

#include "terminal_keys.hpp"

namespace consult_fuzz {

namespace {

using consult::decode_input;
using consult::decoded_input;
using consult::input_setup;

// How far a step may look ahead; beyond this, splitting is not checked.
constexpr std::size_t longest_checked_split = 24;

input_setup setup_for(std::uint8_t selector) {
  input_setup setup;
  setup.keys = {{"\x1bOA", 0},  {"\x1bOB", 0},  {"\x1bOP", 0}, {"\x1b[6~", 0},
                {"\x1b[[A", 0}, {"\x1b[[B", 0}, {"\x1bOM", 13}};
  switch (selector % 3) {
    case 1:  // Latin-1: every byte a character
      setup.utf8 = false;
      for (std::size_t i = 0; i < setup.upper_half.size(); ++i)
        setup.upper_half[i] = static_cast<char32_t>(0x80 + i);
      break;
    case 2:  // the C locale
      setup.utf8 = false;
      break;
    default:
      break;
  }
  return setup;
}

std::string check_step(std::string_view rest, const decoded_input& d, bool more) {
  if (d.what == decoded_input::kind::incomplete)
    return more ? std::string{} : "incomplete although no more can come";
  if (d.length == 0 || d.length > rest.size())
    return "a step takes no byte or more than there are";
  if (d.what == decoded_input::kind::key && (d.code == 'y' || d.code == 'n') &&
      (d.length != 1 || rest.front() != static_cast<char>(d.code)))
    return "an answer from other bytes than its own letter";
  if (rest.starts_with("\x1b[M") && d.what == decoded_input::kind::key)
    return "a mouse report taken as a key";
  for (std::string_view marker : {"\x1b[200~", "\x1b[201~", "\x1b[I", "\x1b[O"})
    if (rest.starts_with(marker) &&
        (d.what != decoded_input::kind::report || d.length != marker.size()))
      return "a paste marker or focus report not taken as itself";
  return {};
}

}  // namespace

std::string check_key_decoding(std::span<const std::uint8_t> bytes) {
  if (bytes.empty())
    return {};
  const input_setup setup = setup_for(bytes[0]);
  const std::string input(bytes.begin() + 1, bytes.end());
  std::string_view rest = input;
  bool more = true;
  while (!rest.empty()) {
    const decoded_input d = decode_input(rest, more, setup);
    if (std::string fault = check_step(rest, d, more); !fault.empty())
      return fault;
    if (d.what == decoded_input::kind::incomplete) {
      more = false;  // as after the wait for the rest has passed
      continue;
    }
    if (more) {
      // The same bytes arriving in two reads: a step decided on the first part is the step.
      for (std::size_t cut = 1; cut < std::min(rest.size(), longest_checked_split); ++cut) {
        const decoded_input part = decode_input(rest.substr(0, cut), true, setup);
        if (part.what != decoded_input::kind::incomplete && part != d)
          return "input split over two reads decodes otherwise";
      }
    }
    rest.remove_prefix(d.length);
  }
  return {};
}

}  // namespace consult_fuzz
