// The entry point of redeye_consult: the red-eye tables, run from the command line.
#include "consult/approvals.hpp"
#include "consult/terminal/command_line.hpp"
#include "redeye_profile.hpp"

// What --help says the program is for.
constexpr std::string_view purpose =
    "redeye_consult helps an eye-care practitioner who has examined a patient think\n"
    "through a red eye. It asks yes/no questions about the findings, one key each,\n"
    "and shows the clinical impression with advice on work-up, treatment or\n"
    "referral. It is a guide, not a diagnosis.\n";

int main(int argc, char* argv[]) {
  return consult::run_program_from_command_line(redeye_profile, purpose, consult_approvals::redeye,
                                                argc, argv);
}
