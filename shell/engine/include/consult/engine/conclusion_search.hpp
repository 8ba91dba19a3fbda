// One consultation: credits, the walk over the rules, and the advisory or the apology.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/run_state.hpp"
#include "consult/engine/window_layout.hpp"

namespace consult {

// Writes the credits block, searches the rules, then beeps after an advisory or writes the
// fallback apology (no beep); empties the finding memory in both cases. Expects window 1
// active and blank. Returns the position of the rule that held, or nothing.
std::optional<std::size_t> run_consultation(run_state& s, const program_profile& profile);

// Clears the active window, brings up window 2 and writes the advisory page by page, with a
// beep, its prompt and a key read at each page break. Returns false, and changes nothing,
// when no advisory has that key.
bool show_advisory(run_state& s, std::span<const advisory> advisories, std::string_view key);

}  // namespace consult
