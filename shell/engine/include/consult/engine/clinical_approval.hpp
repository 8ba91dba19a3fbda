// Whether a program's content has been approved for clinical use: the approvals log
// (programs/approvals.tsv) built into the program, read against the program's own fingerprint.
#pragma once

#include <span>
#include <string_view>

namespace consult {

// One row of the approvals log for one program: the content fingerprint it is about, the day,
// the decision ("approved", "approved with conditions", "rejected" or "not clinically
// approved") and the clinical role of whoever took it. The log's other columns (the person's
// name, what was approved, the signed document) stay in the log for whoever audits it.
struct approval_row {
  std::string_view fingerprint;
  std::string_view date;
  std::string_view decision;
  std::string_view role;
};

inline constexpr std::string_view decision_approved = "approved";
inline constexpr std::string_view decision_approved_with_conditions = "approved with conditions";
inline constexpr std::string_view decision_rejected = "rejected";

// The row that approves `fingerprint` for clinical use, or nullptr when none does: the last row
// for that fingerprint deciding "approved" or "approved with conditions", unless a later row for
// it says "rejected". Rows read in the order of the log; rows for other fingerprints count
// for nothing.
constexpr const approval_row* clinical_approval(std::span<const approval_row> log,
                                                std::string_view fingerprint) {
  const approval_row* approving = nullptr;
  for (const approval_row& row : log) {
    if (row.fingerprint != fingerprint)
      continue;
    if (row.decision == decision_approved || row.decision == decision_approved_with_conditions)
      approving = &row;
    else if (row.decision == decision_rejected)
      approving = nullptr;
  }
  return approving;
}

}  // namespace consult
