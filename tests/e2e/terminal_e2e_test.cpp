// The fixture program on a real terminal: drawing, echo, the terminal types and the normal end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fixture_on_terminal.hpp"
#include "fixture_program_tables.hpp"
#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace {

using namespace fixture_on_terminal;

TEST(terminal_e2e, draws_frames_titles_and_every_glyph_in_utf8) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> rows = s.rows();
  // The pane has 25 rows here: the frame's top at 0, the text from row 1 on, the prompt in row 5,
  // blank framed rows 6 to 23 and the frame's bottom at 24. A row too many or too few would shift
  // every check below.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], frame_top(introduction_title));
  EXPECT_EQ(rows[3], framed_row("  Shades \u2591\u2592\u2593, a double corner \u2554\u2550\u2557 "
                                "and an accent \u00E9."));
  EXPECT_EQ(rows[5], framed_row(continue_prompt));
  for (int r = 6; r < 24; ++r)
    EXPECT_EQ(rows[r], framed_row("")) << "row " << r;
  EXPECT_EQ(rows[24], frame_bottom());
  EXPECT_EQ(s.cursor(), introduction_cursor);
  EXPECT_EQ(s.format("#{cursor_flag} #{alternate_on}"), "1 1");
  // Light grey on black is the terminal's own default: no colour or attribute is set.
  EXPECT_EQ(s.screen_with_attributes().find("\x1b["), std::string::npos);

  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  EXPECT_EQ(s.rows()[0], frame_top(consult_title));
  EXPECT_EQ(s.rows()[2],
            framed_row(" \u2592\u2592\u2593\u2593 FIXTURE CREDITS \u2593\u2593\u2592\u2592"));
}

