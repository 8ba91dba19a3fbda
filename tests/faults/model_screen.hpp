// Comparing what a program on a tmux pane shows with the shell's own model of the same run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fault_programs.hpp"
#include "tmux_pane.hpp"

namespace consult_faults {

// Waits until the pane shows the model's picture, its cursor included; on failure tells the
// rows that differ.
inline testing::AssertionResult shows_model(test_support::tmux_pane& s,
                                            const consult::scripted_device::snapshot& model) {
  const std::vector<std::string> expected = shown_rows(model.picture);
  const test_support::cursor_position cursor{model.cursor ? model.cursor->column : -1,
                                             model.cursor ? model.cursor->row : -1};
  std::vector<std::string> last;
  if (s.poll_until([&] { return (last = s.rows()) == expected && s.cursor() == cursor; },
                   test_support::default_wait))
    return testing::AssertionSuccess();
  testing::AssertionResult r = testing::AssertionFailure();
  r << "the terminal does not show the model's screen (cursor " << cursor.x << "," << cursor.y
    << ")\n";
  for (std::size_t i = 0; i < std::max(expected.size(), last.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "";
    const std::string got = i < last.size() ? last[i] : "";
    r << (want == got ? "  " : "! ") << got << "\n";
    if (want != got)
      r << "= " << want << "\n";
  }
  return r;
}

}  // namespace consult_faults
