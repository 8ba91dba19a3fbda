// The programs under fault and their waits, found through the shell's search on each profile.
#include "fault_programs.hpp"

#include <deque>
#include <functional>
#include <stdexcept>

#include "consult/console/console.hpp"
#include "consult/console/cp437.hpp"
#include "consult/console/screen_text.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/program_binaries.hpp"
#include "consult/programs.hpp"
#include "consult/replay/answer_paths.hpp"

namespace consult_faults {

namespace {

using consult::consultation_record;
using consult::program_profile;

// Long enough to tell a text apart, short enough never to wrap in the advisory window.
constexpr std::size_t shown_length = 60;

// Strips spaces only, so a row of nothing but blanks comes back as an empty string.
std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The last screen line of a text (a prompt may hold a line feed), as the terminal shows it.
std::string visible(std::string_view text) {
  // Only what follows the last line feed counts: "Note\nReady? " gives "Ready?", and a text that
  // ends in a line feed gives an empty string.
  const std::size_t feed = text.rfind('\n');
  if (feed != std::string_view::npos)
    text.remove_prefix(feed + 1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  // The cut is made while one byte is still one glyph, so it cannot split a UTF-8 character; the
  // result may hold more than 60 bytes.
  return as_shown(text.substr(0, shown_length));
}

std::string_view prompt_of(const program_profile& profile, std::string_view finding) {
  if (const consult::question_row* row = consult::find_question(profile.questions, finding))
    return row->prompt;
  throw std::logic_error("no question for " + std::string(finding));
}

const consult::advisory& advisory_of(const program_profile& profile, std::string_view key) {
  if (const consult::advisory* a = consult::find_advisory(profile.advisories, key))
    return *a;
  throw std::logic_error("no advisory for " + std::string(key));
}

// A record without a conclusion counts as one page, so that callers can subtract one to get the
// number of page turns.
std::size_t pages_of(const program_profile& profile, const consultation_record& r) {
  return r.conclusion.empty() ? 1 : advisory_of(profile, r.conclusion).pages().size();
}

// The complete consultation with the fewest y/n answers that `wanted` accepts; breadth first,
// so the first one found is a shortest one.
consultation_record shortest(const program_profile& profile,
                             const std::function<bool(const consultation_record&)>& wanted) {
  // Holds the answer prefixes still to be tried, shortest first: "", then "y" and "n", then "yy",
  // "yn", "ny", "nn". Among equally short matches the one with the earlier y wins.
  std::deque<std::string> pending{""};
  while (!pending.empty()) {
    const std::string prefix = std::move(pending.front());
    pending.pop_front();
    consultation_record r = consult::replay(profile, prefix);
    if (r.complete) {
      if (wanted(r))
        return r;
      // A complete consultation that is not wanted is dropped here, since further answers could
      // not extend it.
      continue;
    }
    pending.push_back(prefix + 'y');
    pending.push_back(prefix + 'n');
  }
  throw std::logic_error("no consultation of the wanted kind");
}

std::string first_question(const program_profile& profile) {
  return visible(prompt_of(profile, consult::replay(profile, "").questions.at(0)));
}

// The answer to the first question that the tests type to go on from it: n, unless only y
// leads to a second question; with neither, n, which ends the consultation at once.
char first_answer_that_asks_again(const program_profile& profile) {
  for (const char answer : {'n', 'y'}) {
    const consultation_record r = consult::replay(profile, std::string(1, answer));
    if (!r.complete && r.questions.size() >= 2)
      return answer;
  }
  return 'n';
}

// What the screen shows once the first question is answered with `answer`: the next question,
// or, where the answer ends the consultation, the first line of its advice or of the apology.
std::string shown_after_first_answer(const program_profile& profile, char answer) {
  const consultation_record r = consult::replay(profile, std::string(1, answer));
  if (!r.complete)
    return visible(prompt_of(profile, r.questions.at(1)));
  const consult::text_block text = r.conclusion.empty()
                                       ? profile.fallback_apology
                                       : advisory_of(profile, r.conclusion).pages()[0].lines;
  for (std::string_view line : text)
    if (std::string shown = visible(line); !shown.empty())
      return shown;
  throw std::logic_error("the advice after the first answer shows no text");
}

std::vector<built_program> make_programs() {
  std::vector<built_program> list;
  // The names and the binaries are matched by index, so both tables must keep the same order.
  for (std::size_t i = 0; i < consult_programs::all.size(); ++i)
    list.push_back({std::string(consult_programs::all[i].name),
                    std::string(consult_programs::binaries[i]), consult_programs::all[i].profile});
  return list;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
void PrintTo(const built_program& p, std::ostream* out) {
  *out << p.name;
}

const std::vector<built_program>& built_programs() {
  static const std::vector<built_program> list = make_programs();
  return list;
}

std::vector<program_wait> waits_of(const program_profile& profile) {
  std::vector<program_wait> waits;
  const char first_answer = first_answer_that_asks_again(profile);
  const std::string through_introduction(profile.introduction.size(), ' ');
  for (std::size_t i = 0; i < profile.introduction.size(); ++i) {
    const bool last = i + 1 == profile.introduction.size();
    waits.push_back(
        {i == 0 ? "introduction" : "introduction_" + std::to_string(i + 1), wait_kind::introduction,
         std::string(i, ' '), visible(profile.introduction[i].continue_prompt), ' ',
         last ? first_question(profile) : visible(profile.introduction[i + 1].continue_prompt)});
  }

  waits.push_back({"question", wait_kind::question, through_introduction, first_question(profile),
                   first_answer, shown_after_first_answer(profile, first_answer)});

  bool has_paged_advisory = false;
  for (const consult::advisory& a : profile.advisories)
    has_paged_advisory = has_paged_advisory || a.pages().size() > 1;
  if (has_paged_advisory) {
    const consultation_record paged =
        shortest(profile, [&](const consultation_record& r) { return pages_of(profile, r) > 1; });
    const auto pages = advisory_of(profile, paged.conclusion).pages();
    std::string next;
    for (std::string_view line : pages[1].lines)
      if (next.empty())
        next = visible(line);
    waits.push_back({"page_break", wait_kind::page_break, through_introduction + paged.keys,
                     visible(pages[0].break_prompt), ' ', next});
  }

  const consultation_record any =
      shortest(profile, [](const consultation_record&) { return true; });
  waits.push_back({"another_consult", wait_kind::another_consult,
                   through_introduction + any.keys + std::string(pages_of(profile, any) - 1, ' '),
                   visible(profile.another_consult.text), 'y', first_question(profile)});
  return waits;
}

std::optional<consult::scripted_device::snapshot> model_after(const program_profile& profile,
                                                              std::string_view codes) {
  consult::scripted_device device;
  // All codes are queued before the program starts, so the run goes on until it ends by itself or
  // a read finds the queue empty.
  for (char c : codes)
    device.push_key(static_cast<std::uint8_t>(c));
  consult::console screen(device);
  try {
    consult::run_program(profile, screen);
  } catch (const consult::input_ended&) {
    return device.reads().back();
  }
  // Reached when the program returns by itself, which includes the case where the very last code
  // ends the run.
  return std::nullopt;
}

std::string as_shown(std::string_view cp437_text) {
  std::string out;
  // The cast keeps the index in 0 to 255; where char is signed, byte 0xC4 would otherwise index at
  // -60.
  for (char c : cp437_text)
    consult::append_utf8(out, consult::cp437_glyphs[static_cast<unsigned char>(c)]);
  return out;
}

std::vector<std::string> shown_rows(const consult::screen_image& s) {
  std::vector<std::string> rows;
  // Blank rows stay in the list as empty strings, so an index in the result is the screen row.
  for (int row = 0; row < consult::screen_rows; ++row)
    rows.push_back(without_trailing_blanks(consult::row_text(s, row)));
  return rows;
}

bool on_screen(const std::string& screen, std::string_view text) {
  return screen.find(text) != std::string::npos;
}

}  // namespace consult_faults
