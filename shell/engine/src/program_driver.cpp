// The program driver: windows, introduction pages, and consultations until the user stops.
#include "consult/engine/program_driver.hpp"

#include "consult/engine/conclusion_search.hpp"

namespace consult {

window_setup window_for(const program_profile& profile, int number) {
  const window_place& place = window_places[static_cast<std::size_t>(number - 1)];
  return {number,    attribute_normal, attribute_normal, profile.window_titles[number - 1],
          place.row, place.column,     place.height,     place.width};
}

void open_windows(const program_profile& profile, console& screen) {
  for (int number : profile.creation_order)
    screen.open_window(window_for(profile, number));
}

bool show_introduction(console& screen, const program_profile& profile) {
  screen.select_window(introduction_window);
  screen.clear_window();
  bool first = true;
  for (const introduction_page& page : profile.introduction) {
    if (!first)
      screen.clear_window();
    first = false;
    for (std::string_view line : page.lines) {
      screen.write_text(line);
      screen.new_line();
    }
    if (page.beep_before_prompt)
      screen.beep();
    screen.write_text(page.continue_prompt);
    if (page.line_break_after_prompt)
      screen.new_line();
    const std::uint8_t key = screen.read_key();
    if (page.policy == key_policy::space_continues && key != ' ')
      return false;
  }
  return true;
}

void consult_loop(session& s, const program_profile& profile) {
  for (;;) {
    s.screen.clear_window();
    s.screen.select_window(consult_window);
    s.screen.clear_window();
    run_consultation(s, profile);

    const another_consult_prompt& prompt = profile.another_consult;
    s.screen.write_text(prompt.lead_in);
    s.screen.new_line();
    s.screen.write_text(prompt.text);
    if (prompt.line_break == prompt_break::before_key)
      s.screen.new_line();
    const std::uint8_t key = s.screen.read_key();
    if (prompt.line_break == prompt_break::after_key)
      s.screen.new_line();
    if (key != 'y')
      return;
  }
}

program_end run_program(const program_profile& profile, console& screen,
                        search_observer* observer) {
  open_windows(profile, screen);
  if (!show_introduction(screen, profile))
    return program_end::from_introduction;
  finding_memory memory;
  session s{screen, memory, observer};
  consult_loop(s, profile);
  for (int i = 0; i < 3; ++i)
    screen.close_window();
  return program_end::after_consultations;
}

}  // namespace consult
