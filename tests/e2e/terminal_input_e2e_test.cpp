// The fixture program on a real terminal: what the terminal reports, keys in a keyboard
// protocol's form, keys in pieces or among broken bytes, and 8-bit locales.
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

// ---- what the terminal reports, and keys in a keyboard protocol's form ----

struct reply_case {
  const char* name;
  std::string bytes;
  char stands_for = 0;  // the plain key that the bytes encode, or 0: they are no key at all
};

void PrintTo(const reply_case& c, std::ostream* out) {
  *out << c.name;
}

// One wait of a run, the key that passes it, and how the screen shows that it has passed.
struct wait_step {
  const char* wait;
  const char* key;
  std::function<bool(const std::string&)> passed;
};

std::function<bool(const std::string&)> shows(std::string text) {
  return [text](const std::string& screen) { return screen.find(text) != std::string::npos; };
}

// Two runs side by side: one is sent the plain keys, the other the same keys each after the
// bytes. Where the bytes are no key, every wait shows exactly the same screen and cursor in
// both: nothing echoed, no answer recorded, no wait passed early, none waited in vain. Where
// they encode a key, they take that key's place at a question.
class terminal_input : public testing::TestWithParam<reply_case> {};

TEST_P(terminal_input, is_no_key_at_any_wait_or_the_key_it_encodes) {
  const reply_case c = GetParam();
  tmux_pane plain(recorded_run(program));
  tmux_pane sent(recorded_run(program));
  ASSERT_TRUE(plain.wait_for_text(continue_prompt));
  ASSERT_TRUE(sent.wait_for_text(continue_prompt));
  auto same_as_plain = [&](const char* wait) -> testing::AssertionResult {
    const std::string expected = plain.screen();
    if (testing::AssertionResult same =
            sent.wait_for_screen([&](const std::string& screen) { return screen == expected; });
        !same)
      return same << "after the " << wait << "; expected:\n" << expected;
    return sent.wait_for_cursor(plain.cursor()) << " after the " << wait;
  };

  if (c.stands_for != 0) {
    plain.send_keys({"Space"});
    sent.send_keys({"Space"});
    ASSERT_TRUE(plain.wait_for_text(" Is the eye hot (y/n) ?"));
    ASSERT_TRUE(sent.wait_for_text(" Is the eye hot (y/n) ?"));
    plain.send_text(std::string(1, c.stands_for));
    sent.send_bytes(c.bytes);
    ASSERT_TRUE(plain.wait_for_screen([](const std::string& screen) {
      return screen.find(" Is the eye red (y/n) ?") != std::string::npos ||
             screen.find(" Is the eye sore (y/n) ?") != std::string::npos;
    }));
    EXPECT_TRUE(same_as_plain("question"));
    return;
  }

  const wait_step steps[] = {
      {"introduction", "Space", shows(" Is the eye hot (y/n) ?")},
      {"first question", "y", shows(" Is the eye red (y/n) ?")},
      {"second question", "y", shows(std::string(fixture_program::page_break_prompt))},
      {"page break", "x", shows("Second page.")},
      {"another-consult prompt", "y",
       [](const std::string& screen) {
         return screen.find("Second page.") == std::string::npos &&
                screen.find(" Is the eye hot (y/n) ?") != std::string::npos;
       }},
  };
  for (const wait_step& step : steps) {
    plain.send_keys({step.key});
    sent.send_bytes(c.bytes);
    sent.send_keys({step.key});
    ASSERT_TRUE(plain.wait_for_screen(step.passed)) << step.wait;
    ASSERT_TRUE(same_as_plain(step.wait));
  }
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, terminal_input,
    testing::Values(
        reply_case{"cursor_position_report", "\x1b[12;40R"},
        reply_case{"primary_device_attributes", "\x1b[?62;22c"},
        reply_case{"secondary_device_attributes", "\x1b[>41;380;0c"},
        reply_case{"status_report", "\x1b[0n"}, reply_case{"mode_report", "\x1b[?1007;2$y"},
        reply_case{"window_report", "\x1b[8;25;80t"},
        reply_case{"colour_report_ended_by_bel", "\x1b]11;rgb:0000/0000/0000\x07"},
        reply_case{"colour_report_ended_by_st", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
        reply_case{"terminal_name_report", "\x1bP>|kitty(0.40.0)\x1b\\"},
        reply_case{"application_program_command", "\x1b_Gi=31;OK\x1b\\"},
        reply_case{"eight_bit_status_report_in_utf8", "\xc2\x9b"
                                                      "0n"},
        reply_case{"graphic_rendition_report", "\x1b[0m"},
        reply_case{"terminal_parameters_report", "\x1b[2;1;1;112;112;1;0x"},
        reply_case{"displayed_extent_report", "\x1b[25;80;1;1;1\"y"},
        reply_case{"vt52_identify_reply", "\x1b/Z"},
        // Raw 8-bit controls, which xterm sends in UTF-8 mode too once told to (S8C1T).
        reply_case{"raw_eight_bit_cursor_position_report", "\x9b"
                                                           "15;42R"},
        reply_case{"raw_eight_bit_wheel_report", "\x9b<64;10;15M"},
        reply_case{"raw_eight_bit_title_report", "\x9dl\xe2\x9c\x93 yn\x9c"},
        // Three notches of the wheel, as the program asks the terminal to report them.
        reply_case{"wheel_reports", "\x1b[<64;10;5M\x1b[<64;10;5M\x1b[<64;10;5M"},
        // A click and its release at column 163, where the X10 field is one byte above 0x7F.
        reply_case{"x10_click_far_right", "\x1b[M \xc3&\x1b[M#\xc3&"},
        reply_case{"kitty_letter_a", "\x1b[97u", 'a'},
        reply_case{"kitty_letter_y", "\x1b[121u", 'y'},
        reply_case{"modify_other_keys_letter_y", "\x1b[27;1;121~", 'y'}),
    [](const testing::TestParamInfo<reply_case>& p) { return std::string(p.param.name); });

// ---- keys that arrive in pieces or among broken bytes, and 8-bit locales ----

// The screen once a fresh consultation has been asked "hot" and then "sore": "hot" was given
// no answer, so the first rule failed and the second asks its question.
testing::AssertionResult asks_sore_after_no_answer_to_hot(tmux_pane& s, std::string_view echo) {
  if (testing::AssertionResult asked = s.wait_for_text(" Is the eye sore (y/n) ?"); !asked)
    return asked;
  const std::vector<std::string> rows = s.rows_as_drawn();
  if (rows[first_question_row] != framed_row(" Is the eye hot (y/n) ?" + std::string(echo)))
    return testing::AssertionFailure() << "the echo of \"hot\": " << rows[first_question_row];
  if (rows[first_question_row + 1] != framed_row(" Is the eye sore (y/n) ?"))
    return testing::AssertionFailure()
           << "not asked \"sore\" once: " << rows[first_question_row + 1];
  return s.wait_for_cursor({1 + 24, first_question_row + 1});
}

TEST(terminal_e2e, a_y_behind_invalid_bytes_in_the_same_read_is_taken) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_bytes("\xffy");  // in one read: no answer to "hot", yes to "sore"
  EXPECT_TRUE(s.wait_for_text("PLAIN IMPRESSION"));
}

