// The entry point of pupil_consult: the pupil-anomaly tables run on the user's terminal.
#include "consult/terminal/terminal_program.hpp"
#include "pupil_profile.hpp"

int main() {
  return consult::run_program_on_terminal(pupil_profile);
}
