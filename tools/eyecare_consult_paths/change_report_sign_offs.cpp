// The change report's sign-offs: how it names each conclusion, and the list of the conclusions
// whose sign-off the change voids, each with its reasons.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "change_report_parts.hpp"

namespace eyecare_consult_paths {

// Gathers a title and an opening line for each key. The opening is the first line that still has
// text after tidy, and later lines or advisory pages do not replace it. The apology is filed under
// no_conclusion, so it can be looked up like any conclusion.
conclusion_names::namings conclusion_names::read(const saved_tables& t) {
  namings out;
  for (const saved_text& item : t.texts) {
    const bool advice = item.kind.starts_with("advisory page");
    if (item.kind == "conclusion title" && !item.lines.empty())
      out[item.key].title = item.lines.front();
    if (advice || item.kind == "apology") {
      std::string& opening = out[advice ? item.key : std::string(no_conclusion)].opening;
      for (const std::string& line : item.lines)
        if (opening.empty())
          opening = tidy(line);
    }
  }
  return out;
}

std::string conclusion_names::name(const std::string& key, const namings& first,
                                   const namings& second) {
  // Title and opening are looked up separately, so one name may take its title from `second` and
  // its opening from `first`. An empty part counts as absent.
  const auto part = [&](std::string naming::*field) {
    for (const namings* n : {&first, &second})
      if (const auto found = n->find(key); found != n->end() && !(found->second.*field).empty())
        return found->second.*field;
    return std::string();
  };
  const std::string title = part(&naming::title);
  const std::string opening = part(&naming::opening);
  std::string name = key;
  if (!title.empty())
    name += ' ' + in_quotes(title);
  if (!opening.empty())
    name += std::string(key == no_conclusion ? " (apology" : " (advice") + " opens " +
            in_quotes(opening) + ")";
  return name;
}

std::vector<std::string> voided_sign_offs(comparison& c, const conclusion_names& names,
                                          const saved_tables& tables, const answer_walk& w) {
  std::vector<std::string> voided;
  // Writes a conclusion at most once: its entry is erased afterwards, so a key shared by several
  // rules is skipped the second time, as is one with nothing voided.
  const auto write_voided = [&](const std::string& conclusion, std::string_view note) {
    const auto found = c.voided.find(conclusion);
    if (found == c.voided.end())
      return;
    voided.push_back(names.now(conclusion) + std::string(note));
    for (const std::string& reason : found->second)
      voided.push_back("  " + reason);
    c.voided.erase(found);
  };
  for (const consult::rule& r : w.profile.rules)
    write_voided(std::string(r.conclusion_key), "");
  // Must come after the loop over the present rules: what is still left from the saved rule order
  // is then a conclusion no present rule has, which makes the note true.
  for (const std::string& conclusion : lines_of_item(tables, "rule order"))
    write_voided(conclusion, " (no longer in the tables)");
  write_voided(std::string(no_conclusion), "");
  // Picks up whatever the passes above did not name. It loops over a copy because write_voided
  // erases from c.voided.
  for (const auto& [conclusion, reasons] : std::map(c.voided))
    write_voided(conclusion, "");
  return voided;
}

}  // namespace eyecare_consult_paths
