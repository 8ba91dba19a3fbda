// The entry point of sample_consult: the sample tables, run from the command line.
#include "consult/terminal/command_line.hpp"
#include "sample_profile.hpp"

// What --help says the program is for.
constexpr std::string_view purpose =
    "sample_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a sample problem. It asks yes/no questions about the findings, one key\n"
    "each, and shows the sample advice. It is a sample for testing the build; a\n"
    "program of its kind is a guide, not a diagnosis.\n";

int main(int argc, char* argv[]) {
  return consult::run_program_from_command_line(sample_profile, purpose, argc, argv);
}
