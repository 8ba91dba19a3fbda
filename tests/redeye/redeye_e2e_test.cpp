// redeye_consult as built, on a real terminal: a pane of a private tmux server.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "framed_row.hpp"
#include "tmux_pane.hpp"

namespace {

using test_support::framed_row;
using test_support::tmux_pane;

constexpr std::string_view page_1_prompt = " PRESS THE SPACE BAR TO CONTINUE";
constexpr std::string_view page_2_prompt = " PRESS THE SPACE BAR TO CONTINUE, ANY KEY WILL EXIT.";
constexpr std::string_view first_question =
    " Is the pupil mid-dilated and fixed to light and near ?    (y/n)";
constexpr std::string_view another_consult =
    " This may not be the final diagnosis. Another Consult ?    (y/n)";

// The program under a script that records the terminal modes around it and its exit status.
std::string program() {
  return test_support::recorded_run(test_support::shell_quote(REDEYE_CONSULT_PATH));
}

// Whether the screen shows nothing: the windows are closed and the program wrote nothing else.
bool blank(const std::string& screen) {
  return screen.find_first_not_of('\n') == std::string::npos;
}

TEST(redeye_e2e, both_introduction_pages_a_paged_advisory_and_an_apology) {
  tmux_pane pane(program());

  // Page 1 in the introduction window, with a beep; the cursor waits below the prompt.
  ASSERT_TRUE(pane.wait_for_text(page_1_prompt));
  EXPECT_NE(pane.rows()[0].find("\u2500INTRODUCTION AND WORKUP SUGGESTIONS\u2500"),
            std::string::npos)
      << pane.screen();
  EXPECT_EQ(
      pane.rows()[1],
      framed_row("     This exercise  deals  with  the  evaluation  of the red eye, the common"));
  EXPECT_EQ(pane.rows()[22], framed_row(page_1_prompt));
  EXPECT_TRUE(pane.wait_for_cursor({1, 23}));
  EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == 1; }, test_support::default_wait));

  // Any key turns to page 2, in the cleared window.
  pane.send_text("x");
  ASSERT_TRUE(pane.wait_for_text(page_2_prompt));
  EXPECT_EQ(
      pane.rows()[1],
      framed_row("     If you suspect Herpes simplex,  check  corneal  sensitivity  before any"));
  EXPECT_EQ(pane.screen().find("This exercise"), std::string::npos);
  EXPECT_TRUE(pane.wait_for_cursor({1, 16}));

  // The space bar starts the consultation: credits with the shaded box, then the first question
  // with the cursor in character 66.
  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text(first_question));
  EXPECT_NE(pane.rows()[0].find("\u2500EVALUATION OF THE RED EYE\u2500"), std::string::npos)
      << pane.screen();
  EXPECT_EQ(pane.rows()[8],
            framed_row("    \u2593\u2593\u2593\u2592\u2592\u2592  This  program is provided as a "
                       "guide only \u2592\u2592\u2592\u2593\u2593\u2593"));
  EXPECT_TRUE(pane.rows()[14].starts_with("\u2502" + std::string(first_question))) << pane.screen();
  EXPECT_TRUE(pane.wait_for_cursor({66, 14}));

  // pupil_mid n, pupil_miotic y, inj_circum y, cells y: "Iritis", whose first page ends in a
  // page break with its own prompt and a beep.
  pane.send_text("nyyy");
  ASSERT_TRUE(pane.wait_for_text(" PRESS THE SPACE BAR FOR MORE INFORMATION"));
  EXPECT_NE(pane.screen().find("The impression here is IRITIS."), std::string::npos);
  EXPECT_NE(pane.rows()[1].find("IMPRESSION AND INFORMATION"), std::string::npos);
  EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == 2; }, test_support::default_wait));

  // Any key shows page 2; the advisory's last beep follows it, and the another-consult prompt
  // waits behind its trailing blank.
  pane.send_text("q");
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  EXPECT_NE(pane.screen().find("Treatment involves dilation to reduce synechiae formation"),
            std::string::npos);
  EXPECT_EQ(pane.screen().find("The impression here is IRITIS."), std::string::npos);
  EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == 3; }, test_support::default_wait));
  EXPECT_EQ(pane.cursor().x, 2 + 65);

  // y: another consultation from a blank consult window; three answers n end in the apology,
  // without a beep.
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text(first_question));
  EXPECT_EQ(pane.screen().find("IRITIS"), std::string::npos);
  pane.send_text("nnn");
  ASSERT_TRUE(
      pane.wait_for_text("   Sorry Doctor, with  the  information  given  I do  not seem to"));
  ASSERT_TRUE(pane.wait_for_text(another_consult));
  EXPECT_EQ(pane.cursor().x, 1 + 65);
  EXPECT_EQ(pane.bells(), 3u);

  // Any key but y closes the three windows: the screen is as it was before.
  pane.send_text("n");
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  EXPECT_TRUE(pane.wait_for_screen(blank));
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

TEST(redeye_e2e, a_key_other_than_space_on_page_2_ends_at_once) {
  tmux_pane pane(program());
  ASSERT_TRUE(pane.wait_for_text(page_1_prompt));
  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text(page_2_prompt));
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_EQ(pane.read_file("status"), "0\n");
  // The short way out: page 2 stays on the screen and no consultation began.
  const std::string screen = pane.screen();
  EXPECT_NE(screen.find("If you suspect Herpes simplex"), std::string::npos) << screen;
  EXPECT_NE(screen.find(page_2_prompt), std::string::npos);
  EXPECT_EQ(screen.find("(y/n)"), std::string::npos);
  ASSERT_TRUE(pane.wait_for_file("after"));
  EXPECT_EQ(pane.read_file("before"), pane.read_file("after"));
}

}  // namespace
