// A small program on the shell's real terminal run, for the end-to-end tests.
#include "consult/terminal/terminal_program.hpp"
#include "fixture_program_tables.hpp"

int main() {
  return consult::run_program_on_terminal(fixture_program::profile);
}
