// What the consultation record keeps of each consultation, and its line: the keys read at the
// questions and what the consultation came to, never anything about the patient.
//
// The engine only gathers and formats; where a line goes (a file, and how it is written safely)
// is for the program around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "consult/engine/program_profile.hpp"
#include "consult/engine/search_observer.hpp"

namespace consult {

// One consultation as it went: the key codes read at its questions, in order (y and n are the
// answers, every other code is no answer), and the rule that held, if one did.
struct consult_trace {
  std::string keys;
  std::optional<std::size_t> rule;  // position (from 0) in the profile's rules
  bool finished = false;            // the advice or the apology was shown to its end
  // For one that was not finished: what ended it ("SIGINT", "terminal gone" ...).
  std::string cut_short_by;
};

// Where the tracer hands each consultation once it is over.
class trace_sink {
 public:
  virtual ~trace_sink() = default;
  virtual void consultation_over(const consult_trace& trace) = 0;
};

// Watches the consultations of a run and hands each to `sink`: a finished one when it ends, and
// the one in progress, if any, when `cut_short` is called. A consultation is in progress from its
// first question until it ends; one cut short before any question was put is not handed on.
class consult_tracer final : public search_observer {
 public:
  explicit consult_tracer(trace_sink& sink) : sink_(sink) {}

  void question_put(const question_row&) override { in_progress_ = true; }
  void question_answered(const question_row&, std::uint8_t key) override {
    trace_.keys += static_cast<char>(key);
  }
  // The tables are checked to give every rule's conclusion an advisory, so a rule that holds
  // ends the search with its advice.
  void rule_held(std::size_t index) override {
    trace_.rule = index;
    in_progress_ = true;
  }
  void consultation_ended(const finding_memory&) override;

  // The run is ending by `why` before the consultation in progress (if any) has ended.
  void cut_short(std::string_view why);

 private:
  void hand_on();

  trace_sink& sink_;
  consult_trace trace_;
  bool in_progress_ = false;
};

// A field of the record as it stands in its line: a backslash doubled, and every control
// character (codes below 32, and 127) as \x and two lower-case hex digits, so that no field holds
// a tab or a line break. Other bytes stay as they are.
std::string escape_record_field(std::string_view text);

// The keys of a consultation as the record writes them, in the form the review tool's --explain
// takes: the printable ASCII characters as themselves, except the backslash (\\), the blank and
// the single quote, which with every other code are written \xhh. So the field can be given to
// --explain as it stands, in single quotes in a shell.
std::string record_keys(std::string_view keys);

// The key codes that `written` stands for, read as `record_keys` writes them: \\ for a backslash,
// \x with two hex digits (either case) for any code, every other byte for itself. Nothing, and
// why in `problem`, when a backslash begins anything else.
std::optional<std::string> read_record_keys(std::string_view written, std::string& problem);

// What a record line says about the program that wrote it.
struct record_source {
  std::string time;          // when the consultation ended, UTC: 2027-01-04T15:37:26Z
  std::string_view version;  // the release
  std::string fingerprint;   // the content fingerprint
  std::string approval;      // "approved ..." or "not approved for clinical use"
};

// The record's line for one consultation of `profile`, ended by a line break: ten fields with a
// tab between them, each escaped by `escape_record_field`:
//   time  program  version  fingerprint  approval  ended  keys  outcome  conclusion  advice
// `ended` is "finished", or "cut short: " and what cut it short; `keys` is `record_keys`;
// `outcome` is "conclusion", "apology" or "none" (cut short before either was reached);
// `conclusion` the conclusion key (empty unless a conclusion); `advice` the first line of the
// advice or apology shown, without its leading and trailing blanks, in UTF-8 (empty for none).
std::string record_line(const record_source& source, const program_profile& profile,
                        const consult_trace& trace);

}  // namespace consult
