// The printable edition's pages of its own: the preamble that heads and numbers every page,
// the diagram's parts, the changes since the approved content and the sign-off.
#include <sstream>
#include <utility>

#include "roff_parts.hpp"

namespace review_print {

using eyecare_consult_paths::review_model;

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text)
    out += c == '\\' ? std::string("\\e") : std::string(1, c);
  return out;
}

std::string line_safe(std::string text) {
  if (!text.empty() && (text.front() == '.' || text.front() == '\''))
    text.insert(0, "\\&");
  return text;
}

namespace {

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// A shaded block, as the screens draw their banners: filled grey, one character cell wide.
void define_shades(std::ostream& out) {
  for (const auto& [glyph, grey] : {std::pair{"u2593", ".35"}, {"u2592", ".65"}, {"u2591", ".85"}})
    out << ".char \\[" << glyph << "] \\Z'\\v'.2m'\\D'Fg " << grey
        << "'\\D'P .6m 0 0 -.95m -.6m 0''\\h'.6m'\n";
}

}  // namespace

void write_preamble(std::ostream& out, const review_model& h, const edition_extras& extras) {
  const std::size_t pages = extras.pages;
  out << ".\\\" " << escaped(h.program)
      << ": the rules for review, the printable edition. Made by scripts/render-docs from\n"
      << ".\\\" the review document; regenerate it rather than editing it.\n"
      << ".pl 29.7c\n.nr PO 2.2c\n.nr LL 16.6c\n.nr HM 2c\n.nr FM 2c\n.nr PS 10\n.nr VS 12\n"
      << ".nr PD 0.5v\n.nr HY 0\n"
      << ".ds LH " << escaped(h.program) << ", version " << escaped(h.version) << "\n"
      << ".ds CH\n.ds RH content fingerprint \\f(CR" << escaped(h.fingerprint) << "\\fP\n"
      << ".ds LF\n.ds CF Page %" << (pages ? " of " + std::to_string(pages) : "")
      << "\n.ds RF\n.P1\n"
      << ".pdfinfo /Title " << escaped(h.program) << ": the rules for review, version "
      << escaped(h.version) << ", content fingerprint " << escaped(h.fingerprint) << "\n";
  if (!extras.made_with.empty())
    out << ".pdfinfo /Keywords made with " << escaped(extras.made_with) << "\n";
  define_shades(out);
}

// The diagram's parts, each under its heading and kept whole on one page, as many to a page as
// fit one below another; a part whose size is not given fills a page of its own.
void write_diagrams(std::ostream& out, const std::vector<std::string>& diagrams) {
  if (diagrams.empty())
    return;
  out << ".bp\n.SH 1\nThe decision diagram"
      << (diagrams.size() > 1 ? ", in " + std::to_string(diagrams.size()) + " parts" : "")
      << "\n.LP\nEach box is a question and each ellipse a conclusion; a dashed box stands for a "
         "question drawn in another part, which it names.\n";
  for (std::size_t i = 0; i < diagrams.size(); ++i) {
    // "FILE,WIDTH[,HEIGHT]": the picture scaled to WIDTH, HEIGHT high.
    std::vector<std::string> fields;
    std::istringstream in(diagrams[i]);
    for (std::string field; std::getline(in, field, ',');)
      fields.push_back(field);
    out << ".br\n"
        << (fields.size() > 2 ? ".ne " + fields[2] + "+4v\n"
            : i > 0           ? ".bp\n"
                              : "")
        << ".SH 2\nDecision diagram";
    if (diagrams.size() > 1)
      out << ", part " << i + 1 << " of " << diagrams.size();
    out << "\n.LP\n.PDFPIC -C " << fields[0];
    if (fields.size() > 1)
      out << ' ' << fields[1];
    out << "\n";
  }
}

