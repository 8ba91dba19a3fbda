// Runs the whole program on the scripted device along each chosen sequence and writes down the
// screen at every key read.
#include "screen_album.hpp"

#include <cctype>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string_view>

#include "consult/console/screen_text.hpp"
#include "consult/replay/answer_paths.hpp"
#include "consult/replay/scripted_device.hpp"

namespace consult_screens {

namespace {

using consult::consultation_record;
using consult::program_profile;

// Writes one caption line and then the picture as text. The cursor position goes into the caption
// only when the snapshot holds one.
void add_screen(std::string& text, const std::string& caption,
                const consult::scripted_device::snapshot& shown) {
  text += "== " + caption;
  if (shown.cursor)
    text += ", cursor at row " + std::to_string(shown.cursor->row) + " column " +
            std::to_string(shown.cursor->column);
  text += '\n';
  text += consult::screen_text(shown.picture);
}

// The number of pages shown for a conclusion. sequence_album subtracts one to get the page breaks,
// so the result has to be at least 1.
std::size_t page_count(const program_profile& p, std::string_view conclusion) {
  const consult::advisory* a = consult::find_advisory(p.advisories, conclusion);
  return a ? a->pages().size() : 1;  // the fallback apology is one page
}

// A conclusion key as part of a file name: letters and digits kept, anything else as '_'.
std::string file_part(std::string_view key) {
  std::string part;
  // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
  // be.
  for (char c : key)
    part += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return part;
}

// Plays the whole program once and picks the screens by position. The reads come in the order of
// the keys: introduction pages, questions, page breaks, then the another-consult prompt.
album sequence_album(const program_profile& p, const consultation_record& r) {
  const std::size_t intro = p.introduction.size();
  const std::size_t breaks = page_count(p, r.conclusion) - 1;
  // With two introduction pages, the answers "yn" and a three-page advisory this is two blanks,
  // "yn", two blanks and "n": seven keys.
  const std::string keys = std::string(intro, ' ') + r.keys + std::string(breaks, ' ') + 'n';
  const auto reads = consult::screens_at_reads(p, keys);
  // The unchecked indexing below relies on exactly one read for each key.
  if (reads.size() != intro + r.keys.size() + breaks + 1)
    throw std::logic_error("the run on " + r.keys + " did not read the keys it was given");

  album a;
  a.name = r.conclusion.empty() ? "fallback" : "conclusion_" + file_part(r.conclusion);
  a.text =
      std::string(p.program_name) + ", answers " + r.keys + ": " +
      (r.conclusion.empty() ? "the fallback apology" : "conclusion " + std::string(r.conclusion)) +
      '\n';
  // Starts past the introduction, whose screens introduction_album writes.
  std::size_t at = intro;
  for (std::size_t q = 0; q < r.questions.size(); ++q, ++at)
    add_screen(a.text, "question \"" + std::string(r.questions[q]) + "\", answered " + r.keys[q],
               reads[at]);
  for (std::size_t b = 1; b <= breaks; ++b, ++at)
    add_screen(a.text, "page break " + std::to_string(b), reads[at]);
  add_screen(a.text, "another consult", reads[at]);
  return a;
}

// Supplies one blank per introduction page and no answers, so only the introduction's reads are
// used here.
album introduction_album(const program_profile& p) {
  const std::size_t pages = p.introduction.size();
  const auto reads = consult::screens_at_reads(p, std::string(pages, ' '));
  album a{"introduction", std::string(p.program_name) + ": the introduction\n"};
  for (std::size_t i = 0; i < pages; ++i)
    add_screen(a.text, "introduction page " + std::to_string(i + 1), reads.at(i));
  return a;
}

}  // namespace

std::vector<album> albums_of(const program_profile& profile) {
  std::vector<album> albums{introduction_album(profile)};
  std::map<std::string, std::string_view> names;
  for (const auto& [conclusion, record] : consult::shortest_answer_paths(profile)) {
    album a = sequence_album(profile, record);
    // file_part can map different keys to one name: "A-1" and "A_1" both give "conclusion_A_1".
    // Stopping here keeps one album from overwriting the other's file.
    if (!names.try_emplace(a.name, conclusion).second)
      throw std::logic_error("two conclusions share the file name " + a.name);
    albums.push_back(std::move(a));
  }
  return albums;
}

}  // namespace consult_screens
