// The approval status of a program's content, for the consultation record.
#include "consult/terminal/approval_status.hpp"

namespace consult {

// This is where the build's approval log is read: the status of the log's rows for the
// program's name and its content fingerprint. Until the log is built into the programs, no
// content counts as approved.
std::string approval_status(const program_profile&) {
  return "not approved for clinical use";
}

}  // namespace consult
