// vision_consult as built, on a real terminal: a pane of a private tmux server.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tmux_pane.hpp"

namespace {

using test_support::tmux_pane;

// Whether the screen shows nothing but, once the pane's script has ended, tmux's own note.
bool blank(const std::string& screen) {
  std::size_t start = 0;
  while (start < screen.size()) {
    const std::size_t end = screen.find('\n', start);
    const std::string_view row = std::string_view(screen).substr(start, end - start);
    if (!row.empty() && !row.starts_with("Pane is dead"))
      return false;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return true;
}

std::string program() {
  return test_support::recorded_run(test_support::shell_quote(VISION_CONSULT_PATH));
}

TEST(vision_e2e, an_advisory_and_an_apology_then_the_windows_close) {
  tmux_pane pane(program());
  ASSERT_TRUE(pane.wait_for_text("PRESS SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT"));
  // Window 3 is on top although it was opened first: its title has no leading blank.
  EXPECT_NE(pane.rows()[0].find("\u2500EVALUATION OF VISION LOSS\u2500"), std::string::npos)
      << pane.screen();
  EXPECT_NE(pane.rows()[1].find("This exercise deals with evaluation of vision loss"),
            std::string::npos);
  EXPECT_TRUE(pane.wait_for_cursor({1, 23}));

  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text("Is the vision loss unilateral (y/n) ?"));
  EXPECT_NE(pane.rows()[0].find("\u2500 EVALUATION OF VISION LOSS\u2500"), std::string::npos)
      << pane.screen();
  EXPECT_TRUE(pane.rows()[14].starts_with("\u2502Is the vision loss unilateral (y/n) ? "))
      << pane.screen();
  EXPECT_EQ(pane.screen().find("This exercise"), std::string::npos);

  // Every answer y: "Optic Neuritis", shown in the advisory window with one beep.
  pane.send_text("yyyyyyy");
  ASSERT_TRUE(pane.wait_for_text("This may not be the final diagnosis. Another consult (y/n) ?"));
  EXPECT_NE(pane.screen().find("The condition may be Optic Neuritis."), std::string::npos);
  EXPECT_NE(pane.rows()[1].find("IMPRESSION AND INFORMATION"), std::string::npos);
  EXPECT_TRUE(pane.poll_until([&] { return pane.bells() == 1; }, test_support::default_wait));

  // Another consult: the credits again and every question anew; n and n give the apology in
  // the consult window, without a beep.
  pane.send_text("y");
  ASSERT_TRUE(pane.wait_for_text("Is the vision loss unilateral (y/n) ?"));
  EXPECT_EQ(pane.screen().find("Optic Neuritis"), std::string::npos);
  pane.send_text("nn");
  ASSERT_TRUE(pane.wait_for_text("Sorry, Doctor, with the information given, I do not seem to"));
  ASSERT_TRUE(pane.wait_for_text("Another consult (y/n) ?"));
  EXPECT_EQ(pane.bells(), 1u);

  // Any key other than y closes the three windows: the screen is as it was before.
  pane.send_text("Y");
  ASSERT_TRUE(pane.wait_for_file("status"));
  EXPECT_TRUE(pane.wait_for_screen(blank));
}

TEST(vision_e2e, a_key_other_than_space_at_the_introduction_ends_at_once) {
  tmux_pane pane(program());
  ASSERT_TRUE(pane.wait_for_text("PRESS SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT"));
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_file("status"));
  // The short way out: the introduction stays and no consultation began.
  const std::string screen = pane.screen();
  EXPECT_NE(screen.find("This exercise deals with evaluation of vision loss"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("PRESS SPACE BAR TO CONTINUE"), std::string::npos);
  EXPECT_EQ(screen.find("unilateral (y/n)"), std::string::npos);
}

}  // namespace