namespace {

// A line of the change report as no-fill Courier: one longer than the line breaks after a
// blank, its rest indented under it.
void write_report_line(std::ostream& out, std::string line) {
  constexpr std::size_t room = 96;
  const std::size_t indent = line.find_first_not_of(' ');
  while (line.size() > room) {
    std::size_t cut = line.rfind(' ', room);
    if (cut == std::string::npos || cut <= indent + 4)
      cut = room;
    out << line_safe(escaped(line.substr(0, cut))) << "\n";
    line = std::string(indent == std::string::npos ? 4 : indent + 4, ' ') +
           line.substr(line[cut] == ' ' ? cut + 1 : cut);
  }
  out << line_safe(escaped(line)) << "\n";
}

}  // namespace

// What changed since the content last approved, from the approved-content record.
void write_changes_page(std::ostream& out, const review_model& h, const edition_extras& e) {
  out << ".bp\n.SH 1\nChanges since the approved content\n.LP\n";
  if (e.approved == edition_extras::approval::no_record) {
    out << "No approved content is on record for this program. Nothing in this edition has "
           "been approved before: every page of it is to be read, and none is known to be "
           "unchanged.\n";
    return;
  }
  out << (e.approved == edition_extras::approval::unchanged
              ? "Nothing has changed since the approved content: the program as built has the "
                "tables that were approved, and every answer sequence ends where it did."
              : "The program as built differs from the approved content as follows. A "
                "conclusion named under \\(lqSign-off voided\\(rq is to be read and signed "
                "again.")
      << " The change report of \\f(CReyecare_consult_paths --compare\\fP against the "
         "approved record of \\f(CR"
      << escaped(h.program) << "\\fP:\n.LP\n.nf\n.ft CR\n.ps 8\n.vs 9.6\n";
  // Not a display: a display is kept whole, and a long report would leave this page empty.
  for (const std::string& line : lines_of(e.change_report))
    write_report_line(out, line);
  out << ".ft\n.ps\n.vs\n.fi\n";
}

namespace {

// An empty tick box, as large as a capital letter.
constexpr std::string_view tick_box = "\\Z'\\v'.1m'\\D'p .7m 0 0 -.8m -.7m 0''\\h'1.1m'";

}  // namespace

void write_sign_off_page(std::ostream& out, const review_model& h,
                         const std::vector<std::string>& notes) {
  const std::string field = "\\l'9.5c'";
  out << ".bp\n.SH 1\nSign-off\n";
  if (!notes.empty()) {
    out << ".LP\nEach clinical note printed in this edition, with the owner's decision on it: "
           "accept the program as it stands on that point, change it as the note asks, or "
           "withdraw what it concerns from use. Under each, the versions of the guidelines "
           "checked.\n";
    for (const std::string& note : notes)
      out << ".br\n.ne 5v\n.LP\n\\fB" << note << "\\fR\n.br\n"
          << tick_box << "accept"
          << "\\h'2m'" << tick_box << "change\\h'2m'" << tick_box << "withdraw\n.br\n"
          << "Guideline versions checked:\\h'|6.5c'" << field << "\n";
  }
  out << ".br\n.ne 42v\n.LP\n"
      << "I have read this document page by page: every question, rule, conclusion, advisory "
         "and introduction page of\n\\f(CR"
      << escaped(h.program) << "\\fP, version " << escaped(h.version)
      << ", and record my decision on their use in this clinic.\n"
      << ".sp 0.5\n.LP\n\\fBDecision:\\fP\\h'|3c'" << tick_box << "approved\\h'2m'" << tick_box
      << "approved with conditions\\h'2m'" << tick_box << "rejected\n.sp 0.5\n.LP\n"
      << "Conditions:\\h'|3c'\\l'13.5c'\n.sp 1\n.LP\n\\h'|3c'\\l'13.5c'\n"
      << ".LP\nThe approval holds for the content fingerprint below and no other. Before use, "
         "check that \\f(CR"
      << escaped(h.program)
      << " --version\\fP prints the same fingerprint; a program that prints another is not "
         "the one signed here.\n"
      << ".sp 1.5\n.LP\n\\fBContent fingerprint signed:\\fP \\f(CB" << escaped(h.fingerprint)
      << "\\fP\n.sp 3\n";
  for (const char* name : {"Name", "Role", "Date", "Signature", "Fingerprint, copied by hand"})
    out << ".LP\n" << name << ":\\h'|6.5c'" << field << "\n.sp 2.5\n";
}

}  // namespace review_print
