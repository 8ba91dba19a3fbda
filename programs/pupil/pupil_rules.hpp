// The conclusion rules of pupil_consult, in the order in which the search tries them.
#pragma once

#include "consult/engine/records.hpp"

// The order is the diagnostic knowledge: within each side and pupil size the specific rules
// come first and a catch-all rule on side and size alone comes last, so that the first rule
// that holds is the most specific one the answers support.
// clang-format off
inline constexpr consult::rule pupil_rules[] = {
    // conclusion key     conditions, in the order of testing
    // One pupil, miotic.
    {"HornersIII",        {consult::present("unilateral"), consult::present("miosis"), consult::present("ptosis"), consult::present("paredrine_test"), consult::present("paredrine1")}},
    {"HornersI_II",       {consult::present("unilateral"), consult::present("miosis"), consult::present("ptosis"), consult::present("paredrine_test"), consult::absent("paredrine1")}},
    {"Horners",           {consult::present("unilateral"), consult::present("miosis"), consult::present("ptosis")}},
    {"Iritis",            {consult::present("unilateral"), consult::present("miosis"), consult::present("pupil_fixed"), consult::present("redeye"), consult::present("pain")}},
    {"Subclinic",         {consult::present("unilateral"), consult::present("miosis")}},
    // One pupil, dilated.
    {"Adies",             {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_sluggish"), consult::present("pilotest"), consult::present("pilo_12")}},
    {"Iridoplegia",       {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_sluggish"), consult::present("trauma")}},
    {"Iridoplegia2",      {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("trauma")}},
    {"Hutch",             {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("head_trauma")}},
    {"Amaurotic",         {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("poor_consensual"), consult::present("blind")}},
    {"III_N_A",           {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("ptosis"), consult::present("exo")}},
    {"UniNeuro",          {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("pilo2test"), consult::present("pilo2yes")}},
    {"UniDrug",           {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::present("pilo2test"), consult::present("pilo2")}},
    {"UniDrug?",          {consult::present("unilateral"), consult::present("mydriasis"), consult::present("pupil_fixed"), consult::absent("pilo2test")}},
    {"III_N_D",           {consult::present("unilateral"), consult::present("mydriasis"), consult::present("ptosis"), consult::present("exo"), consult::present("normal_response")}},
    {"SubclinicD",        {consult::present("unilateral"), consult::present("mydriasis")}},
    // One pupil of normal size, and one mid-dilated: groups of one rule.
    {"MG",                {consult::present("unilateral"), consult::present("normal_size"), consult::present("afferent")}},
    {"NAG",               {consult::present("unilateral"), consult::present("mid_dilated"), consult::present("pupil_fixed"), consult::present("iop_up")}},
    // Both pupils, miotic.
    {"AR",                {consult::present("bilateral"), consult::present("miosisb"), consult::present("l_n")}},
    {"Drug",              {consult::present("bilateral"), consult::present("miosisb"), consult::present("pupil_fixed")}},
    {"Pontine",           {consult::present("bilateral"), consult::present("miosisb"), consult::present("pupil_sluggish")}},
    {"SubclinicB",        {consult::present("bilateral"), consult::present("miosisb")}},
    // Both pupils, dilated.
    {"Midbrain",          {consult::present("bilateral"), consult::present("mydriasisb"), consult::present("pupil_sluggish")}},
    {"NeuroDilated",      {consult::present("bilateral"), consult::present("mydriasisb"), consult::present("pupil_fixed"), consult::present("pilo2test"), consult::present("pilo2yes")}},
    {"DrugL",             {consult::present("bilateral"), consult::present("mydriasisb"), consult::present("pupil_fixed"), consult::present("pilo2test"), consult::present("pilo2")}},
    {"MaybeNeuro",        {consult::present("bilateral"), consult::present("mydriasisb"), consult::present("pupil_fixed")}},
    {"SubclinicBM",       {consult::present("bilateral"), consult::present("mydriasisb")}},
};
// clang-format on
