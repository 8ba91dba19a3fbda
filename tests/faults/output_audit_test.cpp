// The raw-output audit itself: curses' own output passes, every kind of stray key byte is caught.
#include "output_audit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using consult_faults::audit_output;
using consult_faults::terminal_vocabulary;

// The static is built on the first call, so the terminal description is read once and every test
// here shares one unchanging vocabulary.
const terminal_vocabulary& tmux_vocabulary() {
  static const terminal_vocabulary v = consult_faults::vocabulary_of("tmux-256color");
  return v;
}

TEST(output_audit, vocabulary_holds_curses_output_and_keeps_keys_apart) {
  const terminal_vocabulary& v = tmux_vocabulary();
  // A shape keeps each digit run as a single '#', so this one entry stands for a cursor move to
  // any row and column.
  EXPECT_TRUE(v.sequence_shapes.contains("\x1b[#;#H")) << "cursor address";
  EXPECT_TRUE(v.sequence_shapes.contains("\x1b[?#h")) << "private modes";
  // Capabilities whose names start with 'k' go to key_sequences instead of the shapes, which is
  // what keeps an echoed arrow key recognisable.
  EXPECT_FALSE(v.sequence_shapes.contains("\x1bOA")) << "a cursor key is no output";
  for (char c : {'\a', '\r', '\n'})
    EXPECT_TRUE(v.controls.contains(c)) << static_cast<int>(c);
  // Escape is left out of the controls because the audit judges it as the start of a sequence,
  // before it looks at control bytes.
  for (char c : {'\x00', '\x01', '\x03', '\x1b', '\x1f'})
    EXPECT_FALSE(v.controls.contains(c)) << static_cast<int>(c);
  // The audit follows the cursor by comparing whole sequences with these two. If hide_cursor were
  // empty, no bell would ever be accepted; if the two were equal, the cursor would never count as
  // shown again.
  EXPECT_FALSE(v.hide_cursor.empty());
  EXPECT_FALSE(v.show_cursor.empty());
  EXPECT_NE(v.hide_cursor, v.show_cursor);
  EXPECT_FALSE(v.key_sequences.empty());
}

struct audit_case {
  const char* name;
  // Held as a std::string so that a case can contain a NUL: "a\0b"s keeps all three bytes, where a
  // plain literal would stop after the first.
  std::string bytes;
  bool utf8;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const audit_case& c, std::ostream* out) {
  *out << c.name;
}

class output_audit_case : public testing::TestWithParam<audit_case> {};

TEST_P(output_audit_case, tells_curses_output_from_stray_bytes) {
  const audit_case& c = GetParam();
  const std::optional<std::string> problem = audit_output(c.bytes, tmux_vocabulary(), c.utf8);
  // Only the verdict is compared, not its wording, so a refused case passes whichever rule of the
  // audit refuses it.
  if (c.accepted) {
    EXPECT_EQ(problem, std::nullopt);
  } else {
    EXPECT_NE(problem, std::nullopt);
  }
}

using namespace std::string_literals;

// Several refused cases are well formed up to the last check. The window title ends properly with
// BEL and falls only on its shape; ED A0 80 decodes to D800, a surrogate; C2 9B decodes to 9B, a
// C1 control.
INSTANTIATE_TEST_SUITE_P(
    output_audit, output_audit_case,
    testing::Values(
        // What curses sends.
        audit_case{"text_and_frame", "abc \u250C\u2500\u2510 \u00E9", true, true},
        audit_case{"moves_and_attributes", "\x1b[1;1H\x1b[K\x1b[12d\x1b[5G\x1b[m\x0f", true, true},
        audit_case{"movement_controls", "\r\n\b\t", true, true},
        audit_case{"modes", "\x1b[?1049h\x1b[?1h\x1b=\x1b[?1l\x1b>\x1b[?1049l", true, true},
        audit_case{"line_drawing_shifts", "\x0eqqqx\x0f", false, true},
        audit_case{"bell_with_the_cursor_hidden", "\x1b[?25l\a\x1b[34h\x1b[?25h", true, true},
        // What a typed key would add if it went out as itself.
        audit_case{"bell_with_the_cursor_showing", "\a", true, false},
        audit_case{"bell_once_the_cursor_shows_again", "\x1b[?25l\x1b[34h\x1b[?25h\a", true, false},
        audit_case{"nul", "a\0b"s, true, false}, audit_case{"ctrl_a", "\x01", true, false},
        audit_case{"ctrl_z", "\x1a", true, false}, audit_case{"del", "\x7f", true, false},
        audit_case{"escape_at_the_end", "abc\x1b", true, false},
        audit_case{"escape_before_a_control", "\x1b\x01", true, false},
        audit_case{"screen_clear_typed", "\x1b[2J", true, false},
        audit_case{"unknown_key_sequence", "\x1b[99~", true, false},
        audit_case{"cursor_key", "\x1bOA", true, false},
        audit_case{"window_title", "\x1b]0;evil\a", true, false},
        audit_case{"string_without_end", "\x1b]2;x", true, false},
        audit_case{"control_inside_a_sequence", "\x1b[1\x01m", true, false},
        audit_case{"c1_in_utf8", "\xc2\x9b", true, false},
        audit_case{"raw_c1", "\x9b", true, false}, audit_case{"overlong", "\xc0\xaf", true, false},
        audit_case{"surrogate", "\xed\xa0\x80", true, false},
        audit_case{"cut_short", "\xe2\x94", true, false},
        audit_case{"high_byte_without_utf8", "\u00E9", false, false}),
    [](const testing::TestParamInfo<audit_case>& p) { return std::string(p.param.name); });

}  // namespace
