// One consultation: the rules tried in order, then the advisory or the fallback apology.
#include "consult/engine/conclusion_search.hpp"

#include "consult/engine/questioning.hpp"

namespace consult {

namespace {

void write_block(console& screen, text_block block) {
  for (std::string_view line : block) {
    screen.write_text(line);
    screen.new_line();
  }
}

}  // namespace

void show_credits(session& s, text_block credits) {
  write_block(s.screen, credits);
}

const advisory* find_advisory(std::span<const advisory> advisories, std::string_view key) {
  for (const advisory& a : advisories)
    if (a.conclusion_key == key)
      return &a;
  return nullptr;
}

bool show_advisory(session& s, std::span<const advisory> advisories, std::string_view key) {
  const advisory* a = find_advisory(advisories, key);
  if (a == nullptr)
    return false;
  s.screen.clear_window();
  s.screen.select_window(advisory_window);
  // Window 2 is blank whenever an advisory comes: the loop clears it after each consultation.
  const auto pages = a->pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      s.screen.beep();
      s.screen.write_text(pages[i - 1].break_prompt);
      s.screen.new_line();
      (void)s.screen.read_key();  // any key turns the page
      s.screen.clear_window();
    }
    write_block(s.screen, pages[i].lines);
  }
  return true;
}

std::optional<std::size_t> find_conclusion(session& s, const program_profile& profile) {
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

std::optional<std::size_t> run_consultation(session& s, const program_profile& profile) {
  show_credits(s, profile.credits);
  s.screen.new_line();
  const std::optional<std::size_t> held = find_conclusion(s, profile);
  if (held) {
    s.screen.beep();
  } else {
    write_block(s.screen, profile.fallback_apology);
  }
  forget_findings(s.memory);
  if (s.observer)
    s.observer->consultation_ended(s.memory);
  return held;
}

}  // namespace consult
