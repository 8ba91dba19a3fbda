// Terminal traffic: the bytes a program sends for each kind of step of its run, beside the two
// references worked out from the pictures it presented.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consult_script.hpp"
#include "report_table.hpp"

namespace bench {

// The rows of traffic, in the order the table shows them.
enum class traffic_row {
  introduction,
  introduction_page,
  start,
  question,
  advisory,
  apology,
  another_consult,
  end,
};
inline constexpr std::size_t traffic_rows = 8;

// The row a key's update counts in.
traffic_row row_of(key_role role);

// What the step of a row is, as the table names it ("per answered question").
std::string_view step_name(traffic_row row);

struct traffic {
  std::size_t count = 0;                   // items averaged over
  double sent = 0, minimal = 0, full = 0;  // sums
  bool has_reference = true;
};
using traffic_table = std::array<traffic, traffic_rows>;

// Counts a scripted run's traffic as it goes, each update with the references of the frames
// presented for it.
class traffic_count {
 public:
  explicit traffic_count(const consult_script& script) : script_(script) {}

  void introduction(std::size_t bytes);
  // The update of `key`, which is not the last key. An advisory counts once for all the keys
  // that show its pages.
  void key(const scripted_key& key, std::size_t bytes);
  // The output of the last key, which ends the program: it has no picture to compare with.
  void end(std::size_t bytes);

  const traffic_table& table() const { return table_; }

 private:
  void add_references(traffic& t, std::size_t first_frame, std::size_t end_frame) const;

  const consult_script& script_;
  traffic_table table_{};
  std::optional<std::size_t> advisory_counted_for_;
};

// The traffic rows of one program, with the targets on answered questions and on advisories;
// every target missed is added to `missed`.
void add_traffic_rows(const std::string& program, const traffic_table& t,
                      std::vector<table_row>& rows, std::vector<std::string>& missed);

}  // namespace bench
