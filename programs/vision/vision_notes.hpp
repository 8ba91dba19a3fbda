// The points of the clinical notes that concern each of vision_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace vision_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md; the conclusions in the order of
// the rules, each one's notes in the order of the points there.
inline constexpr consult::review_note vision_notes[] = {
    {"Optic Neuritis", "giant-cell-arteritis"},
    {"Optic Neuritis", "optic-neuritis-steroids"},
    {"Retrobulbar Optic Neuritis", "optic-neuritis-steroids"},
    {"op_neuritis", "painful-loss"},
    {"CRAO", "crao-emergency"},
    {"CRAO", "giant-cell-arteritis"},
    {"CRAO", "retinal-detachment"},
    {"Optic Nerve or Chiasmal Lesion", "giant-cell-arteritis"},
    {"Optic Nerve or Chiasmal Lesion", "non-answers"},
    {"ON Chiasmal Other", "giant-cell-arteritis"},
    {"ON Chiasmal Other", "afferent-pupil"},
    {"ON Chiasmal Other", "non-answers"},
    {"ON Chiasmal Other", "retinal-detachment"},
    {"Serous Leak In The Macula", "neovascular-amd"},
    {"Serous Leak", "neovascular-amd"},
    {"Keratoconus", "keratoconus-progression"},
    {"Macular Involvement", "sudden-loss"},
    {"Macular Involvement", "neovascular-amd"},
    {"Cataract", "sudden-loss"},
    {"On chias", "giant-cell-arteritis"},
    {"On chias", "sudden-loss"},
    {"On chias", "retinal-detachment"},
    {"Optic Nerve Involvement", "giant-cell-arteritis"},
    {"Macular Changes,Possible Degeneration", "sudden-loss"},
    {"Macular Changes,Possible Degeneration", "neovascular-amd"},
    {"CAT", "sudden-loss"},
    {"Dyst", "keratoconus-progression"},
    {"ON ChiasB", "sudden-loss"},
};

}  // namespace vision_tables

using vision_tables::vision_notes;
