// --compare: the saved answer-path file and the tables beside it read and checked, and the change
// report between them and the tables as built written in the order a reviewer reads it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "change_report.hpp"
#include "change_report_parts.hpp"
#include "paths_file.hpp"
#include "saved_file.hpp"
#include "saved_tables.hpp"

namespace eyecare_consult_paths {

namespace {

// Prints the number of items after the title, or "none" for an empty list, so every section of the
// report appears even when nothing in it changed.
void write_list(std::ostream& out, std::string_view title, const std::vector<std::string>& items) {
  out << title << ": " << (items.empty() ? "none" : std::to_string(items.size())) << '\n';
  for (const std::string& item : items)
    out << "  " << item << '\n';
}

// A list whose entries run over several lines, each entry's first line not indented: counted by
// its entries.
void write_entries(std::ostream& out, std::string_view title,
                   const std::vector<std::string>& lines) {
  // Only lines that do not start with a blank count as entries, so whoever fills these lists must
  // indent every continuation line. A move told as "from A ...", "    alpha yes" and "  now to B
  // ..." is three lines but counts as 1.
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
  // Takes both sets of tables, so that a conclusion found in only one of them can still be named.
  const conclusion_names names(tables, now);
  comparison c;
  // Both comparisons add to the same sign-off reasons, and these are listed in the order found:
  // reasons from texts, settings and rules come before those from the answer sequences.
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
  // Must follow both comparisons, since it empties c.voided as it builds the list. The result
  // below therefore tests this local list and not c.voided.
  const std::vector<std::string> voided = voided_sign_offs(c, names, tables, w);
  write_entries(out, "Sign-off voided", voided);
  write_list(out, "Answer sequences removed", c.removed);
  write_list(out, "Answer sequences added", c.added);
  bool counts_changed = false;
  out << "Answer sequences per conclusion (sequences of answers, not patients), before -> "
         "after:\n";
  // A conclusion reached on one side only has 0 on the other: 3 sequences before and none now
  // shows 3 and 0, marked as changed.
  for (const auto& [conclusion, count] : c.counts) {
    const bool changed = count.first != count.second;
    counts_changed |= changed;
    out << "  " << conclusion << ": " << count.first << arrow << count.second
        << (changed ? "  (changed)" : "") << '\n';
  }
  // A different fingerprint is enough to report a change, even when every list is empty.
  return print_changed || counts_changed || !voided.empty() || !c.wording.empty() ||
         !c.settings.empty() || !c.rules.empty() || !c.moves.empty() || !c.order.empty() ||
         !c.removed.empty() || !c.added.empty();
}

std::string tables_file_beside(const std::string& paths_file) {
  // Only a "paths" in the file name itself counts, not one in a directory: "out/demo_paths.txt"
  // gives "out/demo_tables.txt", while "paths/demo.txt" gives an empty name.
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
  // Takes its reason from errno, so it is used only where read_saved sets system_error; other
  // refusals carry their reason in `why`.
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
  // The ": " belongs to the match, so that the file of a program "abc" is not taken for one of
  // "ab".
  const std::string header = "# " + name + ": ";
  // Checked before the sequences are parsed, so that another program's file is reported by that
  // program's name. In "# other: ..." the colon is at 7, and the 5 characters from 2 on give
  // "other".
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
  // Without this, a file with no sequences would have every present sequence reported as added.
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
  // The tables file is found by its name alone, so its program is checked separately from that of
  // the paths file.
  if (tables->program != name)
    return trouble(tables_file,
                   "holds the tables of " + excerpt(tables->program) + ", not of " + name);
  // Reached only after both files pass every check, so nothing is written to `out` when the result
  // is 2.
  return compare_paths(out, *tables, *saved, w) ? 1 : 0;
}

}  // namespace eyecare_consult_paths
