// The conclusion rules of sample_consult, tried in this order. Every rule needs the first
// finding, so that an n to the first question ends the consultation at once in the apology.
#pragma once

#include "consult/engine/records.hpp"

namespace sample_tables {

using consult::present;

inline constexpr consult::rule sample_rules[] = {
    // conclusion key, conditions, in the order of testing
    {"One", {present("first"), present("second")}},
    {"Two", {present("first"), present("third")}},
    {"Three", {present("first"), present("fourth")}},
};

}  // namespace sample_tables

using sample_tables::sample_rules;
