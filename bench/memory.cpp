// The rows of memory, and the samples of private memory they come from.
#include "memory.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// Why private memory and not resident size holds the target: the resident size counts every
// page of the shared C++ runtime and C library that the program touched, pages that every
// program on the machine using them shares, so it says more about the runtime than about the
// program. PSS shares those pages out among the processes that map them, and so moves with
// whatever else the machine runs. Private_Dirty moves too: it counts the pages of a freshly
// linked binary as dirty until the kernel has written them back. The anonymous pages, those
// the process has written itself, do none of these.
// What the programs hold with a tenth to spare (1.53 to 1.54 times when it was set): the C++
// runtime's own start (its exception pool, its relocated tables) puts even the bare replay at
// 1.35 times the echo, and the programs' screen model and tables add some 65 KiB to that.
constexpr double private_to_echo = 1.7;
constexpr const char* resident_figure = "KiB: peak resident memory";
constexpr const char* private_figure = "KiB: private (anonymous) memory, largest sample";

}  // namespace

long rollup_field_of(std::string_view smaps_rollup, std::string_view field) {
  std::string_view rest = smaps_rollup;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!line.starts_with(field) || line.substr(field.size()).substr(0, 1) != ":")
      continue;
    line.remove_prefix(field.size() + 1);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    long kib = -1;
    const char* last = line.data() + line.size();
    const auto [after, error] = std::from_chars(line.data(), last, kib);
    const bool in_kib = error == std::errc{} &&
                        std::string_view(after, static_cast<std::size_t>(last - after)) == " kB";
    return in_kib ? kib : -1;
  }
  return -1;
}

long private_kib(pid_t process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/smaps_rollup");
  if (!in)
    return -1;
  std::ostringstream text;
  text << in.rdbuf();
  return rollup_field_of(text.str(), "Anonymous");
}

bool private_memory_measurable() {
  return std::ifstream("/proc/self/smaps_rollup").good();
}

void private_peak::sample(pid_t process) {
  kib_ = std::max(kib_, private_kib(process));
}

void add_memory_rows(const std::string& program, long own_rss_kib, long echo_rss_kib,
                     long own_private_kib, long echo_private_kib, std::vector<table_row>& rows,
                     std::vector<std::string>& missed) {
  if (own_private_kib > 0)
    rows.push_back(
        {program, private_figure, "1", std::to_string(own_private_kib), "-", "-",
         std::to_string(echo_private_kib),
         ratio_target(static_cast<double>(own_private_kib), static_cast<double>(echo_private_kib),
                      private_to_echo, missed, program + " private memory") +
             " (echo floor)"});
  if (own_rss_kib > 0)
    rows.push_back({program, resident_figure, "1", std::to_string(own_rss_kib), "-", "-",
                    std::to_string(echo_rss_kib),
                    echo_rss_kib > 0 ? ratio_note(static_cast<double>(own_rss_kib) /
                                                      static_cast<double>(echo_rss_kib),
                                                  "echo floor")
                                     : ""});
}

void add_baseline_memory_rows(const std::string& name, long rss_kib, long private_kib,
                              std::vector<table_row>& rows) {
  if (private_kib > 0)
    rows.push_back({name, private_figure, "1", std::to_string(private_kib), "-", "-", "-", ""});
  rows.push_back({name, resident_figure, "1", std::to_string(rss_kib), "-", "-", "-", ""});
}

}  // namespace bench
