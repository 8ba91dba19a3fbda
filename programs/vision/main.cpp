// The entry point of vision_consult: its profile run on the user's terminal.
#include "consult/terminal/terminal_program.hpp"
#include "vision_profile.hpp"

int main() {
  return consult::run_program_on_terminal(vision_profile);
}
