// Checking a program's raw terminal output for anything that did not come from curses itself.
//
// A key the program reads must reach the screen only as the glyph the console draws for it. If
// a typed byte ever went out as itself, it would be a control byte or part of an escape
// sequence that the terminal obeys. The audit reads the output as a terminal does (ECMA-48:
// escape and control sequences, strings, C0 and C1 controls, UTF-8 text) and accepts only:
// - escape sequences whose shape (the sequence with each run of digits read as one number) is
//   one that the terminal description lets curses send, so an echoed key sequence shows up as a
//   shape curses never uses (the soak sends only such sequences, and says so), and on a
//   terminal that reports the mouse the modes that the programs set for input themselves;
// - C0 controls that the description's own strings hold (cursor movement with CR, LF, BS and
//   HT, the line-drawing shifts SO and SI, the bell);
// - the bell only while the text cursor is hidden: the programs beep with the cursor off and
//   read keys with it on, and a key is echoed only into a picture that waits for the next key,
//   so a bell sent while the cursor shows cannot be one of theirs;
// - text that is valid UTF-8 (or plain ASCII where the locale is not UTF-8) holding no C1
//   control and no DEL.
// Whether a CR, LF, BS or HT moved the cursor for curses or was a typed key cannot be told from
// the bytes; the echo tests compare the whole screen with the shell's model for those keys.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace consult_faults {

// What curses may send to one kind of terminal.
struct terminal_vocabulary {
  std::set<std::string> sequence_shapes;   // escape sequences, digit runs as '#'
  std::set<char> controls;                 // C0 controls other than Escape
  std::string hide_cursor;                 // the sequence that hides the cursor
  std::string show_cursor;                 // and the one that shows it again
  std::vector<std::string> key_sequences;  // what the terminal's keys send (kf1, kcuu1 ...)
};

// Reads the terminal description `term` (as curses finds it) and gathers every string that it
// gives for output, each parameterised one expanded over enough parameter values to bring out
// every shape it has. Throws when the description cannot be read.
terminal_vocabulary vocabulary_of(const std::string& term);

// The shape of one escape sequence: each run of decimal digits replaced by '#'.
std::string shape_of(std::string_view sequence);

// The escape sequences in `bytes`, as the audit reads them; text and controls left out.
std::vector<std::string> escape_sequences_in(std::string_view bytes);

// The first thing in `bytes` that curses would not have sent, told with its offset, or nothing
// when all is curses' own. `utf8`: whether the text is UTF-8; otherwise it must be ASCII.
std::optional<std::string> audit_output(std::string_view bytes,
                                        const terminal_vocabulary& vocabulary, bool utf8);

}  // namespace consult_faults
