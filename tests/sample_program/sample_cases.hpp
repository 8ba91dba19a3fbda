// The cases of sample_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

namespace sample_tables {

inline constexpr consult::answer_case sample_cases[] = {
    // conclusion key, first line of its advisory (or the apology), answers in the order asked
    {"One", " This is the first sample advice.", "first y, second y"},
    {"Two", " This is the second sample advice, in two pages.", "first y, second n, third y"},
    {"Three", " This is the third sample advice.", "first y, second n, third n, fourth y"},
    {consult::fallback_apology_case, " Sorry, the sample program has no advice for these answers.",
     "first n"},
    {consult::fallback_apology_case, " Sorry, the sample program has no advice for these answers.",
     "first y, second n, third n, fourth n"},
};

inline constexpr consult::question_word sample_question_words[] = {
    // finding key, word in its prompt
    {"first", "first"},
    {"second", "second"},
    {"third", "third"},
    {"fourth", "fourth"},
};

}  // namespace sample_tables

using sample_tables::sample_cases;
using sample_tables::sample_question_words;
