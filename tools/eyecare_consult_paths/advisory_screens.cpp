// A conclusion's advisory as the screen shows it, from a whole run of the program on the
// scripted device.
#include <optional>
#include <string>
#include <vector>

#include "consult/console/console.hpp"
#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/engine/window_layout.hpp"
#include "consult/replay/scripted_device.hpp"
#include "review_document.hpp"

namespace eyecare_consult_paths {

namespace {

// Plays a whole run of the program on the scripted device, answering the questions with `keys`,
// and keeps what the screen showed at each key read from the conclusion on: every page of the
// advisory with its page-break prompt, the last one with the another-consult prompt (or, for
// the apology, the consult window with it).
class screen_keeper final : public consult::search_observer {
 public:
  screen_keeper(consult::scripted_device& dev, std::string_view keys) : dev_(dev), keys_(keys) {}

  void question_put(const consult::question_row&) override { question_waiting_ = true; }
  void rule_held(std::size_t) override { from_ = dev_.reads().size(); }
  void consultation_ended(const consult::finding_memory&) override {
    if (!from_)
      from_ = dev_.reads().size();
    ended_ = true;
  }

  // Questions get the keys; the introduction and page breaks a blank; the another-consult
  // prompt an n, which ends the run.
  std::optional<std::uint8_t> next_key() {
    if (question_waiting_) {
      question_waiting_ = false;
      if (next_ == keys_.size())
        return std::nullopt;
      return static_cast<std::uint8_t>(keys_[next_++]);
    }
    return static_cast<std::uint8_t>(ended_ ? 'n' : ' ');
  }

  std::size_t from() const { return from_.value_or(dev_.reads().size()); }

 private:
  consult::scripted_device& dev_;
  std::string_view keys_;
  std::size_t next_ = 0;
  bool question_waiting_ = false;
  bool ended_ = false;
  std::optional<std::size_t> from_;
};

// The code points [from, from + count) of a UTF-8 row.
std::string columns_of(const std::string& row, int from, int count) {
  std::string out;
  int column = -1;
  for (unsigned char c : row) {
    if ((c & 0xC0) != 0x80)
      ++column;
    if (column >= from + count)
      break;
    if (column >= from)
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

std::vector<consult::screen_image> conclusion_screens(const consult::program_profile& p,
                                                      std::string_view keys) {
  consult::scripted_device dev;
  screen_keeper keeper(dev, keys);
  dev.on_empty([&] { return keeper.next_key(); });
  consult::console screen(dev);
  try {
    consult::run_program(p, screen, &keeper);
  } catch (const consult::input_ended&) {
    return {};
  }
  std::vector<consult::screen_image> shown;
  for (std::size_t i = keeper.from(); i < dev.reads().size(); ++i)
    shown.push_back(dev.reads()[i].picture);
  return shown;
}

std::vector<std::string> window_text(const consult::screen_image& s, int window) {
  const consult::window_interior in = consult::interior_of(window);
  std::vector<std::string> lines;
  for (int row = in.top; row < in.top + in.rows; ++row) {
    std::string line = columns_of(consult::row_text(s, row), in.left, in.columns);
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

}  // namespace eyecare_consult_paths
