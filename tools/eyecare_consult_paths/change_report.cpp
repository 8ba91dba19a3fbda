// --compare: the change report between the saved sequences and tables and the tables as built.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "change_report.hpp"
#include "change_report_parts.hpp"
#include "path_report.hpp"
#include "paths_file.hpp"
#include "saved_file.hpp"

namespace eyecare_consult_paths {

namespace {

void write_list(std::ostream& out, std::string_view title, const std::vector<std::string>& items) {
  out << title << ": " << (items.empty() ? "none" : std::to_string(items.size())) << '\n';
  for (const std::string& item : items)
    out << "  " << item << '\n';
}

// A list whose entries run over several lines, each entry's first line not indented: counted by
// its entries.
void write_entries(std::ostream& out, std::string_view title,
                   const std::vector<std::string>& lines) {
  const auto entries = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return !l.starts_with(' '); });
  out << title << ": " << (entries == 0 ? "none" : std::to_string(entries)) << '\n';
  for (const std::string& line : lines)
    out << "  " << line << '\n';
}

}  // namespace

bool compare_paths(std::ostream& out, const saved_tables& tables,
                   const std::vector<saved_path>& before, const answer_walk& w) {
  const saved_tables now = tables_of(w);
  const conclusion_names names(tables, now);
  comparison c;
  compare_texts(c, tables, now, before, w);
  compare_into(c, before, w, names);
  const bool print_changed = tables.fingerprint != now.fingerprint;
  out << "Fingerprint: " << tables.fingerprint
      << (print_changed ? std::string(arrow) + now.fingerprint : ", unchanged") << '\n';
  write_entries(out, "Wording changed", c.wording);
  write_entries(out, "Settings changed", c.settings);
  write_entries(out, "Rules changed", c.rules);
  write_entries(out, "Advice moved, from the answer sequences before to the conclusions now",
                c.moves);
  write_list(out, "Questions put in another order", c.order);
  // The conclusions in the order of the rules, those no longer there after them, the answers
  // without one last; each named, then each reason on a line of its own.
  std::vector<std::string> voided;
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
  for (const std::string& conclusion : lines_of_item(tables, "rule order"))
    write_voided(conclusion, " (no longer in the tables)");
  write_voided(std::string(no_conclusion), "");
  for (const auto& [conclusion, reasons] : std::map(c.voided))
    write_voided(conclusion, "");
  write_entries(out, "Sign-off voided", voided);
  write_list(out, "Answer sequences removed", c.removed);
  write_list(out, "Answer sequences added", c.added);
  bool counts_changed = false;
  out << "Answer sequences per conclusion (sequences of answers, not patients), before -> "
         "after:\n";
  for (const auto& [conclusion, count] : c.counts) {
    const bool changed = count.first != count.second;
    counts_changed |= changed;
    out << "  " << conclusion << ": " << count.first << arrow << count.second
        << (changed ? "  (changed)" : "") << '\n';
  }
  return print_changed || counts_changed || !voided.empty() || !c.wording.empty() ||
         !c.settings.empty() || !c.rules.empty() || !c.moves.empty() || !c.order.empty() ||
         !c.removed.empty() || !c.added.empty();
}

std::string tables_file_beside(const std::string& paths_file) {
  const std::size_t slash = paths_file.rfind('/');
  const std::size_t at = paths_file.rfind("paths");
  if (at == std::string::npos || (slash != std::string::npos && at < slash))
    return {};
  return paths_file.substr(0, at) + "tables" + paths_file.substr(at + 5);
}

int compare_files(std::ostream& out, std::ostream& errors, const std::string& paths_file,
                  const answer_walk& w) {
  const std::string name(w.profile.program_name);
  const auto trouble = [&](const std::string& file, const std::string& why) {
    errors << "eyecare_consult_paths: " << escaped(file) << ": " << why << '\n';
    return 2;
  };
  const auto unreadable = [&](const std::string& file, std::string_view what) {
    errors << "eyecare_consult_paths: cannot read '" << escaped(file) << "'" << what << ": "
           << std::strerror(errno) << '\n';
    return 2;
  };
  std::string why;
  bool system_error = false;
  const auto paths_text = read_saved(paths_file, "--paths", why, system_error);
  if (!paths_text)
    return system_error ? unreadable(paths_file, "") : trouble(paths_file, why);
  std::istringstream paths_in(*paths_text);
  std::string first;
  if (!std::getline(paths_in, first))
    return trouble(paths_file, "is empty, not a file written by --paths");
  const std::string header = "# " + name + ": ";
  if (!first.starts_with(header)) {
    const std::size_t colon = first.find(": ");
    return trouble(paths_file, first.starts_with("# ") && colon != std::string::npos
                                   ? "is the answer-path file of " +
                                         excerpt(first.substr(2, colon - 2)) + ", not of " + name
                                   : "is not a file written by --paths for " + name);
  }
  paths_in.seekg(0);  // read again from the top, so that lines are numbered as in the file
  std::string error;
  const auto saved = read_paths(paths_in, error);
  if (!saved)
    return trouble(paths_file, error);
  if (saved->empty())
    return trouble(paths_file, "holds no answer sequence");
  const std::string tables_file = tables_file_beside(paths_file);
  if (tables_file.empty())
    return trouble(paths_file,
                   "its name holds no \"paths\", so the tables saved beside it cannot be found");
  const auto tables_text = read_saved(tables_file, "--tables", why, system_error);
  if (!tables_text)
    return system_error ? unreadable(tables_file, ", the tables saved beside the answer sequences")
                        : trouble(tables_file, why);
  std::istringstream tables_in(*tables_text);
  const auto tables = read_tables(tables_in, error);
  if (!tables)
    return trouble(tables_file, error);
  if (tables->program != name)
    return trouble(tables_file,
                   "holds the tables of " + excerpt(tables->program) + ", not of " + name);
  return compare_paths(out, *tables, *saved, w) ? 1 : 0;
}

}  // namespace eyecare_consult_paths
