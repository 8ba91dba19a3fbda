// Whether a program's content, as built, is approved for clinical use, in the words --version
// and the consultation record both use.
#pragma once

#include <span>
#include <string>

#include "consult/engine/clinical_approval.hpp"
#include "consult/engine/program_profile.hpp"

namespace consult {

// "approved for clinical use (DATE, ROLE)", "approved for clinical use with conditions (DATE,
// ROLE)" or "not approved for clinical use", as the program's rows of the approvals log
// (`approvals`) decide for its content fingerprint.
std::string approval_status(const program_profile& profile,
                            std::span<const approval_row> approvals);

}  // namespace consult
