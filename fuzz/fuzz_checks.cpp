// The invariant checks behind the fuzz targets.
#include "fuzz_checks.hpp"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "consult/console/console.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"
#include "consult/replay/test_access.hpp"

namespace consult_fuzz {

namespace {

// Bounds are half-open: an area with top 2 and rows 3 holds rows 2, 3 and 4, and one with no rows
// or columns holds nothing.
bool inside(const consult::test_access::interior_area& a, consult::screen_position p) {
  return p.row >= a.top && p.row < a.top + a.rows && p.column >= a.left &&
         p.column < a.left + a.columns;
}

// Keys from the fuzzer's bytes; at each read the cursor must lie in the active interior.
class checking_device final : public consult::device {
 public:
  explicit checking_device(std::span<const std::uint8_t> keys) : keys_(keys) {}
  // The console takes the device when it is built, so the device can learn of the console only
  // afterwards; until then present checks nothing.
  void watch(const consult::console& c) { console_ = &c; }

  void present(const consult::screen_image&,
               std::optional<consult::screen_position> cursor) override {
    // The interior is asked for afresh each time because the active window changes during a run. A
    // hidden cursor passes, and only the first fault is kept.
    if (cursor && console_ && !inside(consult::test_access::interior(*console_), *cursor) &&
        fault.empty())
      fault = "the cursor left the active window's interior";
  }
  std::optional<std::uint8_t> read_key() override {
    // One read beyond the keys is allowed, the one that finds none left. With 2 keys the third
    // read returns nothing and a fourth is a fault, which catches a program that goes on reading
    // after the input has ended.
    if (++reads > keys_.size() + 1 && fault.empty())
      fault = "more reads than keys";
    if (next_ == keys_.size())
      return std::nullopt;
    return keys_[next_++];
  }
  void beep() override {}

  std::string fault;
  std::size_t reads = 0;

 private:
  // A view only: the caller's bytes must outlive the device.
  std::span<const std::uint8_t> keys_;
  std::size_t next_ = 0;
  const consult::console* console_ = nullptr;
};

class memory_check final : public consult::search_observer {
 public:
  void consultation_ended(const consult::finding_memory& memory) override {
    if (!memory.empty() && fault.empty())
      fault = "answers left in memory after a consultation";
  }
  std::string fault;
};

}  // namespace

std::string check_program_run(const consult::program_profile& profile,
                              std::span<const std::uint8_t> keys) {
  checking_device dev(keys);
  consult::console screen(dev);
  dev.watch(screen);
  memory_check memory;
  try {
    // Only the end of input is caught; any other exception passes through to the caller.
    consult::run_program(profile, screen, &memory);
  } catch (const consult::input_ended&) {
    // The keys ran out: the run ends as on a hangup.
  }
  // A device fault hides a memory fault from the same run; when both are empty, so is the result.
  if (!dev.fault.empty())
    return dev.fault;
  return memory.fault;
}

std::vector<seed> case_seeds(const consult::program_profile& profile,
                             std::span<const consult::answer_case> cases) {
  // The space bar goes on from every introduction page and turns every page of advice.
  const std::string introduction(profile.introduction.size(), ' ');
  std::vector<seed> seeds;
  std::string every = introduction;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const consult::parsed_answers answers =
        consult::parse_answers(cases[i].answers, profile.questions);
    if (!answers.error.empty())
      throw std::invalid_argument("case " + std::to_string(i) + ": " + answers.error);
    // Starts at 1 so that a conclusion without an advisory adds no spaces. An advisory of 3 pages
    // adds 2, since the last page needs no key before the prompt.
    std::size_t pages = 1;
    if (const consult::advisory* a =
            consult::find_advisory(profile.advisories, cases[i].conclusion))
      pages = a->pages().size();
    const std::string consultation = answers.keys + std::string(pages - 1, ' ');
    std::string name = cases[i].conclusion == consult::fallback_apology_case
                           ? std::string("apology")
                           : std::string(cases[i].conclusion);
    // A file name of letters, digits and _ alone, whatever the conclusion key holds.
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    // The index keeps names distinct even when two cases share a conclusion or differ only in
    // characters replaced by _.
    seeds.push_back({std::to_string(i) + "_" + name, introduction + consultation + 'n'});
    // For two cases the run is introduction, first case, y, second case, n: the introduction is
    // typed once, and only the last answer ends the program.
    every += consultation + (i + 1 < cases.size() ? 'y' : 'n');
  }
  seeds.push_back({"every_conclusion_in_one_run", every});
  return seeds;
}

std::string check_console_ops(std::span<const std::uint8_t> ops) {
  // Every read finds a key, and nothing is kept of what is shown.
  consult::scripted_device dev;
  dev.keep_snapshots(false);
  dev.on_empty([] { return std::optional<std::uint8_t>{'x'}; });
  consult::console c(dev);
  std::size_t at = 0;
  // Past the end every operand reads as 0, so an operation cut short still runs with valid values.
  auto next = [&]() -> std::uint8_t { return at < ops.size() ? ops[at++] : 0; };

  while (at < ops.size()) {
    const std::uint8_t op = next();
    // A copy, since the operation below changes the console's own picture.
    const consult::screen_image before = c.view();
    const consult::test_access::interior_area interior = consult::test_access::interior(c);
    bool writes = false;
    switch (op % 8) {
      case 0: {
        // Each operand is read in its own statement, which fixes the order in which bytes are
        // used. Height comes out as 3 to 25 and width as 3 to 80, so the moduli for row and column
        // stay positive only while the screen is at least 25 by 80.
        const int number = 1 + next() % 4;
        const int height = 3 + next() % 23;
        const int width = 3 + next() % 78;
        const int row = next() % (consult::screen_rows - height + 1);
        const int column = next() % (consult::screen_columns - width + 1);
        const std::uint8_t frame = next() % 3 == 0 ? 0 : 7;
        static const char* const titles[] = {"", "T", "A LONGER TITLE",
                                             "A TITLE THAT IS FAR TOO LONG"};
        const consult::window_setup setup{number, 7,      frame,  titles[next() % 4],
                                          row,    column, height, width};
        c.open_window(setup);
        break;
      }
      case 1:
        // Covers 0, which the open operation never uses, and numbers not opened yet.
        c.select_window(next() % 5);
        break;
      case 2:
        c.clear_window();
        writes = true;
        break;
      case 3:
        c.close_window();
        break;
      case 4:
        c.write_char(next());
        writes = true;
        break;
      case 5: {
        std::string text;
        for (int n = next() % 100; n > 0; --n)
          text += static_cast<char>(next());
        c.write_text(text);
        writes = true;
        break;
      }
      case 6:
        c.new_line();
        writes = true;
        break;
      case 7:
        (void)c.read_key();
        // Reading a key is held to the same rule as writing: cells outside the interior must stay
        // as they were.
        writes = true;
        break;
    }
    // Uses the interior as it is now, because opening, selecting or closing may have changed the
    // active window.
    if (!inside(consult::test_access::interior(c), c.cursor()))
      return "the cursor left the active window's interior";
    if (!writes)
      continue;
    // Compares against the interior taken before the operation, the area the write was entitled to
    // change.
    for (int r = 0; r < consult::screen_rows; ++r)
      for (int col = 0; col < consult::screen_columns; ++col)
        if (!inside(interior, {r, col}) && !(c.view().at(r, col) == before.at(r, col)))
          return "a write changed a cell outside the active window's interior";
  }
  return {};
}

}  // namespace consult_fuzz