// Three kinds of key that are no letter are tried in three consultations of one run: a function
// key, Escape and an unknown sequence. Each must count as exactly one answer, so that the next
// question still waits for a key of its own.
TEST(terminal_e2e, echoes_a_special_key_as_one_blank_and_nothing_more) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  // F1 is no answer to "red", shown as a blank: the first rule fails and the second asks
  // "sore", which waits, since nothing of F1 is left to answer it.
  s.send_keys({"Space", "y", "F1"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  std::vector<std::string> rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?y"));
  // The echoed blank looks the same as the blanks that fill the row, so this shows only that no
  // other glyph of F1 was drawn.
  EXPECT_EQ(rows[first_question_row + 1], framed_row(" Is the eye red (y/n) ?"));
  EXPECT_EQ(rows[first_question_row + 2], framed_row(" Is the eye sore (y/n) ?"));
  // Column 0 is the frame and the question takes 24 characters, columns 1 to 24, so the cursor
  // waits in column 25. A leftover character of F1 would have been echoed there and moved it on.
  EXPECT_TRUE(s.wait_for_cursor({1 + 24, first_question_row + 2}));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  EXPECT_EQ(s.rows()[first_question_row + 2], framed_row(" Is the eye sore (y/n) ?n"));

  // Escape shows its glyph, the left arrow.
  s.send_keys({"y"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  // Escape is typed at "hot". As it is not y, the rule fails there, "red" is never put, and "sore"
  // comes next.
  s.send_keys({"Escape"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?\u2190"));

  // An escape sequence that the terminal description does not know is one key, 0, and none
  // of its characters shows.
  s.send_keys({"y"});
  ASSERT_TRUE(s.wait_for_text("FIXTURE CREDITS"));
  s.send_text("\x1b[99~");
  // Had the bytes after the escape character counted as keys, they would have answered "sore" and
  // what follows it, and the rows checked below would show them.
  ASSERT_TRUE(s.wait_for_text(" Is the eye sore (y/n) ?"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  rows = s.rows();
  EXPECT_EQ(rows[first_question_row], framed_row(" Is the eye hot (y/n) ?"));
  // "Sore" stands directly below "hot" this time, one row higher than in the first consultation,
  // because "red" was not asked.
  EXPECT_EQ(rows[first_question_row + 1], framed_row(" Is the eye sore (y/n) ?n"));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
}

TEST(terminal_e2e, a_key_sends_only_what_changed_on_the_screen) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  // The screen and the recorded output are read separately, and the output may lag. The size is
  // taken only once the first question is in the recording, or its bytes would be counted as
  // caused by the key.
  ASSERT_TRUE(
      s.poll_until([&] { return s.output().find("hot (y/n) ?") != std::string::npos; }, 5s));
  const std::size_t before = s.output().size();
  s.send_keys({"y"});
  ASSERT_TRUE(
      s.poll_until([&] { return s.output().find("red (y/n) ?") != std::string::npos; }, 5s));
  // The echo and the next question, not the 2000 cells of the whole screen.
  EXPECT_LT(s.output().size() - before, 200u);
}

// How often `part` stands in `bytes`.
std::size_t occurrences(std::string_view bytes, std::string_view part) {
  std::size_t count = 0;
  // Each search starts after the whole match before it, so overlapping matches are not counted:
  // "aa" stands twice in "aaaa". `part` must not be empty, since the search would then never move
  // on.
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + part.size()))
    ++count;
  return count;
}

TEST(terminal_e2e, before_the_first_frame_the_alternate_screen_is_entered_once_and_blanked_once) {
  tmux_options options;
  options.rows = 40;  // the scroll region curses sets differs from the whole terminal's
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"q"});
  ASSERT_TRUE(s.wait_for_run_end());
  const std::string bytes = s.output();
  // A box-drawing character takes three bytes in UTF-8, so this looks for the corner alone. It
  // marks where drawing begins without relying on how the rest of the row is sent.
  const std::size_t frame = bytes.find(frame_top(introduction_title).substr(0, 3));
  ASSERT_NE(frame, std::string::npos);
  const std::string_view before = std::string_view(bytes).substr(0, frame);
  // In order: the switch to the alternate screen, the switch back from it, and cursor home
  // followed by erasing to the end of the screen. A second switch or blanking would show as a
  // flicker at the start.
  EXPECT_EQ(occurrences(before, "\x1b[?1049h"), 1u);
  EXPECT_EQ(occurrences(before, "\x1b[?1049l"), 0u);
  EXPECT_EQ(occurrences(before, "\x1b[H\x1b[J"), 1u);
  // One scroll region, for the rows that curses is told.
  std::vector<std::string> regions;
  // Goes through the control sequences and keeps those whose digits and semicolons are followed
  // directly by r, which sets the scroll region. In "\x1b[1;25r" the scan starts at the 1, stops
  // at the r, and all seven characters are kept; "\x1b[?1049h" stops at the question mark and is
  // passed over.
  for (std::size_t at = before.find("\x1b["); at != std::string_view::npos;
       at = before.find("\x1b[", at + 1)) {
    const std::size_t end = before.find_first_not_of("0123456789;", at + 2);
    if (end != std::string_view::npos && before[end] == 'r')
      regions.emplace_back(before.substr(at, end + 1 - at));
  }
  EXPECT_EQ(regions, std::vector<std::string>{"\x1b[1;25r"});
}

// The short way out on terminals with and without an alternate screen (vt220 has none).
class short_way_out : public testing::TestWithParam<const char*> {};

TEST_P(short_way_out, leaves_the_introduction_and_the_cursor_on_the_normal_screen) {
  tmux_options options;
  options.term = GetParam();
  // Earlier output on the terminal scrolls away above the picture that stays.
  tmux_pane s("printf 'earlier output\\n'\n" + recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> introduction = s.rows();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  // This also checks that the alternate screen is off, so the rows and the cursor compared next
  // are those of the normal screen.
  expect_modes_restored(s);
  EXPECT_EQ(s.rows(), introduction);
  EXPECT_EQ(s.cursor(), introduction_cursor);
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, short_way_out, testing::Values("tmux-256color", "vt220"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so the hyphen of tmux-256color cannot stay.
                           return std::string(p.param) == "vt220" ? "vt220" : "tmux";
                         });

// Terminal types in use: the Linux console, PuTTY, Cygwin and the Hurd, whose descriptions tell
// no size; ansi and cons25, which wrap at once at the last column; vt220 without an alternate
// screen; and the emulators most run.
class terminal_type : public testing::TestWithParam<const char*> {};

TEST_P(terminal_type, starts_draws_asks_and_gives_the_terminal_back) {
  tmux_options options;
  options.term = GetParam();
  // Standard error goes to a file, so a complaint cannot disturb the rows compared. The file
  // explains a failed start and must be empty at the end.
  tmux_pane s(recorded_run(program + " 2>errors"), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt)) << s.read_file("errors").value_or("");
  EXPECT_EQ(s.rows()[0], frame_top(introduction_title));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  EXPECT_EQ(s.rows()[first_question_row], framed_row(" Is the eye hot (y/n) ?"));
  // On a terminal that wraps at once, writing the last cell of the last row in the ordinary way
  // scrolls the screen. The frame's bottom would then no longer stand in row 24.
  EXPECT_EQ(s.rows()[24], frame_bottom());
  // The first n fails the rule that starts with "hot", the second the one that asks "sore", and no
  // question is left.
  s.send_keys({"n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  EXPECT_EQ(s.read_file("errors"), "");
  expect_modes_restored(s);
}

INSTANTIATE_TEST_SUITE_P(terminal_e2e, terminal_type,
                         testing::Values("linux", "linux-16color", "putty", "putty-256color",
                                         "screen.putty", "cygwin", "hurd", "screen",
                                         "xterm-256color", "vt220", "rxvt-unicode-256color", "ansi",
                                         "cons25"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return c == '-' || c == '.'; }, '_');
                           return name;
                         });

TEST(terminal_e2e, normal_end_gives_the_terminal_back_as_it_was) {
  tmux_pane s("printf 'earlier output\\n'\n" + recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  expect_modes_restored(s);
  // One line of earlier output and 24 empty ones make up the 25 rows. The cursor is back at the
  // start of row 1, where printf's newline had left it.
  EXPECT_EQ(s.screen(), "earlier output\n" + repeated("\n", 24));
  EXPECT_EQ(s.cursor(), (cursor_position{0, 1}));
}

TEST(terminal_e2e, normal_end_without_an_alternate_screen_leaves_no_window_standing) {
  tmux_options options;
  options.term = "vt220";
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "n", "n"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::another_consult_text)));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.read_file("status"), "0\n");
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  // With no other screen to go back to, the window has to be wiped from the normal one. The short
  // way out differs: there the picture stays on vt220 too.
  EXPECT_EQ(s.screen(), repeated("\n", 25));
}

