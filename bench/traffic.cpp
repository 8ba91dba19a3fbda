// Counting a run's terminal traffic by row, and its rows of the table.
#include "traffic.hpp"

#include <algorithm>

#include "payload.hpp"

namespace bench {

namespace {

// Sums up what a program sends for each kind of step and turns the sums into table rows.
// introduction(), key() and end() put a step's bytes into its entry of table_, and
// add_references() adds the minimal payload and the full repaint of the frames presented in it;
// add_traffic_rows() then averages them and holds two rows to targets. The entries, these names
// and traffic_row must keep one order, since the same index reaches all three.
constexpr std::array<std::string_view, traffic_rows> step_names{
    "start to introduction screen",       "per introduction page turned",
    "introduction to first question",     "per answered question",
    "per advisory shown (all its pages)", "per fallback apology shown",
    "per another-consult cycle",          "end of the program",
};

// The rows held to a target: at most `to_minimal` times the minimal payload, and at most the
// share `to_full` of a full repaint. An answered question changes a line or two, an advisory a
// whole window and more; either sent as a full repaint would miss both.
struct traffic_target {
  traffic_row row;
  const char* what;  // as the list of missed targets names it
  double to_minimal;
  // A share, not a percentage: 0.10 is printed as 10%.
  double to_full;
};
constexpr std::array<traffic_target, 2> traffic_targets{{
    {traffic_row::question, "bytes per question", 1.5, 0.10},
    {traffic_row::advisory, "bytes per advisory", 1.0, 0.35},
}};

std::string held_target(const std::string& program, const traffic_target& target, double to_minimal,
                        double to_full, std::vector<std::string>& missed) {
  const bool minimal_met = to_minimal <= target.to_minimal;
  const bool full_met = to_full <= target.to_full;
  if (!minimal_met)
    missed.push_back(program + " " + target.what + " against the minimal payload");
  if (!full_met)
    missed.push_back(program + " " + target.what + " against a full repaint");
  return "<= " + fixed(target.to_minimal, 1) + "x minimal: " + fixed(to_minimal, 2) + "x, " +
         verdict(minimal_met) + "; <= " + fixed(100 * target.to_full, 0) +
         "% of repaint: " + fixed(100 * to_full, 1) + "%, " + verdict(full_met);
}

}  // namespace

traffic_row row_of(key_role role) {
  switch (role) {
    case key_role::introduction_page:
      return traffic_row::introduction_page;
    case key_role::start:
      return traffic_row::start;
    case key_role::question:
      return traffic_row::question;
    case key_role::advisory:
      return traffic_row::advisory;
    case key_role::apology:
      return traffic_row::apology;
    case key_role::another_consult:
      return traffic_row::another_consult;
    case key_role::end:
      return traffic_row::end;
  }
  return traffic_row::end;
}

std::string_view step_name(traffic_row row) {
  return step_names[static_cast<std::size_t>(row)];
}

// Frames run up to but not including end_frame, each measured against the one before it: for 5 and
// 7, frame 5 against 4 and frame 6 against 5. Frame 0 has none before it and is measured against a
// default picture.
void traffic_count::add_references(traffic& t, std::size_t first_frame,
                                   std::size_t end_frame) const {
  static const consult::screen_image blank{};
  for (std::size_t f = first_frame; f < end_frame; ++f) {
    const consult::screen_image& before = f == 0 ? blank : script_.frames[f - 1].picture;
    t.minimal += static_cast<double>(minimal_payload(before, script_.frames[f].picture));
    t.full += static_cast<double>(full_repaint(script_.frames[f].picture));
  }
}

// Sets the bytes but adds the references, so it must be called once per run: a second call would
// double the references alone.
void traffic_count::introduction(std::size_t bytes) {
  traffic& t = table_[static_cast<std::size_t>(traffic_row::introduction)];
  t.count = 1;
  t.sent = static_cast<double>(bytes);
  add_references(t, 0, script_.first_screen_frames);
}

void traffic_count::key(const scripted_key& key, std::size_t bytes) {
  traffic& t = table_[static_cast<std::size_t>(row_of(key.role))];
  // The optional starts empty, so even consultation 0 counts its advisory. Three keys paging
  // through one advisory add to the bytes and references three times, but to the count once.
  if (key.role != key_role::advisory || advisory_counted_for_ != key.consultation)
    ++t.count;
  if (key.role == key_role::advisory)
    advisory_counted_for_ = key.consultation;
  t.sent += static_cast<double>(bytes);
  add_references(t, key.first_frame, key.end_frame);
}

void traffic_count::end(std::size_t bytes) {
  traffic& t = table_[static_cast<std::size_t>(traffic_row::end)];
  t.count = 1;
  t.sent = static_cast<double>(bytes);
  // Makes add_traffic_rows() leave dashes for the references and no target.
  t.has_reference = false;
}

void add_traffic_rows(const std::string& program, const traffic_table& table,
                      std::vector<table_row>& rows, std::vector<std::string>& missed) {
  for (std::size_t i = 0; i < traffic_rows; ++i) {
    const traffic& t = table[i];
    // An entry without steps gives no row, which also keeps the averages from dividing by zero.
    if (t.count == 0)
      continue;
    const double n = static_cast<double>(t.count);
    table_row row{program,
                  "bytes: " + std::string(step_names[i]),
                  std::to_string(t.count),
                  fixed(t.sent / n, 1),
                  "-",
                  "-",
                  "-",
                  ""};
    if (t.has_reference) {
      row.minimal = fixed(t.minimal / n, 1);
      row.full = fixed(t.full / n, 1);
      // A ratio of sums, so long steps weigh more than they would in an average of each step's
      // ratio.
      const double to_minimal = t.minimal > 0 ? t.sent / t.minimal : 0;
      const double to_full = t.full > 0 ? t.sent / t.full : 0;
      const auto held = std::find_if(
          traffic_targets.begin(), traffic_targets.end(),
          [&](const traffic_target& target) { return static_cast<std::size_t>(target.row) == i; });
      row.target = held != traffic_targets.end()
                       ? held_target(program, *held, to_minimal, to_full, missed)
                       : std::string("(") + fixed(to_minimal, 2) + "x minimal, " +
                             fixed(100 * to_full, 1) + "% of repaint)";
    }
    rows.push_back(row);
  }
}

}  // namespace bench
