// One consultation: the rules tried in order, then the advisory or the fallback apology.
#include "consult/engine/conclusion_search.hpp"

#include "consult/engine/questioning.hpp"
#include "text_block_writing.hpp"

namespace consult {

bool show_advisory(run_state& s, std::span<const advisory> advisories, std::string_view key) {
  const advisory* a = find_advisory(advisories, key);
  if (a == nullptr)
    return false;
  s.display.clear_window();
  s.display.select_window(advisory_window);
  // Window 2 is blank whenever an advisory comes: the loop clears it after each consultation.
  const auto pages = a->pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      s.display.beep();
      s.display.write_text(pages[i - 1].break_prompt);
      s.display.new_line();
      (void)s.display.read_key();  // any key turns the page
      s.display.clear_window();
    }
    write_block(s.display, pages[i].lines);
  }
  return true;
}

namespace {

// Tries the rules in order; the first whose conditions all pass shows its advisory and ends
// the search. Returns that rule's position, or nothing when no rule holds. A rule whose
// conclusion has no advisory does not end the search (the table check rules this out).
std::optional<std::size_t> find_conclusion(run_state& s, const program_profile& profile) {
  for (std::size_t i = 0; i < profile.rules.size(); ++i) {
    const rule& r = profile.rules[i];
    const auto conditions = r.conditions();
    std::size_t failed = conditions.size();
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      const bool holds = check_finding(s, conditions[c].finding_key, profile.questions);
      if (holds != (conditions[c].wanted == polarity::present)) {
        failed = c;
        break;
      }
    }
    if (failed < conditions.size()) {
      if (s.observer)
        s.observer->rule_failed(i, failed);
      continue;
    }
    if (s.observer)
      s.observer->rule_held(i);
    if (show_advisory(s, profile.advisories, r.conclusion_key))
      return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> run_consultation(run_state& s, const program_profile& profile) {
  write_block(s.display, profile.credits);
  s.display.new_line();
  const std::optional<std::size_t> held = find_conclusion(s, profile);
  if (held) {
    s.display.beep();
  } else {
    write_block(s.display, profile.fallback_apology);
  }
  forget_findings(s.memory);
  if (s.observer)
    s.observer->consultation_ended(s.memory);
  return held;
}

}  // namespace consult
