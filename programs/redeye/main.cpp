// The entry point of redeye_consult: its profile run on the user's terminal.
#include "consult/terminal/terminal_program.hpp"
#include "redeye_profile.hpp"

int main() {
  return consult::run_program_on_terminal(redeye_profile);
}
