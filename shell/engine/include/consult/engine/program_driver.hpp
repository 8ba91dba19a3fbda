// The program around the consultations: windows, introduction, another-consult loop.
#pragma once

#include "consult/console/console.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/session.hpp"
#include "consult/engine/window_layout.hpp"

namespace consult {

// How the program opens the window: its place, attribute 7 and its title.
window_setup window_for(const program_profile& profile, int number);

// How a run ended.
enum class program_end {
  from_introduction,    // the short way out: nothing closed, the introduction left standing
  after_consultations,  // the user declined another consult; all windows closed
};

// Opens the windows, shows the introduction, runs consultations and closes the windows.
// `observer`, when given, watches every consultation.
program_end run_program(const program_profile& profile, console& screen,
                        search_observer* observer = nullptr);

// Opens the three windows in the profile's creation order.
void open_windows(const program_profile& profile, console& screen);

// Shows the introduction pages in window 3 and tells whether consultations are to begin.
bool show_introduction(console& screen, const program_profile& profile);

// Runs consultations, each followed by the another-consult prompt, until the key read there
// is not a lower-case y.
void consult_loop(session& s, const program_profile& profile);

}  // namespace consult
