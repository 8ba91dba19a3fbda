// Counting a run's terminal traffic by row, and its rows of the table.
#include "traffic.hpp"

#include "payload.hpp"

namespace bench {

namespace {

constexpr std::array<std::string_view, traffic_rows> step_names{
    "start to introduction screen",       "per introduction page turned",
    "introduction to first question",     "per answered question",
    "per advisory shown (all its pages)", "per fallback apology shown",
    "per another-consult cycle",          "end of the program",
};

// Bytes per answered question: at most this many times the minimal payload, and at most this
// share of a full repaint.
constexpr double question_to_minimal = 1.5;
constexpr double question_to_full = 0.10;

std::string question_target(const std::string& program, double to_minimal, double to_full,
                            std::vector<std::string>& missed) {
  const bool minimal_met = to_minimal <= question_to_minimal;
  const bool full_met = to_full <= question_to_full;
  if (!minimal_met)
    missed.push_back(program + " bytes per question against the minimal payload");
  if (!full_met)
    missed.push_back(program + " bytes per question against a full repaint");
  return "<= 1.5x minimal: " + fixed(to_minimal, 2) + "x, " + verdict(minimal_met) +
         "; <= 10% of repaint: " + fixed(100 * to_full, 1) + "%, " + verdict(full_met);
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

void traffic_count::add_references(traffic& t, std::size_t first_frame,
                                   std::size_t end_frame) const {
  static const consult::screen_image blank{};
  for (std::size_t f = first_frame; f < end_frame; ++f) {
    const consult::screen_image& before = f == 0 ? blank : script_.frames[f - 1].picture;
    t.minimal += static_cast<double>(minimal_payload(before, script_.frames[f].picture));
    t.full += static_cast<double>(full_repaint(script_.frames[f].picture));
  }
}

void traffic_count::introduction(std::size_t bytes) {
  traffic& t = table_[static_cast<std::size_t>(traffic_row::introduction)];
  t.count = 1;
  t.sent = static_cast<double>(bytes);
  add_references(t, 0, script_.first_screen_frames);
}

void traffic_count::key(const scripted_key& key, std::size_t bytes) {
  traffic& t = table_[static_cast<std::size_t>(row_of(key.role))];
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
  t.has_reference = false;
}

void add_traffic_rows(const std::string& program, const traffic_table& table,
                      std::vector<table_row>& rows, std::vector<std::string>& missed) {
  for (std::size_t i = 0; i < traffic_rows; ++i) {
    const traffic& t = table[i];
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
      const double to_minimal = t.minimal > 0 ? t.sent / t.minimal : 0;
      const double to_full = t.full > 0 ? t.sent / t.full : 0;
      row.target = i == static_cast<std::size_t>(traffic_row::question)
                       ? question_target(program, to_minimal, to_full, missed)
                       : std::string("(") + fixed(to_minimal, 2) + "x minimal, " +
                             fixed(100 * to_full, 1) + "% of repaint)";
    }
    rows.push_back(row);
  }
}

}  // namespace bench
