// The cases of redeye_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "pupil_mid n, pupil_miotic y,
// ...": every finding the program asks, in the order it asks them, each answered y or n. The tests
// run each row and check that exactly these questions are put, in this order, and that the
// conclusion's advisory (or the fallback apology) is shown; every conclusion and the fallback need
// a row. Only the tests include this file.
namespace redeye_tables {

inline constexpr consult::answer_case redeye_cases[] = {
    // conclusion key, answers in the order asked
    // The shortest answers that each rule wins with, in the order of the rules.
    {"Nag", "pupil_mid y, inj_circum y, iop_elev y"},
    {"Nag", "pupil_mid y, inj_circum n, iop_elev y"},
    {"Iritis", "pupil_mid n, pupil_miotic y, inj_circum y, cells y"},
    {"Iritis", "pupil_mid n, pupil_miotic y, inj_circum y, cells n"},
    {"Iritis", "pupil_mid n, pupil_miotic y, inj_circum n, cells y"},
    {"Iritis", "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum y, cells y"},
    {"Iritis", "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells y"},
    {"Gono",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph y, "
     "membrane y"},
    {"Gono",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph y, "
     "membrane n"},
    {"Pneu_weeks",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae y, membrane y"},
    {"Pneu_weeks",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane y"},
    {"Chlamydia",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane n, follicles y, lymph y"},
    {"Bact",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane n, follicles n"},
    {"GPC",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap y, itch y, cts y"},
    {"Vernal",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap y, itch y, cts n"},
    {"Allergic",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch y"},
    {"Herpes_s",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth y"},
    {"Adenoviral",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth n, follicles y, subepi y"},
    {"Herpes_s",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth y"},
    {"Toxic",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth n, spk y"},
    {"SLK",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth n, spk n, suplimbus y"},
    {"Viral",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi y"},
    {"Episcleritis",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi n, inj_local y, pain y"},
    {"Morax",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi n, inj_local n, angular y"},
    {consult::fallback_apology_case, "pupil_mid n, pupil_miotic n, pupil_normal n"},

    // inj_circum is known from the first rule and not asked again for a miotic pupil.
    {"Iritis", "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic y, cells n"},
    {consult::fallback_apology_case,
     "pupil_mid y, inj_circum n, iop_elev n, pupil_miotic y, cells n, pupil_normal n"},

    // A normal pupil size is still asked about after a miotic pupil that gave no conclusion.
    {"Gono",
     "pupil_mid n, pupil_miotic y, inj_circum n, cells n, pupil_normal y, purulent y, lymph y, "
     "membrane n"},

    // lymph is known as n from the second gonococcal rule: only the herpes rule without it is left.
    {"Herpes_s",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph n, "
     "disch_mp n, disch_mucous n, itch n, disch_water y, hypoesth y"},

    // The papillae fail the contact-lens rule before itch is asked, and cts never is.
    {"Allergic",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap n, itch y"},

    // The adenoviral rule fails on follicles before subepi: the viral rule asks it first.
    {"Viral",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth n, follicles n, spk n, suplimbus n, "
     "subepi y"},

    // The longest consultations: 21 questions.
    {"Morax",
     "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic n, pupil_normal y, cells n, purulent n, "
     "disch_mp n, disch_mucous y, evert_pap y, itch n, disch_water y, lymph y, hypoesth n, "
     "follicles y, subepi n, spk n, suplimbus n, inj_local y, pain n, angular y"},
    {consult::fallback_apology_case,
     "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic n, pupil_normal y, cells n, purulent n, "
     "disch_mp n, disch_mucous y, evert_pap y, itch n, disch_water y, lymph y, hypoesth n, "
     "follicles y, subepi n, spk n, suplimbus n, inj_local y, pain n, angular n"},
};

}  // namespace redeye_tables

using redeye_tables::redeye_cases;