TEST(terminal_e2e, a_character_split_over_two_reads_is_one_key) {
  tmux_pane s(recorded_run(program));
  ASSERT_TRUE(s.wait_for_text(continue_prompt));
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  const std::size_t before = s.output().size();
  s.send_bytes("\xe4");  // the first byte of a character beyond code page 437
  // The program has read it once it has drawn nothing; then the rest.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(s.output().size(), before);
  s.send_bytes("\xbd\xa0");
  EXPECT_TRUE(asks_sore_after_no_answer_to_hot(s, ""));
}

// A string opened by a C1 control, as a character or as the raw byte, and never ended, holds
// back the key typed behind it only for the escape delay, as one opened by Escape does: the
// lone opener is one key, no answer to "hot", and the y typed a moment later answers "sore".
TEST(terminal_e2e, an_unended_string_holds_a_key_no_longer_than_the_escape_delay) {
  const std::pair<const char*, const char*> openers[] = {
      {"OSC as a character", "\xc2\x9d"},
      {"OSC as the raw byte", "\x9d"},
      {"DCS as a character", "\xc2\x90"},
      {"ESC ]", "\x1b]"},
  };
  for (const auto& [name, opener] : openers) {
    tmux_pane s(recorded_run(program));
    ASSERT_TRUE(s.wait_for_text(continue_prompt));
    s.send_keys({"Space"});
    ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
    s.send_bytes(opener);
    std::this_thread::sleep_for(150ms);
    s.send_bytes("y");
    EXPECT_TRUE(s.wait_for_text("PLAIN IMPRESSION")) << name;
  }
}

