// The mutable state of one run of a program, which the shell's operations work on, passed down
// explicitly.
#pragma once

#include "consult/console/console.hpp"
#include "consult/engine/finding_memory.hpp"
#include "consult/engine/search_observer.hpp"

namespace consult {

struct run_state {
  console& display;  // the console the run shows on
  finding_memory& memory;
  search_observer* observer = nullptr;  // optional
};

}  // namespace consult
