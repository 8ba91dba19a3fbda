// The twenty-four conclusion rules of redeye_consult, tried in this order.
#pragma once

#include "consult/engine/records.hpp"

// Every rule opens with the size of the pupil: mid-dilated and fixed (rules 1 and 2), miotic
// (3 to 5) or normal (6 to 24). The normal-pupil rules follow the discharge and the other
// signs group by group. Where rules share a conclusion, the later ones repeat the first with
// one condition left out, so that a finding asked for the first rule does not change the
// outcome. The order decides which questions are asked and in what order, so it must not
// change. One rule per line, as in a table.
// clang-format off
inline constexpr consult::rule redeye_rules[] = {
    // conclusion key, conditions in the order tested
    {"Nag",          {consult::present("pupil_mid"), consult::present("inj_circum"), consult::present("iop_elev")}},
    {"Nag",          {consult::present("pupil_mid"), consult::present("iop_elev")}},
    {"Iritis",       {consult::present("pupil_miotic"), consult::present("inj_circum"), consult::present("cells")}},
    {"Iritis",       {consult::present("pupil_miotic"), consult::present("inj_circum")}},
    {"Iritis",       {consult::present("pupil_miotic"), consult::present("cells")}},
    {"Iritis",       {consult::present("pupil_normal"), consult::present("inj_circum"), consult::present("cells")}},
    {"Iritis",       {consult::present("pupil_normal"), consult::present("cells")}},
    {"Gono",         {consult::present("pupil_normal"), consult::present("purulent"), consult::present("lymph"), consult::present("membrane")}},
    {"Gono",         {consult::present("pupil_normal"), consult::present("purulent"), consult::present("lymph")}},
    {"Pneu_weeks",   {consult::present("pupil_normal"), consult::present("disch_mp"), consult::present("petechiae"), consult::present("membrane")}},
    {"Pneu_weeks",   {consult::present("pupil_normal"), consult::present("disch_mp"), consult::present("membrane")}},
    {"Chlamydia",    {consult::present("pupil_normal"), consult::present("disch_mp"), consult::present("follicles"), consult::present("lymph")}},
    {"Bact",         {consult::present("pupil_normal"), consult::present("disch_mp")}},
    {"GPC",          {consult::present("pupil_normal"), consult::present("disch_mucous"), consult::present("evert_pap"), consult::present("itch"), consult::present("cts")}},
    {"Vernal",       {consult::present("pupil_normal"), consult::present("disch_mucous"), consult::present("evert_pap"), consult::present("itch")}},
    {"Allergic",     {consult::present("pupil_normal"), consult::present("itch")}},
    {"Herpes_s",     {consult::present("pupil_normal"), consult::present("disch_water"), consult::present("lymph"), consult::present("hypoesth")}},
    {"Adenoviral",   {consult::present("pupil_normal"), consult::present("disch_water"), consult::present("lymph"), consult::present("follicles"), consult::present("subepi")}},
    {"Herpes_s",     {consult::present("pupil_normal"), consult::present("disch_water"), consult::present("hypoesth")}},
    {"Toxic",        {consult::present("pupil_normal"), consult::present("disch_water"), consult::present("spk")}},
    {"SLK",          {consult::present("pupil_normal"), consult::present("disch_water"), consult::present("suplimbus")}},
    {"Viral",        {consult::present("pupil_normal"), consult::present("subepi")}},
    {"Episcleritis", {consult::present("pupil_normal"), consult::present("inj_local"), consult::present("pain")}},
    {"Morax",        {consult::present("pupil_normal"), consult::present("angular")}},
};
// clang-format on
