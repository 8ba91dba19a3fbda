// The program around the consultations: windows, introduction, another-consult loop.
#pragma once

#include "consult/console/console.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/run_state.hpp"
#include "consult/engine/window_layout.hpp"

namespace consult {

// How a run ended.
enum class program_end {
  from_introduction,    // the short way out: nothing closed, the introduction left standing
  after_consultations,  // the user declined another consult; all windows closed
};

// Opens the windows, shows the introduction, runs consultations and closes the windows.
// `observer`, when given, watches every consultation.
program_end run_program(const program_profile& profile, console& display,
                        search_observer* observer = nullptr);

// Opens the three windows in the profile's creation order.
void open_windows(const program_profile& profile, console& display);

// Shows the introduction pages in window 3 and tells whether consultations are to begin.
bool show_introduction(console& display, const program_profile& profile);

// Brings up the consult window blank for the next consultation: the active window (the
// introduction, or the last consultation's advisory) cleared, then window 1 selected and
// cleared.
void begin_consultation(console& display);

// Runs consultations, each followed by the another-consult prompt, until the key read there
// is not a lower-case y.
void consult_loop(run_state& s, const program_profile& profile);

}  // namespace consult
