// The program that a test built once per program tests: the build names it by its short name,
// as a string (CONSULT_PROGRAM) and as a word (CONSULT_PROGRAM_ID), and this finds it on the
// list of programs with its cases.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "consult/console/cp437.hpp"
#include "consult/program_cases.hpp"
#include "consult/programs.hpp"

// A test suite's name with the program's in front, "pupil_paths", so that each program's tests
// have names of their own.
#define EACH_PROGRAM_JOIN_(a, b) a##_##b
#define EACH_PROGRAM_JOIN(a, b) EACH_PROGRAM_JOIN_(a, b)
#define EACH_PROGRAM_SUITE(name) EACH_PROGRAM_JOIN(CONSULT_PROGRAM_ID, name)

namespace each_program {

inline constexpr std::size_t index = consult_programs::index_of(CONSULT_PROGRAM);
static_assert(index < consult_programs::all.size(),
              "CONSULT_PROGRAM is not on the list of programs");

inline const consult::program_profile& profile = *consult_programs::all[index].profile;
inline constexpr std::span<const consult::answer_case> cases = consult_programs::cases[index];

// Long enough to tell a text apart, short enough never to wrap in a window.
inline constexpr std::size_t shown_length = 60;

// Code page 437 text as a UTF-8 terminal shows it, its first `shown_length` characters without
// trailing blanks.
inline std::string as_shown(std::string_view cp437_text) {
  cp437_text = cp437_text.substr(0, shown_length);
  while (!cp437_text.empty() && cp437_text.back() == ' ')
    cp437_text.remove_suffix(1);
  std::string out;
  for (char c : cp437_text)
    consult::append_utf8(out, consult::cp437_glyphs[static_cast<unsigned char>(c)]);
  return out;
}

// The first line of `block` that holds text, as shown.
inline std::string first_text_line(consult::text_block block) {
  for (std::string_view line : block)
    if (std::string shown = as_shown(line); shown.find_first_not_of(' ') != std::string::npos)
      return shown;
  return {};
}

// The last screen line of a prompt (one may hold a line feed), as shown.
inline std::string last_line_of(std::string_view prompt) {
  const std::size_t feed = prompt.rfind('\n');
  return as_shown(feed == std::string_view::npos ? prompt : prompt.substr(feed + 1));
}

}  // namespace each_program
