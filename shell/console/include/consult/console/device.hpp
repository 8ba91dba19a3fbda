// The seam between the console model and the outside world: show, read one key, beep.
#pragma once

#include <cstdint>
#include <optional>

#include "consult/console/screen.hpp"

namespace consult {

// What the console needs of a terminal. The console keeps the whole screen itself and hands
// a device the finished picture; a device never decides what is on the screen.
class device {
 public:
  virtual ~device() = default;

  // Makes the terminal show `s`. The text cursor shows at `cursor` when one is given (while a
  // key is awaited) and is hidden otherwise.
  virtual void present(const screen& s, std::optional<screen_position> cursor) = 0;

  // Waits for one key and returns its code. Every key pressed is one code: a function or
  // cursor key, Alt with a key and a character that code page 437 lacks yield 0, and nothing
  // of them comes at a later call. Returns nothing when no key will ever come again (the
  // terminal went away, the input ended, or the user asked the program to stop): the run must
  // then end rather than read again.
  virtual std::optional<std::uint8_t> read_key() = 0;

  // Sounds the bell once.
  virtual void beep() = 0;
};

}  // namespace consult
