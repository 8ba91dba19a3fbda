// The screen texts of vision_consult: introduction, credits, fallback apology, closing prompt.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"

namespace vision_screens {

// Laid out one screen line per source line; the introduction window holds 78 columns, and the
// continue prompt follows as the page's last line.
inline constexpr std::string_view introduction_text[] = {
    "    This exercise deals with evaluation of vision loss either unilateral",
    " or bilateral. It does not cover retinal detachment, glaucoma or functional",
    " vision loss; functional loss is a diagnosis of exclusion.",
    "",
    "    When vision is lost, the question to answer is whether the cause is",
    " optic nerve, retinal, corneal or neurological. To help you answer it, the",
    " following work-up should be considered before you begin the",
    " consultation:",
    " 1. Visual acuity after refraction, cycloplegic if indicated.",
    " 2. Visual fields with perimetry, and pupil testing.",
    " 3. Tonometry, repeated on another day when in doubt.",
    " 4. Slit-lamp examination of the cornea, lens, vitreous and fundus.",
    " 5. Keratometry, noting any distortion and the K values.",
    " 6. Dilated retinal examination, with retinal acuity and the Amsler grid.",
    " 7. Monocular color vision, red-green above all.",
    " 8. In some cases a neurological work-up, with VER, ERG and EOG.",
    " 9. A consultant or specialist when in doubt.",
    "",
    "    This program can only suggest avenues of investigation. The",
    " responsibility for the work-up and for the diagnosis of your patient",
    " stays with you, the practitioner.",
};

// One page: the space bar starts the consultations, any other key ends the program.
inline constexpr consult::introduction_page introduction[] = {
    {.lines = introduction_text,
     .beep_before_prompt = false,
     .continue_prompt = " PRESS SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT",
     .line_break_after_prompt = true,
     .policy = consult::key_policy::space_continues},
};

// Written at the top of the consult window at the start of every consultation. The box lines
// use the code page 437 shades: 0xB2 dark, 0xB1 medium. Kept one screen line per source line.
// clang-format off
inline constexpr std::string_view credits[] = {
    "",
    "    vision_consult, by the consult project developers",
    "    The consult project: consultation programs for eye-care practitioners",
    "",
    "         Copyright (c) 2026 The consult project developers, MIT License",
    "",
    "",
    "    \xB2\xB2\xB2\xB1\xB1\xB1 This program is provided as a guide only \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1 and not as a final definitive diagnosis, \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1 since I am a computer and not a doctor I \xB1\xB1\xB1\xB2\xB2\xB2",
    "    \xB2\xB2\xB2\xB1\xB1\xB1 can only help and provide suggestions.   \xB1\xB1\xB1\xB2\xB2\xB2",
    "",
};
// clang-format on

// Written in the consult window below the last question when no rule holds.
inline constexpr std::string_view fallback_apology[] = {
    " ",
    " Sorry, Doctor, with the information given, I do not seem to",
    " have a differential diagnosis for this patient.",
    " Please review your tests and try the consultation again.",
    " If I still cannot offer a diagnosis, I recommend that you",
    " refer the patient for a second opinion.",
    " The tests done may not be sufficient, or the complaints may be",
    " subclinical or too early to give any clues.",
    "",
};

// A line holding one blank, then the question; the cursor waits right after the "?" and the
// line break follows the key.
inline constexpr consult::another_consult_prompt another_consult{
    .lead_in = " ",
    .text = "This may not be the final diagnosis. Another consult (y/n) ?",
    .line_break = consult::prompt_break::after_key,
};

}  // namespace vision_screens
