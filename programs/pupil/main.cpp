// The entry point of pupil_consult: the pupil-anomaly tables, run from the command line.
#include "consult/approvals.hpp"
#include "consult/terminal/command_line.hpp"
#include "pupil_profile.hpp"

// What --help says the program is for.
constexpr std::string_view purpose =
    "pupil_consult helps an eye-care practitioner who has examined a patient think\n"
    "through an anomaly of the pupil. It asks yes/no questions about the findings,\n"
    "one key each, and shows the clinical impression with advice on work-up,\n"
    "treatment or referral. It is a guide, not a diagnosis.\n";

int main(int argc, char* argv[]) {
  return consult::run_program_from_command_line(pupil_profile, purpose, consult_approvals::pupil,
                                                argc, argv);
}
