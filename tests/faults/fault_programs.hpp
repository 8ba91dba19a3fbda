// The programs under fault: where each is built, its profile, and the waits worked out from it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "consult/engine/program_profile.hpp"
#include "consult/replay/scripted_device.hpp"

namespace consult_faults {

struct program_under_test {
  std::string name;  // short name: "pupil", "vision", "redeye"
  std::string path;  // the executable as built
  const consult::program_profile* profile = nullptr;
};

void PrintTo(const program_under_test& p, std::ostream* out);

// Every program that this build has, in a fixed order.
const std::vector<program_under_test>& programs_under_test();

// The kinds of place at which a program waits for a key.
enum class wait_kind { introduction, question, page_break, another_consult };

// One place at which a program waits, and how a test gets there and away again. Every text is
// as the terminal shows it in UTF-8, without trailing blanks.
struct program_wait {
  std::string name;  // "introduction", "introduction_2", "question", "page_break", ...
  wait_kind kind = wait_kind::introduction;
  std::string keys;        // typed from the start of a run to get there
  std::string shown;       // on the screen while the program waits there
  char go_on = ' ';        // a key that goes on from there without ending the run
  std::string shown_next;  // on the screen once the program has gone on
};

// The waits of a program: each introduction page, the first question, the first page break of
// the nearest paged advisory (when the program has one) and the another-consult prompt after
// the consultation with the fewest answers. Worked out from the profile through the shell's
// own search, so that the tests follow the tables.
std::vector<program_wait> waits_of(const consult::program_profile& profile);

// What the shell on a scripted device shows after the given key codes, at the read that finds
// no more keys: the picture that the program on a terminal shows at the same point. Nothing
// when the codes end the run before they are used up.
std::optional<consult::scripted_device::snapshot> model_after(
    const consult::program_profile& profile, std::string_view codes);

// Code page 437 text as the terminal shows it in UTF-8.
std::string as_shown(std::string_view cp437_text);

// The model's screen as capture-pane gives it: one line per row, trailing blanks removed.
std::vector<std::string> shown_rows(const consult::screen& s);

// Whether `text` appears on any row of a screen (tmux rows, one per line).
bool on_screen(const std::string& screen, std::string_view text);

}  // namespace consult_faults
