// The program around the consultations: windows, introduction, another-consult loop.
#pragma once

#include <array>

#include "consult/console.hpp"
#include "consult/program_profile.hpp"
#include "consult/session.hpp"

namespace consult {

// The place of each of the three windows; the same in every program. Index 0 is window 1.
struct window_place {
  int row, column, height, width;
};
inline constexpr std::array<window_place, 3> window_places{{
    {0, 0, 25, 80},  // 1: consult window, interior 23 x 78
    {1, 1, 24, 79},  // 2: advisory window, interior 22 x 77
    {0, 0, 25, 80},  // 3: introduction window, interior 23 x 78
}};

// The window's spec as the program opens it: its place, attribute 7 and its title.
window_spec window_for(const program_profile& profile, int number);

// How a run ended.
enum class program_end {
  from_introduction,    // the short way out: nothing closed, the introduction left standing
  after_consultations,  // the user declined another consult; all windows closed
};

// Opens the windows, shows the introduction, runs consultations and closes the windows.
program_end run_program(const program_profile& profile, console& screen);

// Opens the three windows in the profile's creation order.
void open_windows(const program_profile& profile, console& screen);

// Shows the introduction pages in window 3 and tells whether consultations are to begin.
bool show_introduction(console& screen, const program_profile& profile);

// Runs consultations, each followed by the another-consult prompt, until the key read there
// is not a lower-case y.
void consult_loop(session& s, const program_profile& profile);

}  // namespace consult
