// --explain: one consultation replayed, with the reason each rule tried before its conclusion
// failed.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "answer_walk.hpp"
#include "consult/engine/conclusion_search.hpp"
#include "consult/engine/consult_record.hpp"
#include "explain.hpp"

namespace eyecare_consult_paths {

namespace {

// Watches a replay: each question with the key it got, and why each failed rule failed.
class explainer final : public consult::search_observer {
 public:
  explainer(std::ostream& out, const consult::program_profile& p) : out_(out), profile_(p) {}

  void question_answered(const consult::question_row& row, std::uint8_t key) override {
    // A question put again under the same recorded_key overwrites its earlier key, so a failure
    // told later names the latest answer.
    last_key_[row.recorded_key] = key;
    out_ << "  " << ++count_ << ". " << row.finding_key << ": " << tidy(row.prompt) << "  "
         << key_name(key) << '\n';
  }
  void rule_failed(std::size_t index, std::size_t condition_index) override {
    // Both indexes are used unchecked, so the replay must run on the same profile this explainer
    // was built with.
    const consult::rule& r = profile_.rules[index];
    const consult::condition& c = r.conditions()[condition_index];
    // A condition names a finding, but keys are filed under recorded_key, so the question row
    // links the two. With no such row, or no key filed yet, the reason stays "not answered".
    const consult::question_row* row = consult::find_question(profile_.questions, c.finding_key);
    std::string why = "not answered";
    if (row) {
      const auto found = last_key_.find(row->recorded_key);
      if (found != last_key_.end())
        why = "answered " + key_name(found->second);
    }
    failures_.push_back(rule_name(profile_, index) + ": " +
                        (c.wanted == consult::polarity::present ? "present" : "absent") + " " +
                        in_quotes(c.finding_key) + " failed, " + why);
  }

  const std::vector<std::string>& failures() const { return failures_; }

  static std::string key_name(std::uint8_t key) {
    // Only y and n count as answers. Other keys are marked: x gives 'x' (no answer), while a blank
    // (32) or escape (27) would not show in quotes and gives its code, as in key 27 (no answer).
    if (key == 'y' || key == 'n')
      return std::string(1, static_cast<char>(key));
    if (key > 32 && key < 127)
      return std::string("'") + static_cast<char>(key) + "' (no answer)";
    return "key " + std::to_string(key) + " (no answer)";
  }

 private:
  std::ostream& out_;
  const consult::program_profile& profile_;
  // The map holds views, not copies: the text behind each recorded_key must outlive this object.
  std::map<std::string_view, std::uint8_t> last_key_;
  std::vector<std::string> failures_;
  int count_ = 0;
};

}  // namespace

bool explain(std::ostream& out, std::ostream& errors, const consult::program_profile& profile,
             std::string_view written, std::span<const consult::conclusion_title> titles) {
  // The keys as the consultation record writes them: a key that is no printable character
  // comes as \xhh, a backslash as \\.
  std::string problem;
  const std::optional<std::string> decoded = consult::read_record_keys(written, problem);
  if (!decoded) {
    errors << problem << '\n';
    return false;
  }
  const std::string_view keys = *decoded;
  // The questions are told into a buffer while the replay runs, because whether the keys fit is
  // known only afterwards; a failed call then leaves `out` untouched.
  std::ostringstream told;
  told << "Questions and answers:\n";
  explainer watch(told, profile);
  const consult::consultation_record r = consult::replay(profile, keys, &watch);
  if (!r.complete) {
    const std::size_t put = r.questions.size();
    errors << "the answers end before the consultation does: " << put
           << (put == 1 ? " question was" : " questions were") << " put, the last one unanswered\n";
    return false;
  }
  // Keys past the end are a mistake in the sequence given, not a consultation to explain.
  if (r.keys.size() < keys.size()) {
    // The test above keeps this unsigned subtraction from wrapping: 5 keys given and 3 used leave
    // 2.
    const std::size_t unused = keys.size() - r.keys.size();
    errors << "the answers go on after the consultation ends: " << unused
           << (unused == 1 ? " key was" : " keys were") << " not used\n";
    return false;
  }
  out << told.str();
  out << "Conclusion: " << (r.rule ? "" : "none; ") << conclusion_text(profile, titles, r) << '\n';
  out << (r.rule ? "Why not an earlier rule:\n" : "Why no rule holds:\n");
  // The list is empty when no rule failed before the conclusion, as when the first rule tried
  // holds.
  if (watch.failures().empty())
    out << "  none was tried before it\n";
  for (const std::string& f : watch.failures())
    out << "  " << f << '\n';
  return true;
}

}  // namespace eyecare_consult_paths
