// Replays of single consultations and the walk over every y/n answer sequence.
#include "consult/replay/answer_paths.hpp"

#include <algorithm>
#include <initializer_list>

#include "consult/console/console.hpp"
#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/replay/scripted_device.hpp"

namespace consult {

namespace {

// Supplies the keys of a replay: a read for a question is answered from `keys`, every other read
// (a page break) with a blank, and a question that finds the keys used up ends the input. It
// only watches for questions being put, to tell the two kinds of read apart.
class answer_supply final : public search_observer {
 public:
  explicit answer_supply(std::string_view keys) : keys_(keys) {}

  void question_put(const question_row&) override { question_waiting_ = true; }

  std::optional<std::uint8_t> next_key() {
    if (!question_waiting_)
      return std::uint8_t{' '};
    question_waiting_ = false;
    if (next_ == keys_.size())
      return std::nullopt;
    return static_cast<std::uint8_t>(keys_[next_++]);
  }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  bool question_waiting_ = false;
};

// Notes the questions put and the keys that answered them.
class path_recorder final : public search_observer {
 public:
  explicit path_recorder(consultation_record& record) : record_(record) {}

  void question_put(const question_row& row) override {
    record_.questions.push_back(row.finding_key);
  }
  void question_answered(const question_row&, std::uint8_t key) override {
    record_.keys += static_cast<char>(key);
  }

 private:
  consultation_record& record_;
};

// Hands every event on to each observer in turn, in the order given; an empty slot is passed
// over.
class observer_fan final : public search_observer {
 public:
  explicit observer_fan(std::initializer_list<search_observer*> observers) {
    for (search_observer* o : observers)
      if (o)
        observers_.push_back(o);
  }

  void question_put(const question_row& row) override {
    for (search_observer* o : observers_)
      o->question_put(row);
  }
  void question_answered(const question_row& row, std::uint8_t key) override {
    for (search_observer* o : observers_)
      o->question_answered(row, key);
  }
  void rule_failed(std::size_t index, std::size_t condition_index) override {
    for (search_observer* o : observers_)
      o->rule_failed(index, condition_index);
  }
  void rule_held(std::size_t index) override {
    for (search_observer* o : observers_)
      o->rule_held(index);
  }
  void consultation_ended(const finding_memory& memory) override {
    for (search_observer* o : observers_)
      o->consultation_ended(memory);
  }

 private:
  std::vector<search_observer*> observers_;
};

}  // namespace

consultation_record replay(const program_profile& profile, std::string_view keys,
                           search_observer* watcher) {
  consultation_record record;
  answer_supply supply(keys);
  path_recorder recording(record);
  observer_fan events{&supply, &recording, watcher};
  scripted_device dev;
  dev.keep_snapshots(false);
  dev.on_empty([&] { return supply.next_key(); });
  console display(dev);
  open_windows(profile, display);
  begin_consultation(display);
  finding_memory memory;
  run_state s{display, memory, &events};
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

std::vector<scripted_device::snapshot> screens_at_reads(const program_profile& profile,
                                                        std::string_view keys) {
  scripted_device dev(keys);
  console display(dev);
  try {
    run_program(profile, display);
  } catch (const input_ended&) {
  }
  return dev.reads();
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

bool better_example(const consultation_record& a, const consultation_record& b) {
  const auto yes_count = [](const consultation_record& r) {
    return std::count(r.keys.begin(), r.keys.end(), 'y');
  };
  if (a.keys.size() != b.keys.size())
    return a.keys.size() < b.keys.size();
  if (yes_count(a) != yes_count(b))
    return yes_count(a) < yes_count(b);
  // 'n' sorts before 'y', so plain comparison is the n-before-y order.
  return a.keys < b.keys;
}

std::map<std::string_view, consultation_record> shortest_answer_paths(
    const program_profile& profile) {
  std::map<std::string_view, consultation_record> shortest;
  walk_answer_paths(profile, [&](const consultation_record& r) {
    const auto [at, added] = shortest.try_emplace(r.conclusion, r);
    if (!added && better_example(r, at->second))
      at->second = r;
  });
  return shortest;
}

}  // namespace consult
