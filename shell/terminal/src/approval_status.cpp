// The approval status of a program's content, for --version and the consultation record.
#include "consult/terminal/approval_status.hpp"

#include "consult/engine/content_fingerprint.hpp"

namespace consult {

std::string approval_status(const program_profile& profile,
                            std::span<const approval_row> approvals) {
  const approval_row* row = clinical_approval(approvals, content_fingerprint(profile));
  if (!row)
    return "not approved for clinical use";
  std::string text = "approved for clinical use";
  if (row->decision == decision_approved_with_conditions)
    text.append(" with conditions");
  text.append(" (").append(row->date).append(", ").append(row->role).append(")");
  return text;
}

}  // namespace consult
