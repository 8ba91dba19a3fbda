// One key press, one decision: every program at every wait that a key decides, each press of a
// special key or report of the terminal taken as at most one key.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "program_at_wait.hpp"
#include "tmux_pane.hpp"

namespace {

using consult_faults::at_wait;
using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::case_name;
using consult_faults::command;
using consult_faults::picture;
using consult_faults::program_wait;
using consult_faults::reach;
using consult_faults::shows_model;
using consult_faults::wait_kind;
using consult_faults::waits_of;
using test_support::recorded_run;
using test_support::tmux_pane;

// ---- one key press, one decision ----

// What one press of a key, or one report of the terminal, sends.
struct press {
  const char* name;
  const char* key_name;  // a key by its tmux name, or else
  std::string bytes;     // the bytes the terminal sends
  bool is_key;           // one key press, code 0; else a report, no key at all
};

const std::vector<press>& presses() {
  static const std::vector<press> list{
      {"down", "Down", "", true},
      {"page_down", "NPage", "", true},
      {"f1", "F1", "", true},
      {"alt_y", "M-y", "", true},
      {"cjk", nullptr, "\xe4\xbd\xa0", true},  // not in code page 437
      {"emoji", nullptr, "\xf0\x9f\x98\x80", true},
      {"invalid_byte", nullptr, "\xff", true},
      {"x10_click_column_78", nullptr, "\x1b[M n*", false},  // its column byte is an n
      {"x10_click_column_89", nullptr, "\x1b[M y*", false},  // and here a y
      {"sgr_click", nullptr, "\x1b[<0;10;10M\x1b[<0;10;10m", false},
      {"paste_start", nullptr, "\x1b[200~", false},
      {"paste_end", nullptr, "\x1b[201~", false},
      {"focus_in", nullptr, "\x1b[I", false},
      {"focus_out", nullptr, "\x1b[O", false},
  };
  return list;
}

using press_case = at_wait<press>;

// Every wait at which a key other than y, n or space decides something: questions, page breaks,
// the another-consult prompt and an introduction page that any key turns.
std::vector<press_case> press_cases() {
  std::vector<press_case> cases;
  for (const built_program& p : built_programs()) {
    const std::vector<program_wait> waits = waits_of(*p.profile);
    for (std::size_t i = 0; i < waits.size(); ++i) {
      const program_wait& w = waits[i];
      if (w.kind == wait_kind::introduction &&
          p.profile->introduction[i].policy != consult::key_policy::any_key_continues)
        continue;
      for (const press& k : presses())
        cases.push_back({&p, w, k});
    }
  }
  return cases;
}

// The pane shows what the model shows after `codes`, or the run has ended normally where the
// model's run ends.
testing::AssertionResult as_modelled(tmux_pane& s, const built_program& p,
                                     const std::string& codes) {
  const auto model = consult_faults::model_after(*p.profile, codes);
  if (model)
    return shows_model(s, *model);
  if (testing::AssertionResult ended = s.wait_for_run_end(); !ended)
    return ended;
  const std::string status = s.read_file("status").value_or("");
  if (status != "0\n")
    return testing::AssertionFailure() << "the run ended with status " << status;
  return testing::AssertionSuccess();
}

class one_press : public testing::TestWithParam<press_case> {};

TEST_P(one_press, passes_at_most_one_wait_and_records_nothing) {
  const press_case& c = GetParam();
  const built_program& p = *c.program;
  tmux_pane s(recorded_run(command(p)));
  picture at;
  ASSERT_TRUE(reach(s, p, c.wait, at));
  if (c.what.key_name != nullptr)
    s.send_keys({c.what.key_name});
  else
    s.send_bytes(c.what.bytes);
  // A key press is one no-answer, a report nothing at all.
  const std::string codes = c.wait.keys + (c.what.is_key ? std::string(1, '\0') : "");
  ASSERT_TRUE(as_modelled(s, p, codes));
  // Had any more of the press been taken as a key, the key that goes on would meet another
  // wait than the model's.
  if (consult_faults::model_after(*p.profile, codes)) {
    s.send_text(std::string(1, c.wait.go_on));
    EXPECT_TRUE(as_modelled(s, p, codes + c.wait.go_on));
  }
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(faults, one_press, testing::ValuesIn(press_cases()), case_name<press>);

}  // namespace
