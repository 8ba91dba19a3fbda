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
    {"CRAO", "retinal-detachment"},
    {"CRAO", "giant-cell-arteritis"},
    {"Optic Nerve or Chiasmal Lesion", "driving-field-loss"},
    {"Optic Nerve or Chiasmal Lesion", "giant-cell-arteritis"},
    {"Optic Nerve or Chiasmal Lesion", "non-answers"},
    {"ON Chiasmal Other", "afferent-pupil"},
    {"ON Chiasmal Other", "retinal-detachment"},
    {"ON Chiasmal Other", "giant-cell-arteritis"},
    {"ON Chiasmal Other", "non-answers"},
    {"Serous Leak In The Macula", "neovascular-amd"},
    {"Serous Leak", "neovascular-amd"},
    {"Chiasmal Involvement", "driving-field-loss"},
    {"Keratoconus", "keratoconus-progression"},
    {"Macular Involvement", "sudden-loss"},
    {"Macular Involvement", "neovascular-amd"},
    {"Cataract", "sudden-loss"},
    {"On chias", "sudden-loss"},
    {"On chias", "retinal-detachment"},
    {"On chias", "giant-cell-arteritis"},
    {"Optic Nerve Involvement", "driving-field-loss"},
    {"Optic Nerve Involvement", "giant-cell-arteritis"},
    {"Macular Changes,Possible Degeneration", "sudden-loss"},
    {"Macular Changes,Possible Degeneration", "neovascular-amd"},
    {"CAT", "sudden-loss"},
    {"Dyst", "keratoconus-progression"},
    {"ON ChiasB", "sudden-loss"},
    {"ON ChiasB", "driving-field-loss"},
    {"ON ChiasB", "children-newborns"},
};

}  // namespace vision_tables

using vision_tables::vision_notes;
