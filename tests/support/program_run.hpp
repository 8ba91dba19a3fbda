// Running a whole program on the scripted device, for tests that read its screens.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/answer_paths.hpp"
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

// The key read, counted from the program's first, at which the consultation answered with
// `answers` puts its question on `finding` (the test fails if it never does).
inline std::size_t read_of_question(const consult::program_profile& profile,
                                    std::string_view answers, std::string_view finding) {
  const consult::consultation_record r = consult::replay(profile, answers);
  const auto at = std::find(r.questions.begin(), r.questions.end(), finding);
  if (at == r.questions.end())
    ADD_FAILURE() << finding << " is not asked after " << answers;
  return profile.introduction.size() + static_cast<std::size_t>(at - r.questions.begin());
}

}  // namespace test_support
