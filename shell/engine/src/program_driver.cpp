// The program driver: windows, introduction pages, and consultations until the user stops.
#include "consult/engine/program_driver.hpp"

#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/questioning.hpp"
#include "text_block_writing.hpp"

namespace consult {

namespace {

// How the program opens the window: its place, attribute 7 and its title.
window_setup window_for(const program_profile& profile, int number) {
  // Windows are numbered from 1 but titles are indexed from 0, so window 3 takes window_titles[2];
  // a number of 0 would index before the first title.
  const window_place& place = place_of(number);
  return {number,    attribute_normal, attribute_normal, profile.window_titles[number - 1],
          place.row, place.column,     place.height,     place.width};
}

}  // namespace

void open_windows(const program_profile& profile, console& display) {
  for (int number : profile.creation_order)
    display.open_window(window_for(profile, number));
}

// False comes only from a page whose policy is space_continues and whose key is not a blank; on
// other pages any key moves on. A profile without pages returns true with the window left blank.
bool show_introduction(console& display, const program_profile& profile) {
  display.select_window(introduction_window);
  display.clear_window();
  bool first = true;
  for (const introduction_page& page : profile.introduction) {
    // The window was already cleared before the first page, so only later pages clear it, and the
    // last page stays on show.
    if (!first)
      display.clear_window();
    first = false;
    write_block(display, page.lines);
    if (page.beep_before_prompt)
      display.beep();
    display.write_text(page.continue_prompt);
    if (page.line_break_after_prompt)
      display.new_line();
    const std::uint8_t key = display.read_key();
    if (page.policy == key_policy::space_continues && key != ' ')
      return false;
  }
  return true;
}

// The first clear wipes whichever window is active, which on the first round of a run is the
// introduction window, before the consult window is selected and cleared in turn. The windows must
// already be open; replay also calls this straight after open_windows.
void begin_consultation(console& display) {
  display.clear_window();
  display.select_window(consult_window);
  display.clear_window();
}

void consult_loop(run_state& s, const program_profile& profile) {
  for (;;) {
    begin_consultation(s.display);
    run_consultation(s, profile);

    const another_consult_prompt& prompt = profile.another_consult;
    s.display.write_text(prompt.lead_in);
    s.display.new_line();
    s.display.write_text(prompt.text);
    if (prompt.line_break == prompt_break::before_key)
      s.display.new_line();
    const std::uint8_t key = s.display.read_key();
    // This break is written before the key is judged, so it appears even when the user declines.
    if (prompt.line_break == prompt_break::after_key)
      s.display.new_line();
    if (key != key_yes)
      return;
  }
}

program_end run_program(const program_profile& profile, console& display,
                        search_observer* observer) {
  open_windows(profile, display);
  if (!show_introduction(display, profile))
    return program_end::from_introduction;
  // One memory serves every consultation of the run. An input_ended thrown while a key is awaited
  // passes through uncaught and skips the closing below; screens_at_reads catches it.
  finding_memory memory;
  run_state s{display, memory, observer};
  consult_loop(s, profile);
  // close_window takes no number, so the count has to match the windows that open_windows opened.
  for (int i = 0; i < 3; ++i)
    display.close_window();
  return program_end::after_consultations;
}

}  // namespace consult
