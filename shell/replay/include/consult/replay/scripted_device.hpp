// A device for tests: keys from a queue, a record of bells and of the screen at each read.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "consult/console/device.hpp"

namespace consult {

class scripted_device final : public device {
 public:
  // What the screen showed, and where the cursor stood, when a key was read or a bell rang.
  struct snapshot {
    screen_image picture;
    std::optional<screen_position> cursor;
  };

  scripted_device() = default;
  explicit scripted_device(std::string_view keys) { push_keys(keys); }

  void push_keys(std::string_view keys);
  void push_key(std::uint8_t key) { keys_.push_back(key); }

  // Called when the queue is empty at a read; what it returns is the key. Without it, or when
  // it returns nothing, the read reports that no key will come (as a hangup would).
  void on_empty(std::function<std::optional<std::uint8_t>()> refill) {
    refill_ = std::move(refill);
  }

  // Snapshots are kept unless turned off; a walk over thousands of consultations needs none.
  void keep_snapshots(bool keep) { keep_snapshots_ = keep; }
  // Every presented picture is kept only when asked, for runs that weigh what each key costs.
  void keep_presents(bool keep) { keep_presents_ = keep; }

  void present(const screen_image& s, std::optional<screen_position> cursor) override;
  std::optional<std::uint8_t> read_key() override;
  void beep() override;

  // One snapshot per read, taken as the read began (including a read that found no key).
  const std::vector<snapshot>& reads() const { return reads_; }
  // One snapshot per bell.
  const std::vector<snapshot>& bells() const { return bells_; }
  // With keep_presents: every picture presented, in order, and for each read and each bell how
  // many had been presented by then (the picture it waits on or rings over included).
  const std::vector<snapshot>& presents() const { return presents_; }
  const std::vector<std::size_t>& presents_at_reads() const { return presents_at_reads_; }
  const std::vector<std::size_t>& presents_at_bells() const { return presents_at_bells_; }
  // The last picture presented.
  const snapshot& last() const { return last_; }
  std::size_t keys_left() const { return keys_.size(); }
  // Bells rung so far, counted whether or not snapshots are kept.
  std::size_t bell_count() const { return bell_count_; }

 private:
  std::deque<std::uint8_t> keys_;
  std::function<std::optional<std::uint8_t>()> refill_;
  std::vector<snapshot> reads_;
  std::vector<snapshot> bells_;
  std::vector<snapshot> presents_;
  std::vector<std::size_t> presents_at_reads_;
  std::vector<std::size_t> presents_at_bells_;
  snapshot last_{};
  bool keep_snapshots_ = true;
  bool keep_presents_ = false;
  std::size_t bell_count_ = 0;
};

}  // namespace consult
