// The cases of redeye_consult: each conclusion with answers that reach it.
#pragma once

#include "consult/replay/answer_case.hpp"

// A row is a conclusion key and the answers of one consultation, "pupil_mid n, pupil_miotic y,
// ...": every finding the program asks, in the order it asks them, each answered y or n. The tests
// run each row and check that exactly these questions are put, in this order, and that the
// conclusion's advisory (or the fallback apology) is shown, opening with the row's first line;
// every conclusion and the fallback need a row. Only the tests include this file.
namespace redeye_tables {

inline constexpr consult::answer_case redeye_cases[] = {
    // conclusion key, first line of its advisory (or the apology), answers in the order asked
    // The shortest answers that each rule wins with, in the order of the rules.
    {"Nag", "     You have described NARROW ANGLE GLAUCOMA. ",
     "pupil_mid y, inj_circum y, iop_elev y"},
    {"Nag", "     You have described NARROW ANGLE GLAUCOMA. ",
     "pupil_mid y, inj_circum n, iop_elev y"},
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid n, pupil_miotic y, inj_circum y, cells y"},
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid n, pupil_miotic y, inj_circum y, cells n"},
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid n, pupil_miotic y, inj_circum n, cells y"},
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum y, cells y"},
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells y"},
    {"Gono", "   This may be a case of GONOCOCCUS.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph y, "
     "membrane y"},
    {"Gono", "   This may be a case of GONOCOCCUS.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph y, "
     "membrane n"},
    {"Pneu_weeks", "     You have described a bacterial infection that may be either ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae y, membrane y"},
    {"Pneu_weeks", "     You have described a bacterial infection that may be either ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane y"},
    {"Chlamydia", "   Your differential  diagnosis  should  include  CHLAMYDIA  in  this  case.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane n, follicles y, lymph y"},
    {"Bact", "     BACTERIAL infection is your first consideration here.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp y, "
     "petechiae n, membrane n, follicles n"},
    {"GPC", "   You have described a common contact lens complication called GPC.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap y, itch y, cts y"},
    {"Vernal", "     You have described VERNAL CONJUNCTIVITIS. ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap y, itch y, cts n"},
    {"Allergic", "    ALLERGIC CONJUNCTIVITIS is your differential diagnosis here.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch y"},
    {"Herpes_s", "    HERPES SIMPLEX may be your cause.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth y"},
    {"Adenoviral", "     Your input suggests an ADENOVIRUS. ",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth n, follicles y, subepi y"},
    {"Herpes_s", "    HERPES SIMPLEX may be your cause.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth y"},
    {"Toxic", "    This condition may be a TOXIC reaction.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth n, spk y"},
    {"SLK", "     Your differential diagnosis should include SLK.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph n, hypoesth n, spk n, suplimbus y"},
    {"Viral", "     The differential diagnosis includes VIRAL in this case.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi y"},
    {"Episcleritis", "     EPISCLERITIS is considered here.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi n, inj_local y, pain y"},
    {"Morax", "     Consider MORAX-AXENFELD diplobacillus in this case.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water n, subepi n, inj_local n, angular y"},
    {consult::fallback_apology_case,
     "   Sorry Doctor, with  the  information  given  I do  not seem to",
     "pupil_mid n, pupil_miotic n, pupil_normal n"},

    // inj_circum is known from the first rule and not asked again for a miotic pupil.
    {"Iritis", "   The impression here is IRITIS. ",
     "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic y, cells n"},
    {consult::fallback_apology_case,
     "   Sorry Doctor, with  the  information  given  I do  not seem to",
     "pupil_mid y, inj_circum n, iop_elev n, pupil_miotic y, cells n, pupil_normal n"},

    // A normal pupil size is still asked about after a miotic pupil that gave no conclusion.
    {"Gono", "   This may be a case of GONOCOCCUS.",
     "pupil_mid n, pupil_miotic y, inj_circum n, cells n, pupil_normal y, purulent y, lymph y, "
     "membrane n"},

    // lymph is known as n from the second gonococcal rule: only the herpes rule without it is left.
    {"Herpes_s", "    HERPES SIMPLEX may be your cause.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent y, lymph n, "
     "disch_mp n, disch_mucous n, itch n, disch_water y, hypoesth y"},

    // The papillae fail the contact-lens rule before itch is asked, and cts never is.
    {"Allergic", "    ALLERGIC CONJUNCTIVITIS is your differential diagnosis here.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous y, evert_pap n, itch y"},

    // The adenoviral rule fails on follicles before subepi: the viral rule asks it first.
    {"Viral", "     The differential diagnosis includes VIRAL in this case.",
     "pupil_mid n, pupil_miotic n, pupil_normal y, inj_circum n, cells n, purulent n, disch_mp n, "
     "disch_mucous n, itch n, disch_water y, lymph y, hypoesth n, follicles n, spk n, suplimbus n, "
     "subepi y"},

    // The longest consultations: 21 questions.
    {"Morax", "     Consider MORAX-AXENFELD diplobacillus in this case.",
     "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic n, pupil_normal y, cells n, purulent n, "
     "disch_mp n, disch_mucous y, evert_pap y, itch n, disch_water y, lymph y, hypoesth n, "
     "follicles y, subepi n, spk n, suplimbus n, inj_local y, pain n, angular y"},
    {consult::fallback_apology_case,
     "   Sorry Doctor, with  the  information  given  I do  not seem to",
     "pupil_mid y, inj_circum y, iop_elev n, pupil_miotic n, pupil_normal y, cells n, purulent n, "
     "disch_mp n, disch_mucous y, evert_pap y, itch n, disch_water y, lymph y, hypoesth n, "
     "follicles y, subepi n, spk n, suplimbus n, inj_local y, pain n, angular n"},
};

// Findings whose questions are easily taken for one another, each with a word its prompt must
// contain: a prompt filed under the wrong key records the answer under the wrong finding.
inline constexpr consult::question_word redeye_question_words[] = {
    // finding key, word in its prompt
    {"pupil_normal", "normal size"},
    {"pupil_miotic", "miotic"},
    {"pupil_mid", "mid-dilated"},
    {"inj_local", "localized"},
    {"inj_circum", "circumcorneal"},
    {"purulent", "purulent"},
    {"disch_mp", "muco-purulent"},
    {"disch_mucous", "mucous"},
    {"disch_water", "watery"},
    {"follicles", "follicles"},
    {"evert_pap", "papillary"},
    {"subepi", "subepithelial"},
    {"spk", "punctate"},
    {"suplimbus", "superior limbus"},
    {"angular", "outer canthus"},
};

}  // namespace redeye_tables

using redeye_tables::redeye_cases;
using redeye_tables::redeye_question_words;
