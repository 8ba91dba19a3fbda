// pupil_consult as built, on a real terminal: a pane of a private tmux server.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace {

using test_support::framed_row;
using test_support::tmux_pane;

constexpr std::string_view key_hint = "  PRESS THE SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT";
constexpr std::string_view first_question = " Is the pupil anomaly unilateral (y/n) ?";
constexpr std::string_view another_consult =
    "This may not be the final diagnosis. Another consult (y/n) ?";

// The program under a script that writes a line before it starts and one after it ends, then
// waits for Enter with the pane still open, so that the screen can be read as the program left
// it. The program's exit status is the one recorded.
std::string program() {
  return test_support::recorded_run("echo before pupil_consult; " +
                                    test_support::shell_quote(PUPIL_CONSULT_PATH) +
                                    "; s=$?; echo after pupil_consult; read line; (exit $s)");
}

TEST(pupil_e2e, an_advisory_and_an_apology_then_the_windows_close) {
  tmux_pane pane(program());
  ASSERT_TRUE(pane.wait_for_text(key_hint));
  EXPECT_NE(pane.rows()[0].find("\u2500EVALUATION OF PUPIL ANOMALIES\u2500"), std::string::npos)
      << pane.screen();
  EXPECT_EQ(pane.rows()[1],
            framed_row("     Evaluation of a pupil problem starts with determining which is the"));
  // The cursor waits right after "EXIT", on the row of the key hint.
  EXPECT_TRUE(pane.wait_for_cursor({1 + static_cast<int>(key_hint.size()), 21}));

  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text(first_question));
  EXPECT_NE(pane.rows()[0].find("\u2500PUPIL ANOMALIES\u2500"), std::string::npos);
  EXPECT_NE(pane.rows()[8].find("      \u2593\u2593\u2593\u2592\u2592\u2592  This program is "
                                "provided as a guide only \u2592\u2592\u2592\u2593\u2593\u2593"),
            std::string::npos)
      << pane.screen();
  EXPECT_EQ(pane.rows()[14], framed_row(first_question));

  // unilateral, miosis, ptosis, paredrine_test and paredrine1 all y: "HornersIII".
  pane.send_text("yyyyy");
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  EXPECT_NE(pane.rows()[1].find("IMPRESSION AND INFORMATION"), std::string::npos);
  EXPECT_NE(pane.rows()[2].find("     This may be a HORNER'S SYNDROME, III order."),
            std::string::npos)
      << pane.screen();
  EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == 1; }, test_support::default_wait));

  // Another consult starts over with the credits; unilateral n and bilateral n give the
  // apology in the consult window, without a beep.
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text(first_question));
  EXPECT_EQ(pane.screen().find("HORNER'S"), std::string::npos);
  pane.send_text("nn");
  ASSERT_TRUE(pane.wait_for_text("Sorry, Doctor, with the information given, I do not seem to"));
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  EXPECT_EQ(pane.bells(), 1u);

  // Upper-case Y is not y: the windows close and the screen is as it was before.
  pane.send_text("Y");
  ASSERT_TRUE(pane.wait_for_text("after pupil_consult"));
  EXPECT_EQ(pane.screen(), "before pupil_consult\nafter pupil_consult\n" + std::string(23, '\n'));
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  // The terminal modes are given back as they were.
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

TEST(pupil_e2e, a_key_other_than_space_at_the_introduction_ends_at_once) {
  tmux_pane pane(program());
  ASSERT_TRUE(pane.wait_for_text(key_hint));
  pane.send_keys({"Escape"});
  // The short way out: the introduction stays, no consultation began, and what runs next
  // writes on from where the cursor waited, right after "EXIT".
  ASSERT_TRUE(pane.wait_for_text("after pupil_consult"));
  const std::string screen = pane.screen();
  EXPECT_NE(screen.find("Evaluation of a pupil problem starts with determining"), std::string::npos)
      << screen;
  EXPECT_NE(pane.rows()[21].find(std::string(key_hint) + "after pupil_consult"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("unilateral (y/n)"), std::string::npos);
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  // The terminal modes are given back as they were.
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

}  // namespace
