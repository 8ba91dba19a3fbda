// The mutable state that the shell's operations work on, passed down explicitly.
#pragma once

#include "consult/console/console.hpp"
#include "consult/engine/finding_memory.hpp"
#include "consult/engine/search_observer.hpp"

namespace consult {

struct session {
  console& screen;
  finding_memory& memory;
  search_observer* observer = nullptr;  // optional
};

}  // namespace consult
