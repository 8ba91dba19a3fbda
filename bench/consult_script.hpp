// A whole scripted run of a program: the keys typed, what each key is for, and every picture
// the console presents in answer, worked out in-process on the program's real tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consult/console/screen.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/scripted_device.hpp"

namespace bench {

// What a key does in the run, which decides the row of the traffic table it counts in.
enum class key_role {
  introduction_page,  // turns to the next introduction page
  start,              // leaves the introduction for the first consultation
  question,           // answers a question and brings the next one
  advisory,           // the last answer, or a page turn, of a consultation that ends in advice
  apology,            // the last answer of a consultation that ends in the fallback apology
  another_consult,    // starts the next consultation from the another-consult prompt
  end,                // declines another consult: the program ends
};

// A presented picture, with the cursor shown only while a key is awaited.
using frame = consult::scripted_device::snapshot;

struct scripted_key {
  std::uint8_t key = 0;
  key_role role = key_role::question;
  std::size_t consultation = 0;  // the consultation it belongs to, from 0
  // The frames presented in answer to the key: [first_frame, end_frame). The last of them is
  // the picture at the next read, unless the key ends the program.
  std::size_t first_frame = 0;
  std::size_t end_frame = 0;
};

struct consult_script {
  std::vector<frame> frames;            // every picture presented, in order
  std::size_t first_screen_frames = 0;  // frames up to and including the first read
  std::vector<std::size_t> beeps;       // for each beep, the frames presented before it
  std::vector<scripted_key> keys;
  std::size_t consultations = 0;

  // The picture the terminal must show once `key` has been answered.
  const frame& settled_after(const scripted_key& key) const { return frames[key.end_frame - 1]; }
  const frame& first_screen() const { return frames[first_screen_frames - 1]; }
};

// The run that starts the program, goes through its introduction, runs one consultation for
// each path in turn (turning every advisory page) and declines another consult after the last.
// Throws std::runtime_error if the run does not go as the paths say.
consult_script make_script(const consult::program_profile& profile,
                           std::span<const consult::consultation_record> paths);

// The keys of the run that leaves at the introduction: every page but the last turned, then a
// key that ends the program from the last page.
std::string keys_leaving_at_introduction(const consult::program_profile& profile);

}  // namespace bench
