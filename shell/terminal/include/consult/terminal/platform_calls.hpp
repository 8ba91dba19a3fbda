// The calls that differ between the systems the terminal runs on (Linux, macOS, the BSDs), each
// chosen once here by what the build found, so that the rest of the terminal layer calls one name.
#pragma once

#include <signal.h>

#include <span>
#include <vector>

namespace consult::platform {

// The signals whose default action ends the process and that no fault of the program raises, as
// this system defines them: the POSIX ones, those of its own (SIGPWR, SIGSTKFLT, SIGPOLL), and
// its real-time range where it has one. Signal numbers need not stay below NSIG (FreeBSD's
// real-time signals start at 65 with NSIG 32): size what is indexed by them by the largest.
std::vector<int> terminating_signals();

// The names of the terminal description's key capabilities ("kcuu1", "kf1" ...): curses' own
// table where it has one, else standard_key_capability_names().
const std::vector<const char*>& key_capability_names();

// The fixed list of the key capabilities that the terminfo format names.
std::span<const char* const> standard_key_capability_names();

// A key capability of the current terminal description: its name and its value as tigetstr
// gives it (nullptr where the description lacks it, (char*)-1 where it cancels it).
struct key_capability {
  const char* name;
  const char* value;
};

// Every key capability of key_capability_names() in the current terminal description, in that
// order: read straight from the description's string table where curses' description has one
// in the order of its table of names, else asked for by name. Empty when there is no current
// description.
std::vector<key_capability> key_capabilities();

// The capabilities that the take-over and the give-back read from the terminal description,
// each named as in terminfo (the numbers by what they count: "lines" and "cols" are macros of
// term.h).
enum class string_capability {
  cup,
  csr,
  sgr0,
  cnorm,
  rmkx,
  smcup,
  rmcup,
  el,
  smacs,
  rmacs,
  enacs,
  cuu,
  cuu1,
  cuf,
  cuf1,
  cub1,
  rmam,
  smam,
  ich,
  ich1,
  kmous
};
enum class number_capability { line_count, column_count };
enum class flag_capability { am, xenl };

// The terminfo name of a capability ("cup", "lines", "am" ...).
const char* name_of(string_capability c);
const char* name_of(number_capability c);
const char* name_of(flag_capability c);

// What tigetstr, tigetnum and tigetflag give for a capability of the current description: read
// from the description's own tables, as term.h's capability names read them, where curses'
// description keeps its tables in the order of its names; else, and with no current
// description, asked for by name. The first search by name builds curses' tables of names,
// which nothing else at the start needs.
const char* string_of(string_capability c);
int number_of(number_capability c);
int flag_of(flag_capability c);

// What the terminal description says `letter` of the line-drawing set is drawn with, as curses
// would draw ACS_ULCORNER and its kin (the character, with A_ALTCHARSET when it is one of the
// terminal's line-drawing set), or 0 when the terminal has no glyph for it.
unsigned long line_drawing_glyph(char letter);

// What ended a wait for input.
enum class wait_outcome { readable, timeout, interrupted, hung_up, failed };

// The wait for input that a signal wakes without a race: the signals to be taken are held back
// everywhere else, and let through only for the wait itself, so that none can come between the
// last look at what the handlers noted and the wait. One exists at a time, owned by the terminal.
class input_wait {
 public:
  input_wait();
  ~input_wait();
  input_wait(const input_wait&) = delete;
  input_wait& operator=(const input_wait&) = delete;

  // False when what the wait needs could not be made (no file descriptor left).
  bool usable() const { return usable_; }

  // Waits until `fd` has input (or has hung up, or failed), `timeout_ms` have passed (negative:
  // no limit), or a signal has been taken; `mask` is the signal mask during the wait alone.
  wait_outcome wait(int fd, int timeout_ms, const sigset_t& mask);

  // For the signal handlers: makes the wait that is under way, or the next, end at once.
  // Async-signal-safe.
  static void wake() noexcept;

 private:
  bool usable_ = true;
#ifndef CONSULT_HAVE_PPOLL
  // The pipe that the handlers write to, where the wait needs one.
  int wake_read_ = -1;
  int wake_write_ = -1;
#endif
};

}  // namespace consult::platform