TEST(terminal_e2e, small_terminal_shows_a_notice_until_the_screen_fits_again) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye red (y/n) ?"));
  const std::string consultation = s.screen();
  const cursor_position asking = s.cursor();

  s.resize(60, 20);
  // At 60 columns the first line of the notice ends here: these words take 58 characters, and "
  // rows." would make 64. The awaited text therefore stands unbroken in one row.
  ASSERT_TRUE(s.wait_for_text("This program needs a terminal of at least 80 columns by 25"));
  EXPECT_EQ(s.screen().find("FIXTURE"), std::string::npos);
  EXPECT_EQ(s.format("#{cursor_flag}"), "0");
  s.send_keys({"y"});  // the question cannot be seen: the key is dropped
  s.resize(30, 4);
  // At 30 columns the same notice breaks into lines of 29, 28 and 28 characters, as another word
  // would pass the width each time. The fourth row stays empty.
  ASSERT_TRUE(s.wait_for_screen([](const std::string& screen) {
    return screen == "This program needs a terminal\nof at least 80 columns by 25\n"
                     "rows. Please make it larger.\n\n";
  }));

  s.resize(80, 25);
  // The whole screen must match the one saved before the resizing, so this also proves that the y
  // typed under the notice was neither echoed nor taken as an answer to "red".
  ASSERT_TRUE(s.wait_for_screen([&](const std::string& screen) { return screen == consultation; }));
  EXPECT_TRUE(s.wait_for_cursor(asking));
  EXPECT_EQ(s.format("#{cursor_flag}"), "1");
  s.send_keys({"y"});
  EXPECT_TRUE(s.wait_for_text("PAGED IMPRESSION"));
}

TEST(terminal_e2e, larger_terminal_shows_the_screen_at_its_top_left) {
  tmux_options options;
  options.columns = 100;
  options.rows = 30;
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> rows = s.rows();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[0], frame_top(introduction_title));
  EXPECT_EQ(rows[24], frame_bottom());
  // Rows below the program's 25 are wholly empty, without even the frame's sides, and the cursor's
  // place is the same as on a terminal of the exact size: nothing is centred or stretched.
  for (int r = 25; r < 30; ++r)
    EXPECT_EQ(rows[r], "") << "row " << r;
  EXPECT_EQ(s.cursor(), introduction_cursor);
}

TEST(terminal_e2e, bells_sound_at_the_page_break_and_after_the_advisory) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space", "y", "y"});
  ASSERT_TRUE(s.wait_for_text(std::string(fixture_program::page_break_prompt)));
  // Polled, and with a lower bound only, because the bell may be counted a moment after the text
  // shows. The exact count is checked once the run has ended, when a bell too many would show as
  // well.
  EXPECT_TRUE(s.poll_until([&] { return s.bells() >= 1; }, 5s));
  s.send_keys({"x"});
  ASSERT_TRUE(s.wait_for_text("Second page."));
  s.send_keys({"n"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.bells(), 2u);
}

TEST(terminal_e2e, c_locale_draws_with_line_drawing_and_plain_ascii_only) {
  tmux_options options;
  options.locale = "C";
  tmux_pane s(recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  const std::vector<std::string> introduction = s.rows_as_drawn();
  EXPECT_EQ(introduction[0], frame_top(introduction_title));
  // What ASCII and the line-drawing set lack is replaced by something near it: all three shades
  // become the one shade there is, the double corner a single one, and the accented letter its
  // plain e.
  EXPECT_EQ(introduction[3],
            framed_row("  Shades \u2592\u2592\u2592, a double corner \u250C\u2500\u2510 "
                       "and an accent e."));
  // The short way out writes the picture onto the normal screen in the same way.
  s.send_keys({"q"});
  ASSERT_TRUE(s.wait_for_run_end());
  EXPECT_EQ(s.rows_as_drawn(), introduction);
  EXPECT_EQ(s.cursor(), introduction_cursor);
  const std::string bytes = s.output();
  // The cast matters where char is signed: a byte such as 0xE2 would be negative there and pass
  // the comparison. ASSERT stops at the first such byte instead of reporting each one.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "at byte " << i;
}

}  // namespace
