// The screen texts of redeye_consult: introduction pages, credits, fallback apology and the
// another-consult prompt.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace redeye_screens {

// Laid out one screen line per source line; the introduction window holds 78 columns.
// Page 1 holds the work-up list in two columns.
inline constexpr std::string_view introduction_page_1[] = {
    "     This exercise  deals  with  the  evaluation  of the red eye, the common",
    " office cases as well as some of the less common ones that you may meet in",
    " daily practice. It is meant only as an aid to your own work-up and",
    " judgment: it does not replace your examination of the patient, and the",
    " diagnosis remains yours to make.",
    "",
    "     Before you begin the consultation, consider the following in your",
    " work-up:",
    "     1. Onset and duration                 2. Is the vision affected ?",
    "     3. Type of discharge                  4. Contact lens wear",
    "     5. Pain                               6. Corneal staining",
    "     7. Light sensitivity                  8. Solutions or drugs in use",
    "",
    "     Inspect the inferior palpebral conjunctiva first, then evert the upper",
    " lid and inspect the superior palpebral conjunctiva as well: some signs are",
    " found only under the upper lid.",
    "     The size of the pupil is a helpful sign in the red eye: a mid-dilated",
    " pupil suggests narrow angle glaucoma, and a miotic pupil suggests iritis.",
    "     For infections, a culture is the best diagnosis. When you are in doubt",
    " about the diagnosis or the treatment, seek a second opinion.",
    "",
};

inline constexpr std::string_view introduction_page_2[] = {
    "     If you suspect Herpes simplex,  check  corneal  sensitivity  before any",
    " drops are put in the eye.",
    "",
    "     When the diagnosis is not clear-cut, do not hesitate to ask a",
    " colleague or a specialist for a second opinion. This program offers",
    " suggestions only.",
    "",
    "     With a contact lens wearer, review the lens care system and the lens",
    " case; a culture of the contents of the case may even be needed.",
    "",
    "     Remember that the patient may have washed the discharge away before",
    " coming to the office, so that little or none of it is seen at the",
    " examination.",
    "",
};

// Page 1 beeps and any key turns it; on page 2 only the space bar starts the consultations.
inline constexpr consult::introduction_page introduction[] = {
    {.lines = introduction_page_1,
     .beep_before_prompt = true,
     .continue_prompt = " PRESS THE SPACE BAR TO CONTINUE ",
     .line_break_after_prompt = true,
     .policy = consult::key_policy::any_key_continues},
    {.lines = introduction_page_2,
     .beep_before_prompt = false,
     .continue_prompt = " PRESS THE SPACE BAR TO CONTINUE, ANY KEY WILL EXIT.",
     .line_break_after_prompt = true,
     .policy = consult::key_policy::space_continues},
};

// Written at the top of the consult window at the start of every consultation. The box lines
// use the code page 437 shades: 0xB2 dark, 0xB1 medium.
// clang-format off
inline constexpr std::string_view credits[] = {
    " ",
    "    redeye_consult, by the consult project developers",
    "    The consult project: consultation programs for eye-care practitioners",
    "",
    "         Copyright (c) 2026 The consult project developers, MIT License",
    "",
    "",
    "    \xB2\xB2\xB2\xB1\xB1\xB1  This  program is provided as a guide only \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1  and not as a final definitive  diagnosis. \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1  Since I am a computer and not a doctor, I \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1  can only help and provide suggestions.    \xB1\xB1\xB1\xB2\xB2\xB2",
    "",
};
// clang-format on

// Written in the consult window below the last question when no rule holds.
inline constexpr std::string_view fallback_apology[] = {
    " ",
    "   Sorry Doctor, with  the  information  given  I do  not seem to",
    " have a differential diagnosis for this red eye. Please review",
    " your tests and try the consultation again. If I still cannot",
    " offer any suggestions, a second opinion is recommended.",
    "",
};

// After a line break of its own the prompt is written and the key read right behind its
// trailing blank; its "(y/n)" stands in the questions' answer column.
inline constexpr consult::another_consult_prompt another_consult{
    .lead_in = "",
    .text = " This may not be the final diagnosis. Another Consult ?    (y/n) ",
    .line_break = consult::prompt_break::none,
};

}  // namespace redeye_screens
