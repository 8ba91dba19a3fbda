// The advisories of sample_consult, one per conclusion key; the second comes in two pages.
#pragma once

#include <string_view>

#include "consult/engine/records.hpp"

namespace sample_advisory_texts {

// One element for each line of the advice, "" for a blank one. sample_cases repeats the first line
// of each advisory, so a change to it belongs in both.
inline constexpr std::string_view one[] = {
    " This is the first sample advice.",
    "",
    " It stands for the advice of a real program and advises nothing.",
};

inline constexpr std::string_view two_page_1[] = {
    " This is the second sample advice, in two pages.",
    "",
    " Its first page ends in a page break.",
};

inline constexpr std::string_view two_page_2[] = {
    " The second page of the second sample advice.",
};

inline constexpr std::string_view three[] = {
    " This is the third sample advice.",
};

}  // namespace sample_advisory_texts

namespace sample_tables {

// An advisory of one page takes its lines directly; one of several takes a list of pages, where a
// page that others follow also carries its prompt, and the last has none.
inline constexpr consult::advisory sample_advisories[] = {
    {"One", sample_advisory_texts::one},
    {"Two",
     {{sample_advisory_texts::two_page_1, " PRESS THE SPACE BAR FOR MORE"},
      {sample_advisory_texts::two_page_2}}},
    {"Three", sample_advisory_texts::three},
};

}  // namespace sample_tables

using sample_tables::sample_advisories;
