// The printable edition of a review document: its model (the one its Markdown is written from)
// as groff -ms with tbl, for an A4 PDF that a clinical owner reads, and signs on its last page.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "review_model.hpp"

namespace review_print {

// What the edition adds to the document's own text.
struct edition_extras {
  // PDF pictures of the diagram's parts, in order; "FILE,WIDTH,HEIGHT" prints one WIDTH wide
  // and HEIGHT high (troff widths, "400p"), as many to a page as fit; "FILE" or "FILE,WIDTH"
  // alone fills a page.
  std::vector<std::string> diagrams;
  std::size_t pages = 0;  // the edition's page count, for "Page N of M"; 0: unknown
  std::string made_with;  // the tools that make the PDF, for its keywords
  // What the approved-content record says of the program as built: no record, nothing changed
  // since the approved content, or changes; with the change report's text for the last two.
  enum class approval { no_record, unchanged, changed };
  approval approved = approval::no_record;
  std::string change_report;
};

// Writes the edition of the review document `document`. Every page is headed by the
// program, its version and its content fingerprint (from the document's header table) and
// numbered at its foot; the contents list is left out (a printed page has no links); a table too
// wide for the page is left out, with a line that says so (the document tells the rules in
// words too); no heading or caption is left at the foot of a page; the diagram's parts follow,
// each kept whole on a page, as many to a page as fit; then a page tells what changed since the
// approved content, and the sign-off ends it: a decision box for each clinical note the document
// prints, with a line for the guideline versions checked, and the decision on the whole (approved,
// approved with conditions, rejected) with the signature fields.
void write_roff_edition(std::ostream& out, const eyecare_consult_paths::review_model& document,
                        const edition_extras& extras);

// A table's columns cut into groups that each fit `budget` characters across, every
// group repeating the first column (and, where there is more than one group, the last): each
// group lists its column indexes. `widths` are the narrowest each column can be, in characters.
// The edition prints a table only when this gives a single group.
std::vector<std::vector<std::size_t>> column_groups(const std::vector<std::size_t>& widths,
                                                    std::size_t budget);

}  // namespace review_print
