// The points of the clinical notes that concern each of vision_consult's conclusions, for the
// review document's links. The programs never show them.
#pragma once

#include "consult/engine/review_records.hpp"

namespace vision_tables {

// conclusion key, anchor of the note in docs/clinical-notes.md
inline constexpr consult::review_note vision_notes[] = {
    {"Optic Neuritis", "optic-neuritis-steroids"},
    {"Optic Neuritis", "giant-cell-arteritis"},
    {"Retrobulbar Optic Neuritis", "optic-neuritis-steroids"},
    {"CRAO", "crao-emergency"},
    {"CRAO", "giant-cell-arteritis"},
    {"CRAO", "retinal-detachment"},
    {"Optic Nerve or Chiasmal Lesion", "giant-cell-arteritis"},
    {"ON Chiasmal Other", "giant-cell-arteritis"},
    {"ON Chiasmal Other", "retinal-detachment"},
    {"Serous Leak In The Macula", "neovascular-amd"},
    {"Serous Leak", "neovascular-amd"},
    {"Keratoconus", "keratoconus-progression"},
    {"Macular Involvement", "neovascular-amd"},
    {"On chias", "giant-cell-arteritis"},
    {"On chias", "retinal-detachment"},
    {"Optic Nerve Involvement", "giant-cell-arteritis"},
    {"Macular Changes,Possible Degeneration", "neovascular-amd"},
    {"Dyst", "keratoconus-progression"},
};

}  // namespace vision_tables

using vision_tables::vision_notes;
