// What the printable edition's two halves share: roff_edition.cpp writes the document's own
// blocks, roff_pages.cpp the pages the edition adds around them.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "roff_edition.hpp"

namespace review_print {

// Text for troff: its backslashes escaped.
std::string escaped(std::string_view text);
// A line that would open with a full stop or an apostrophe (a request) made harmless.
std::string line_safe(std::string text);

// Every page headed by the program, its version and its content fingerprint, numbered at its
// foot; the PDF's title and keywords.
void write_preamble(std::ostream& out, const eyecare_consult_paths::review_model& h,
                    const edition_extras& extras);
void write_diagrams(std::ostream& out, const std::vector<std::string>& diagrams);
void write_changes_page(std::ostream& out, const eyecare_consult_paths::review_model& h,
                        const edition_extras& e);
// `notes`: the headings of the clinical notes printed, as troff.
void write_sign_off_page(std::ostream& out, const eyecare_consult_paths::review_model& h,
                         const std::vector<std::string>& notes);

}  // namespace review_print
