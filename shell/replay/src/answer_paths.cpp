// Replays of single consultations and the walk over every y/n answer sequence.
#include "consult/replay/answer_paths.hpp"

#include "consult/console/console.hpp"
#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"

namespace consult {

namespace {

// Notes the questions put and the rule that held, and feeds the questions their keys: the
// device answers a read for a question from `keys` and every other read (a page break) with a
// blank, and reports the end of input when a question finds the keys used up.
class recorder final : public search_observer {
 public:
  recorder(consultation_record& record, std::string_view keys, search_observer* also)
      : record_(record), keys_(keys), also_(also) {}

  void question_put(const question_row& row) override {
    record_.questions.push_back(row.finding_key);
    question_waiting_ = true;
    if (also_)
      also_->question_put(row);
  }
  void question_answered(const question_row& row, std::uint8_t key) override {
    record_.keys += static_cast<char>(key);
    if (also_)
      also_->question_answered(row, key);
  }
  void rule_failed(std::size_t index, std::size_t condition_index) override {
    if (also_)
      also_->rule_failed(index, condition_index);
  }
  void rule_held(std::size_t index) override {
    if (also_)
      also_->rule_held(index);
  }

  std::optional<std::uint8_t> next_key() {
    if (!question_waiting_)
      return std::uint8_t{' '};
    question_waiting_ = false;
    if (next_ == keys_.size())
      return std::nullopt;
    return static_cast<std::uint8_t>(keys_[next_++]);
  }

 private:
  consultation_record& record_;
  std::string_view keys_;
  search_observer* also_;
  std::size_t next_ = 0;
  bool question_waiting_ = false;
};

}  // namespace

consultation_record replay(const program_profile& profile, std::string_view keys,
                           search_observer* also) {
  consultation_record record;
  recorder watch(record, keys, also);
  scripted_device dev;
  dev.keep_snapshots(false);
  dev.on_empty([&] { return watch.next_key(); });
  console screen(dev);
  open_windows(profile, screen);
  screen.select_window(consult_window);
  screen.clear_window();
  finding_memory memory;
  session s{screen, memory, &watch};
  try {
    record.rule = run_consultation(s, profile);
    record.complete = true;
    if (record.rule)
      record.conclusion = profile.rules[*record.rule].conclusion_key;
  } catch (const input_ended&) {
    record.complete = false;
  }
  return record;
}

std::size_t walk_answer_paths(const program_profile& profile,
                              const std::function<void(const consultation_record&)>& visit) {
  // Depth first over answer prefixes: a prefix that runs out at a question branches into y and
  // n; one that completes is a path. Every complete path is found exactly once because two
  // prefixes that differ in some answer differ in the consultation from that question on.
  std::size_t count = 0;
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    std::string prefix = std::move(pending.back());
    pending.pop_back();
    consultation_record record = replay(profile, prefix);
    if (record.complete) {
      ++count;
      visit(record);
      continue;
    }
    pending.push_back(prefix + 'n');
    pending.push_back(prefix + 'y');
  }
  return count;
}

std::vector<consultation_record> all_answer_paths(const program_profile& profile) {
  std::vector<consultation_record> paths;
  walk_answer_paths(profile, [&](const consultation_record& r) { paths.push_back(r); });
  return paths;
}

}  // namespace consult
