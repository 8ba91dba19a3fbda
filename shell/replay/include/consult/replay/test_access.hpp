// What tests and fuzz checks read of the shell's objects beyond what the programs need: the one
// door into their private state, kept out of their public faces. `console` and `fact_set` name
// this class as their friend and nothing else; only code that links the replay library sees it.
#pragma once

#include <string_view>
#include <vector>

#include "consult/console/console.hpp"
#include "consult/engine/finding_memory.hpp"

namespace consult {

struct test_access {
  // Where a window's interior lies on the screen.
  struct interior_area {
    int top, left, rows, columns;
  };

  // The number of the active window: 0 for the bare screen.
  static int active_window(const console& c) { return c.windows_[c.active_].setup.number; }

  // The active window's interior.
  static interior_area interior(const console& c) {
    const console::window& w = c.windows_[c.active_];
    return {w.top, w.left, w.rows, w.columns};
  }

  // A fact set's keys, the newest first.
  static const std::vector<std::string_view>& keys(const fact_set& s) { return s.keys_; }
};

}  // namespace consult
