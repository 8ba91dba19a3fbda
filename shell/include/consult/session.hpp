// The mutable state that the shell's operations work on, passed down explicitly.
#pragma once

#include "consult/console.hpp"
#include "consult/finding_memory.hpp"
#include "consult/search_observer.hpp"

namespace consult {

struct session {
  console& screen;
  finding_memory& memory;
  search_observer* observer = nullptr;  // optional
};

}  // namespace consult
