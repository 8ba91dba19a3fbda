// Running a whole program on the scripted device, for tests that read its screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"

namespace test_support {

struct program_run {
  consult::scripted_device dev;  // its snapshots: the screen at every key read and bell
  consult::program_end end{};
  consult::screen_image final_screen;  // the console's screen once the run returned
};

// Runs the whole program on `keys`, which must be enough to end it (the test fails if any are
// left over).
inline std::unique_ptr<program_run> run_program(const consult::program_profile& profile,
                                                std::string_view keys) {
  auto r = std::make_unique<program_run>();
  r->dev.push_keys(keys);
  consult::console screen(r->dev);
  r->end = consult::run_program(profile, screen);
  r->final_screen = screen.view();
  EXPECT_EQ(r->dev.keys_left(), 0u) << "keys left over";
  return r;
}

// The question row of `finding` (the test fails if the program has none).
inline const consult::question_row& question_of(const consult::program_profile& profile,
                                                std::string_view finding) {
  if (const consult::question_row* q = consult::find_question(profile.questions, finding))
    return *q;
  ADD_FAILURE() << "no question row " << finding;
  return profile.questions[0];
}

}  // namespace test_support
