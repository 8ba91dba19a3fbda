// The findings that redeye_consult can ask about, with the prompt put for each.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "consult/engine/records.hpp"

// Every prompt ends with a line of 65 characters: the question, blanks up to character 59,
// "(y/n)" in characters 60 to 64 and a blank, so that the key echoed behind it stands in
// character 66 and the answer hints form one column. Three prompts start with a line of their
// own, ended by a line feed. Every row records its answer under its own finding key.
// One row per line, as in a table; the build checks the column of every prompt below it.
namespace redeye_tables {

// clang-format off
inline constexpr consult::question_row redeye_questions[] = {
    // finding key, prompt
    {"pupil_normal",  " Is the pupil normal size ?                                (y/n) "},
    {"pupil_miotic",  " Is the pupil miotic ?                                     (y/n) "},
    {"pupil_mid",     " Is the pupil mid-dilated and fixed to light and near ?    (y/n) "},
    {"petechiae",     " Are there petechial ( small dot like ) hemorrhages ?      (y/n) "},
    {"inj_local",     " Is the injection localized ?                              (y/n) "},
    {"inj_circum",    " Is the injection circumcorneal ?                          (y/n) "},
    {"suplimbus",     " Do you observe redness PRIMARILY at the superior limbus ? (y/n) "},
    {"disch_mp",      " Is the discharge muco-purulent ?                          (y/n) "},
    {"disch_mucous",  " Is there a mucous discharge ?                             (y/n) "},
    {"disch_water",   " Is the discharge watery or serous ?                       (y/n) "},
    {"purulent",      " Does the patient present with a purulent discharge ?      (y/n) "},
    {"spk",           " Do you observe diffuse superficial punctate staining ?    (y/n) "},
    {"iop_elev",      " Is the intraocular pressure elevated ?                    (y/n) "},
    {"cells",         " Do you observe anterior chamber cells and/or flare ?      (y/n) "},
    {"pain",          " Does the patient report any pain related to the red eye ? (y/n) "},
    {"follicles",     " Do you observe a follicles on the palpebral conjunctiva ? (y/n) "},
    {"evert_pap",     " After everting the upper lid, did you observe papillary \n"
                      " changes ?                                                 (y/n) "},
    {"itch",          " Does the patient complain of itching ?                    (y/n) "},
    {"hypoesth",      " Do you find reduced corneal sensitivity when tested \n"
                      " with a cotton wisp ?                                      (y/n) "},
    {"cts",           " Is the patient a contact lens wearer ?                    (y/n) "},
    {"lymph",         " Do you observe swelling in the glands in front of the \n"
                      " ear, lymphadenopathy ?                                    (y/n) "},
    {"subepi",        " Do you observe subepithelial infiltrates ?                (y/n) "},
    {"membrane",      " Is there a membrane or pseudomembrane on the lower lid ?  (y/n) "},
    {"angular",       " Do you observe any redness at the outer canthus ?         (y/n) "},
};
// clang-format on

// The last line of a prompt: the question, blanks up to character 59, "(y/n)" in characters 60
// to 64 and a blank.
constexpr bool answers_in_column(std::string_view prompt) {
  const std::string_view last = prompt.substr(prompt.rfind('\n') + 1);
  return last.size() == 65 && last[58] == ' ' && last.substr(59) == "(y/n) ";
}
// std::all_of rather than the ranges form, which libc++ 15 cannot run in a constant expression.
static_assert(std::all_of(std::begin(redeye_questions), std::end(redeye_questions),
                          [](const consult::question_row& q) {
                            return answers_in_column(q.prompt);
                          }),
              "a red-eye prompt's last line must end in \"(y/n) \" at characters 60 to 65");

}  // namespace redeye_tables

using redeye_tables::redeye_questions;
