// The questions pupil_consult puts to the practitioner, one row per finding.
#pragma once

#include "consult/engine/records.hpp"

// Every answer is remembered under the finding key itself, so the rows name no recorded key.
// A prompt is shown exactly as written here, character for character: the odd blanks, the
// comma in the "exo" prompt and the "(y/n/) ?" of "normal_response" included.
namespace pupil_tables {

// clang-format off
inline constexpr consult::question_row pupil_questions[] = {
    // finding key        prompt
    {"unilateral",        " Is the pupil anomaly unilateral (y/n) ?"},
    {"bilateral",         " Are BOTH pupils affected (y/n) ?"},
    {"ptosis",            " Does the patient have ANY degree of ptosis (y/n) ?"},
    {"miosis",            " Is the pupil miotic (y/n) ?"},
    {"miosisb",           " Are the pupils miotic (y/n) ?"},
    {"mydriasis",         " Is the pupil mydriatic (y/n) ?"},
    {"mydriasisb",        " Are the pupils dilated (y/n) ?"},
    {"mid_dilated",       " Is the pupil MID-DILATED (y/n) ?"},
    {"normal_size",       " Is the suspected pupil of normal size (y/n) ?"},
    {"pupil_fixed",       " Is the pupil fixed to light and accommodation (y/n) ?"},
    {"pupil_sluggish",    " Is the pupil's reaction to light sluggish or slow (y/n) ?"},
    {"l_n",               " Do the pupils react to near but are fixed to light (y/n) ?"},
    {"redeye",            " Does the eye demonstrate ANY degree of redness (y/n) ?"},
    {"trauma",            " Does the patient report any history of trauma to the eye (y/n) ?"},
    {"pilotest",          " Did you perform the pilocarpine test with 0.12% pilocarpine (y/n) ?"},
    {"pilo_12",           " Does the pupil constrict to 0.12% pilocarpine (y/n) ?"},
    {"paredrine_test",    " Did you perform the 1% Paredrine Test (y/n) ?"},
    {"paredrine1",        " Was the pupil UNAFFECTED by 1.0% Paredrine (y/n) ?"},
    {"normal_response",   " Does the pupil respond normally to light and near (y/n/) ?"},
    {"afferent",          " Did you see an afferent, Marcus-Gunn, pupil response (y/n) ?"},
    {"pain",              " Does the patient report ANY degree of pain or discomfort in the eye (y/n) ?"},
    {"blind",             " Is the vision significantly reduced to C.F. or worse (y/n) ?"},
    {"head_trauma",       " Has the patient any head trauma in the last month or two (y/n) ?"},
    {"poor_consensual",   " Does the normal eye have a poor consensual response  from the affected eye (y/n) ?"},
    {"exo",               " Is the affected eye  out and down, (y/n) ?"},
    {"iop_up",            " Is the intraocular pressure unusually high for this patient (y/n) ?"},
    {"pilo2test",         " Did you administer pilocarpine 2% to determine constriction response (y/n) ?"},
    {"pilo2",             " Is the pupil UNRESPONSIVE or POORLY RESPONDS to 2% pilocarpine (y/n) ?"},
    {"pilo2yes",          " Did the pupil CONSTRICT to 2% pilocarpine (y/n) ?"},
};
// clang-format on

}  // namespace pupil_tables

using pupil_tables::pupil_questions;
