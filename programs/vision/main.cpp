// The entry point of vision_consult: the vision-loss tables, run from the command line.
#include "consult/approvals.hpp"
#include "consult/terminal/command_line.hpp"
#include "vision_profile.hpp"

// What --help says the program is for.
constexpr std::string_view purpose =
    "vision_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a loss of vision, in one eye or in both. It asks yes/no questions\n"
    "about the findings, one key each, and shows the clinical impression with\n"
    "advice on work-up, treatment or referral. It is a guide, not a diagnosis.\n";

int main(int argc, char* argv[]) {
  return consult::run_program_from_command_line(vision_profile, purpose, consult_approvals::vision,
                                                argc, argv);
}
