// The screens of pupil_consult around the advisories: introduction, credits, apology, prompt.
#pragma once

#include <string_view>

#include "consult/engine/program_profile.hpp"

// Each text is laid out one screen line per source line, as its window shows it.
namespace pupil_screens {

inline constexpr std::string_view introduction_text[] = {
    "     Evaluation of a pupil problem starts with determining which is the",
    " affected pupil: is it the larger one or the smaller one?",
    "    Old baby photographs of the patient, or the photo on a driver's",
    " license, can help to decide this.",
    "    About 20% of all anisocoria is physiological, and it is often",
    " noticed only late in life.",
    "    The direct, consensual, near and afferent pupil responses must all",
    " be examined.",
    "    A positive afferent pupil points to an involvement of the optic",
    " nerve. It may also point to the retina, but only when the vision is",
    " 5/200 or worse.",
    "    Suspect a compressive, chiasmal, inflammatory or glaucomatous cause.",
    "    The work-up includes monocular color vision, looking for a red-green",
    " loss, and perimetry; in some cases CT, MRI and VER are needed.",
    "    A neurological work-up is indicated as well, since a pupil anomaly",
    " may be the ocular sign of a neurological disease.",
    "",
    "    This program only guides you. Its authors accept no liability for a",
    " missed diagnosis.",
    "",
};

// The key hint stays on the screen with the cursor right after it while the key is awaited.
inline constexpr consult::introduction_page introduction[] = {
    {introduction_text, false, "  PRESS THE SPACE BAR TO CONTINUE, ANY OTHER KEY TO EXIT", false,
     consult::key_policy::space_continues},
};

// The shade characters of the disclaimer box are code page 437 bytes 0xB2 (dark) and 0xB1
// (medium); each text field is exactly 41 characters, trailing blanks included.
// clang-format off
inline constexpr std::string_view credits[] = {
    "",
    "      pupil_consult, by the consult project developers",
    "      The consult project: consultation programs for eye-care practitioners",
    "",
    "           Copyright (c) 2026 The consult project developers, MIT License",
    "",
    "",
    "      \xB2\xB2\xB2\xB1\xB1\xB1  This program is provided as a guide only \xB1\xB1\xB1\xB2\xB2\xB2",
    "      \xB2\xB2\xB2\xB1\xB1\xB1  and not as a final definitive diagnosis, \xB1\xB1\xB1\xB2\xB2\xB2",
    "      \xB2\xB2\xB2\xB1\xB1\xB1  since I am a computer and not a doctor I \xB1\xB1\xB1\xB2\xB2\xB2",
    "      \xB2\xB2\xB2\xB1\xB1\xB1  can only help and provide suggestions.   \xB1\xB1\xB1\xB2\xB2\xB2",
    "",
};
// clang-format on

inline constexpr std::string_view fallback_apology[] = {
    "",
    " Sorry, Doctor, with the information given, I do not seem to",
    " be able to reach a diagnosis or an impression.",
    " Please review your work-up and try again.",
    " If I still cannot offer a diagnosis, I recommend that you refer",
    " the patient for a second opinion.",
    " It may also be that the tests you have done are not enough, or",
    " that the complaint is subclinical or at an early stage, and so",
    " gives only a few clues.",
    "",
};

// An empty line, then the question on a line of its own; the key is awaited on the line below.
inline constexpr consult::another_consult_prompt another_consult{
    "", "This may not be the final diagnosis. Another consult (y/n) ?",
    consult::prompt_break::before_key};

}  // namespace pupil_screens
