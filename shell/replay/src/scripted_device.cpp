// The scripted device: keys from a queue, bells and screens recorded for tests.
#include "consult/replay/scripted_device.hpp"

namespace consult {

void scripted_device::push_keys(std::string_view keys) {
  for (char k : keys)
    keys_.push_back(static_cast<std::uint8_t>(k));
}

void scripted_device::present(const screen_image& s, std::optional<screen_position> cursor) {
  // Updated whatever the flags say, because reads, bells and last() all take their picture from
  // here.
  last_.picture = s;
  last_.cursor = cursor;
  if (keep_presents_)
    presents_.push_back(last_);
}

std::optional<std::uint8_t> scripted_device::read_key() {
  // Recorded before a key is sought, so a read that finds none still leaves its entry.
  if (keep_snapshots_)
    reads_.push_back(last_);
  if (keep_presents_)
    presents_at_reads_.push_back(presents_.size());
  if (!keys_.empty()) {
    const std::uint8_t key = keys_.front();
    keys_.pop_front();
    return key;
  }
  // Queued keys go first; replay queues none, so there every key comes from the refill.
  if (refill_)
    return refill_();
  return std::nullopt;
}

void scripted_device::beep() {
  ++bell_count_;
  if (keep_presents_)
    presents_at_bells_.push_back(presents_.size());
  if (keep_snapshots_)
    bells_.push_back(last_);
}

}  // namespace consult
