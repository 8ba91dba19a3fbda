// The rows of peak memory.
#include "memory.hpp"

namespace bench {

namespace {

constexpr double memory_to_echo = 1.2;
constexpr const char* figure = "KiB: peak resident memory";

}  // namespace

void add_memory_row(const std::string& program, long own_kib, long echo_kib,
                    std::vector<table_row>& rows, std::vector<std::string>& missed) {
  if (own_kib <= 0)
    return;
  rows.push_back({program, figure, "1", std::to_string(own_kib), "-", "-", std::to_string(echo_kib),
                  ratio_target(static_cast<double>(own_kib), static_cast<double>(echo_kib),
                               memory_to_echo, missed, program + " peak memory") +
                      " (echo floor)"});
}

void add_baseline_memory_row(const std::string& name, long kib, std::vector<table_row>& rows) {
  rows.push_back({name, figure, "1", std::to_string(kib), "-", "-", "-", ""});
}

}  // namespace bench
