// What the terminal must show, and waiting on the pseudo-terminal until it does: the check
// that tells when a screen update is complete.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "consult/console/screen.hpp"
#include "consult_script.hpp"
#include "emulated_terminal.hpp"
#include "pty_run.hpp"

namespace bench {

// How long a screen may take to come: a first one (the program loading), and any later one.
inline constexpr std::chrono::milliseconds first_screen_timeout{10000};
inline constexpr std::chrono::milliseconds screen_timeout{5000};

// A character per cell, and the cursor if it is to be seen.
struct expected_screen {
  std::vector<char32_t> cells;
  std::optional<consult::screen_position> cursor;
};

// The picture of a presented frame, each cell as the glyph of its code.
expected_screen expected_from(const frame& f);

// The echo baseline's first screen, with the cursor where the first echo goes.
expected_screen echo_first_screen();

// Whether `t` shows exactly `e`: every character, and the cursor where and as it should be.
bool shows(const emulated_terminal& t, const expected_screen& e);

// Where the terminal differs from what it should show, for the message of a failed run.
std::string difference(const emulated_terminal& t, const expected_screen& e);

// Reads the program's output until the terminal shows `e` or `timeout` passes.
pty_run::update wait_for(pty_run& pty, const expected_screen& e, std::chrono::milliseconds timeout);

}  // namespace bench
