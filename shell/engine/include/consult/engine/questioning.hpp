// Finding tests: answer from memory, or put the finding's question and remember the answer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "consult/engine/records.hpp"
#include "consult/engine/run_state.hpp"

namespace consult {

enum class answer { yes, no, none };

inline constexpr std::uint8_t key_yes = 'y';
inline constexpr std::uint8_t key_no = 'n';

// Holds when `finding_key` is known as yes; does not hold when known as no. Otherwise asks the
// row's question through `ask_finding`. A key without a row does not hold and asks nothing.
bool check_finding(run_state& s, std::string_view finding_key,
                   std::span<const question_row> questions);

// Holds when `recorded_key` is known as yes, does not when known as no; otherwise writes the
// prompt, reads one key, echoes it, ends the line, records the answer and holds only if it
// was y.
bool ask_finding(run_state& s, const question_row& row);

// y adds `recorded_key` to `xpositive`, n to `xnegative`; any other key adds nothing.
answer record_answer(finding_memory& memory, std::string_view recorded_key, std::uint8_t key);

// Empties both fact sets.
void forget_findings(finding_memory& memory);

}  // namespace consult
