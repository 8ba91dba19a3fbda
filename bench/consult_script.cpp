// Building the scripted run: the keys from the answer paths, the pictures from the real driver
// on the scripted device, which keeps every frame.
#include "consult_script.hpp"

#include <stdexcept>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"

namespace bench {

namespace {

// Counts the blanks needed to read the advice through: the last answer already brings its first
// page, so three pages take two turns. An apology takes none. Every advisory must have at least
// one page, as the subtraction is unsigned.
std::size_t page_breaks_of(const consult::program_profile& profile,
                           const consult::consultation_record& path) {
  if (!path.rule)
    return 0;
  const consult::advisory* found = consult::find_advisory(profile.advisories, path.conclusion);
  if (found == nullptr)
    throw std::runtime_error("no advisory for conclusion " + std::string(path.conclusion));
  return found->pages().size() - 1;
}

}  // namespace

std::string keys_leaving_at_introduction(const consult::program_profile& profile) {
  // A page turned by any key is turned with a blank; the first page with the space policy is
  // left with Enter, which every such page takes as the end.
  std::string keys;
  // Stops at the first page with the space policy, whatever follows it: two other pages and then
  // such a page give two blanks and Enter. An introduction without one, or with no pages, throws.
  for (const consult::introduction_page& page : profile.introduction) {
    if (page.policy == consult::key_policy::space_continues) {
      keys += '\r';
      return keys;
    }
    keys += ' ';
  }
  throw std::runtime_error("the introduction has no page that can end the program");
}

// Lists the keys with their roles first, then plays them through the real driver, and last gives
// each key the frames that the device recorded between its read and the next.
consult_script make_script(const consult::program_profile& profile,
                           std::span<const consult::consultation_record> paths) {
  if (paths.empty())
    throw std::runtime_error("a run needs at least one consultation");
  consult_script script;
  std::string keys;
  // Keeps `keys` and script.keys the same length and order, which the pairing with the reads by
  // index relies on. The two zeros are the frame range, filled in at the end.
  auto add = [&](char key, key_role role, std::size_t consultation) {
    keys += key;
    script.keys.push_back({static_cast<std::uint8_t>(key), role, consultation, 0, 0});
  };

  for (std::size_t page = 0; page < profile.introduction.size(); ++page)
    add(' ', page + 1 < profile.introduction.size() ? key_role::introduction_page : key_role::start,
        0);
  for (std::size_t c = 0; c < paths.size(); ++c) {
    const consult::consultation_record& path = paths[c];
    if (!path.complete || path.keys.empty())
      throw std::runtime_error("an answer path is incomplete");
    const key_role last = path.rule ? key_role::advisory : key_role::apology;
    for (std::size_t k = 0; k < path.keys.size(); ++k)
      add(path.keys[k], k + 1 < path.keys.size() ? key_role::question : last, c);
    for (std::size_t turn = page_breaks_of(profile, path); turn > 0; --turn)
      add(' ', key_role::advisory, c);
    // The 'y' counts towards the consultation it starts, not the one just finished; the final 'n'
    // belongs to the last one.
    if (c + 1 < paths.size())
      add('y', key_role::another_consult, c + 1);
    else
      add('n', key_role::end, c);
  }
  script.consultations = paths.size();

  consult::scripted_device device(keys);
  device.keep_snapshots(false);
  device.keep_presents(true);
  consult::console display(device);
  consult::program_end end{};
  try {
    end = consult::run_program(profile, display);
  } catch (const consult::input_ended&) {
    throw std::runtime_error("the run wanted more keys than the answer paths give");
  }
  const std::vector<std::size_t>& reads = device.presents_at_reads();
  // All three must hold: the program ended by the declined consult, no key was left over, and
  // there was one read per key. The last keeps reads[i] below within bounds.
  if (end != consult::program_end::after_consultations || device.keys_left() != 0 ||
      reads.size() != script.keys.size())
    throw std::runtime_error("the run did not take the keys as the answer paths say");

  script.frames = device.presents();
  script.beeps = device.presents_at_bells();
  script.first_screen_frames = reads[0];
  for (std::size_t i = 0; i < script.keys.size(); ++i) {
    scripted_key& key = script.keys[i];
    // Each read's entry is the number of frames presented before it, so neighbouring ranges meet
    // without gaps. With reads 1, 2, 4 and five frames, the keys get [1, 2), [2, 4) and [4, 5).
    key.first_frame = reads[i];
    key.end_frame = i + 1 < reads.size() ? reads[i + 1] : script.frames.size();
  }
  return script;
}

}  // namespace bench