struct locale_case {
  const char* name;
  const char* locale;  // LC_ALL and LANG; made with localedef where it is not the C locale
  const char* charmap;
  std::string bytes;      // what the key sends
  std::string_view echo;  // what the screen shows of it
};

void PrintTo(const locale_case& c, std::ostream* out) {
  *out << c.name;
}

class eight_bit_locale : public testing::TestWithParam<locale_case> {};

TEST_P(eight_bit_locale, shows_a_letter_beyond_ascii_and_takes_it_as_no_answer) {
  const locale_case c = GetParam();
  tmux_options options;
  options.locale = c.locale;
  std::string script;
  if (c.charmap != nullptr) {
    // A locale of the 8-bit character set, made for this test alone.
    // The locale's own sources: en_US for en_US.ISO-8859-1, zh_TW for zh_TW.BIG5.
    const std::string locale = c.locale;
    script = "mkdir locales\nlocaledef -i " + locale.substr(0, locale.find('.')) + " -f " +
             std::string(c.charmap) + " locales/" + locale + " 2>/dev/null\n[ -d locales/" +
             c.locale + " ] || echo no locale\nexport LOCPATH=\"$PWD/locales\"\n";
  }
  tmux_pane s(script + recorded_run(program), options);
  ASSERT_TRUE(s.wait_for_screen(
      [](const std::string& screen) {
        return screen.find(continue_prompt) != std::string::npos ||
               screen.find("no locale") != std::string::npos;
      },
      30s));
  if (s.screen().find("no locale") != std::string::npos)
    GTEST_SKIP() << "localedef cannot make " << c.locale;
  s.send_keys({"Space"});
  ASSERT_TRUE(s.wait_for_text(" Is the eye hot (y/n) ?"));
  s.send_bytes(c.bytes);
  EXPECT_TRUE(asks_sore_after_no_answer_to_hot(s, c.echo));
}

INSTANTIATE_TEST_SUITE_P(
    terminal_e2e, eight_bit_locale,
    testing::Values(
        // In Latin-1, ÿ and ñ are code page 437 characters, shown with stand-ins that look like
        // no answer.
        locale_case{"latin1_y_diaeresis", "en_US.ISO-8859-1", "ISO-8859-1", "\xff", "?"},
        locale_case{"latin1_n_tilde", "en_US.ISO-8859-1", "ISO-8859-1", "\xf1", "~"},
        // The C locale takes a character from a UTF-8 terminal as one key.
        locale_case{"c_e_acute", "C", nullptr, "\xc3\xa9", "e"},
        // A locale that names UTF-8 but is not there (a Mac's LC_CTYPE=UTF-8 over ssh) reads
        // and shows the terminal's UTF-8 all the same.
        locale_case{"missing_utf8_locale", "xx_XX.UTF-8", nullptr, "\xc3\xa9", "\u00e9"},
        locale_case{"bare_utf8_name", "UTF-8", nullptr, "\xc3\xa9", "\u00e9"},
        // In Big5, \u5357 is AB 6E: one key, no answer, and its n answers nothing either.
        locale_case{"big5_nan", "zh_TW.BIG5", "BIG5", "\xab\x6e", ""}),
    [](const testing::TestParamInfo<locale_case>& p) { return std::string(p.param.name); });

}  // namespace
