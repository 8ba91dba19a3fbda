// Every control key on each program, one at a time, echoed only as its glyph.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "consult/console/cp437.hpp"
#include "consult/console/screen_text.hpp"
#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "tmux_pane.hpp"
#include "typed_keys.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::is_signal_byte;
using consult_faults::on_screen;
using consult_faults::shows_model;
using consult_faults::vocabulary;
using consult_faults::without_run_marker;
using test_support::shell_quote;
using test_support::tmux_pane;

// ---- every control key, one at a time, against the shell's own model of the screen ----

// The code that the terminal device makes of a typed byte: DEL is the Backspace key (8),
// every other control byte, NUL included, is its own code.
std::string codes_of(unsigned char b) {
  if (b == 0x00)
    return std::string(1, '\0');
  if (b == 0x7F)
    return "\b";
  return std::string(1, static_cast<char>(b));
}

class control_keys : public testing::TestWithParam<built_program> {};

TEST_P(control_keys, each_echoes_as_its_glyph_and_never_as_itself) {
  const built_program& p = GetParam();
  const consult::program_profile& profile = *p.profile;
  const std::vector<consult_faults::program_wait> waits = consult_faults::waits_of(profile);
  std::vector<std::string> break_prompts;
  for (const consult::advisory& a : profile.advisories)
    for (const consult::advisory_page& page : a.pages())
      if (!page.break_prompt.empty())
        break_prompts.push_back(consult_faults::as_shown(page.break_prompt));
  const std::string another = waits.back().shown;

  tmux_pane s(test_support::recorded_run(shell_quote(p.path) + " 2>errors"));
  ASSERT_TRUE(s.wait_for_text(waits.front().shown));
  std::string codes(profile.introduction.size(), ' ');
  s.send_bytes(codes);

  // NUL comes first, at the first question of a fresh consultation.
  std::vector<unsigned char> probes{0x00};
  for (unsigned char b = 0x01; b < 0x20; ++b)
    if (!is_signal_byte(b))
      probes.push_back(b);
  probes.push_back(0x7F);

  for (unsigned char b : probes) {
    codes += codes_of(b);
    std::optional<consult::scripted_device::snapshot> model =
        consult_faults::model_after(profile, codes);
    ASSERT_TRUE(model.has_value()) << "byte " << int(b) << " would end the run";
    s.send_bytes(std::string(1, static_cast<char>(b)));
    ASSERT_TRUE(shows_model(s, *model)) << "after byte " << int(b);
    // Past a page break or on to another consultation, so that the next byte meets a question.
    for (;;) {
      const std::string shown = consult::screen_text(model->picture);
      const bool at_break = std::any_of(break_prompts.begin(), break_prompts.end(),
                                        [&](const std::string& t) { return on_screen(shown, t); });
      if (!at_break && !on_screen(shown, another))
        break;
      const char key = at_break ? ' ' : 'y';
      codes += key;
      model = consult_faults::model_after(profile, codes);
      ASSERT_TRUE(model.has_value());
      s.send_bytes(std::string(1, key));
      ASSERT_TRUE(shows_model(s, *model)) << "after '" << key << "'";
    }
  }
  EXPECT_EQ(consult_faults::audit_output(without_run_marker(s.output()), vocabulary(), true),
            std::nullopt);
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, control_keys, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

}  // namespace
