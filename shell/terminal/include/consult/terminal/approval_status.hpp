// Whether a program's content, as built, is approved for clinical use: the one place the
// consultation record takes that from.
#pragma once

#include <string>

#include "consult/engine/program_profile.hpp"

namespace consult {

// "approved ..." when the build's approval log holds an approval of this program's content
// fingerprint, else "not approved for clinical use".
std::string approval_status(const program_profile& profile);

}  // namespace consult
