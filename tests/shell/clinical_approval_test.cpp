// Which row of the approvals log, if any, approves a fingerprint for clinical use.
#include "consult/engine/clinical_approval.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

using consult::approval_row;

// The fingerprint each case asks about. Both constants have sixteen hex digits.
constexpr std::string_view ours = "0123456789abcdef";
// Stands in log rows that must neither approve nor reject the fingerprint asked about.
constexpr std::string_view other = "fedcba9876543210";

// Each case hands a log to clinical_approval and compares the date of the row it returns.
// "approved" and "approved with conditions" approve, a later "rejected" for the same fingerprint
// takes that back, and "not clinically approved" does neither: after an approval on 2027-01-02,
// such a row on 2027-01-03 still leaves 2027-01-02 as the answer.
TEST(clinical_approval, takes_the_last_approval_of_the_fingerprint_unless_rejected_after) {
  struct approval_case {
    std::string_view name;
    std::vector<approval_row> log;
    std::optional<std::string_view> approved_on;  // the date of the approving row; none: nullptr
  };
  // In a log of two rows the later date stands in the later row, and the two dates differ, so a
  // date is enough to tell which row was chosen.
  const approval_case cases[] = {
      {"empty log", {}, std::nullopt},
      {"first rows only", {{ours, "2027-01-01", "not clinically approved", "-"}}, std::nullopt},
      {"approved", {{ours, "2027-01-02", "approved", "optometrist"}}, "2027-01-02"},
      {"approved with conditions",
       {{ours, "2027-01-02", "approved with conditions", "optometrist"}},
       "2027-01-02"},
      {"another fingerprint approved",
       {{other, "2027-01-02", "approved", "optometrist"}},
       std::nullopt},
      {"rejected", {{ours, "2027-01-02", "rejected", "optometrist"}}, std::nullopt},
      {"approved, then rejected",
       {{ours, "2027-01-02", "approved", "optometrist"},
        {ours, "2027-01-03", "rejected", "ophthalmologist"}},
       std::nullopt},
      {"rejected, then approved",
       {{ours, "2027-01-02", "rejected", "optometrist"},
        {ours, "2027-01-03", "approved", "ophthalmologist"}},
       "2027-01-03"},
      {"approved, then another fingerprint rejected",
       {{ours, "2027-01-02", "approved", "optometrist"},
        {other, "2027-01-03", "rejected", "optometrist"}},
       "2027-01-02"},
      {"approved twice: the later one",
       {{ours, "2027-01-02", "approved with conditions", "optometrist"},
        {ours, "2027-01-03", "approved", "optometrist"}},
       "2027-01-03"},
      {"approved, then not clinically approved",
       {{ours, "2027-01-02", "approved", "optometrist"},
        {ours, "2027-01-03", "not clinically approved", "-"}},
       "2027-01-02"},
      // A decision that only starts like an approving one is none.
      {"approved in other words", {{ours, "2027-01-02", "approved?", "optometrist"}}, std::nullopt},
  };
  for (const approval_case& c : cases) {
    const approval_row* row = consult::clinical_approval(c.log, ours);
    // A null row means no approval and becomes nullopt, so one comparison serves both outcomes and
    // the date is read only from a row that exists.
    const std::optional<std::string_view> date =
        row ? std::optional<std::string_view>(row->date) : std::nullopt;
    // The case name is printed on failure, and the loop goes on to the remaining cases.
    EXPECT_EQ(date, c.approved_on) << c.name;
  }
}

}  // namespace
