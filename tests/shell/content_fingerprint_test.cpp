// The content fingerprint: SHA-256 itself, and that every kind of content change moves it.
#include "consult/engine/content_fingerprint.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixture_tables.hpp"

namespace {

// Checks the hash from the bottom up: first SHA-256 against known digests, then the form and
// repeatability of the fingerprint, then its sensitivity to content. For the last, a table of
// small changes is applied, each to a fresh editable copy of the fixture's profile, and the new
// fingerprint must differ from that of the unchanged copy. That comparison means something only if
// copying alone leaves the fingerprint as it was, so this is asserted before the changes are
// tried.
TEST(content_fingerprint, sha256_matches_the_standard_test_vectors) {
  struct vector_case {
    std::string input;
    std::string_view digest;
  };
  // SHA-256 works on blocks of 64 bytes and adds at least nine: one marker byte and an eight-byte
  // length. So "abc" fits one block (3 + 9 = 12), while 56 + 9 = 65 does not. The empty input is
  // padding alone, and a million bytes fill exactly 15625 blocks, which leaves the padding a block
  // of its own.
  const vector_case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the padding needs a second block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // On failure the size is printed rather than the input, which may be a million characters long.
  for (const vector_case& c : cases)
    EXPECT_EQ(consult::sha256_hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(content_fingerprint, is_sixteen_hex_digits_and_the_same_for_the_same_tables) {
  const std::string print = consult::content_fingerprint(fixture::profile);
  EXPECT_EQ(print.size(), 16u);
  // Upper-case hex digits would fail here too.
  EXPECT_EQ(print.find_first_not_of("0123456789abcdef"), std::string::npos) << print;
  // The copy is another object with the same content, so the fingerprint may not depend on where
  // the profile itself stands in memory.
  consult::program_profile copy = fixture::profile;
  EXPECT_EQ(consult::content_fingerprint(copy), print);
}

// Reviewers' records for the fixture's conclusions, which its profile leaves out.
constexpr consult::conclusion_title titles[] = {{"First", "the first conclusion"},
                                                {"Second", "the second conclusion"}};
// Two rows, so that the changes below can drop one note and still leave one, or give the second
// the first one's conclusion.
constexpr consult::review_note notes[] = {{"First", "first-note"}, {"Second", "second-note"}};

// A copy of the fixture's profile whose every table can be changed in place: one field at a time.
struct editable_profile {
  // Changes to the name, window titles, creation order and another-consult prompt go straight into
  // this member. A table set here directly would be lost, because fingerprint() overwrites it with
  // the vector below.
  consult::program_profile profile = fixture::profile;
  // The window places are not part of the profile; they go to content_fingerprint as its second
  // argument.
  std::array<consult::window_place, 3> places = consult::window_places;
  // Taken from two_pages, not from the fixture's profile, so the profile that the copy is compared
  // with below has to be given the same pages.
  std::vector<consult::introduction_page> introduction{std::begin(fixture::two_pages),
                                                       std::end(fixture::two_pages)};
  std::vector<std::string_view> credits{std::begin(fixture::credits), std::end(fixture::credits)};
  std::vector<std::string_view> apology{std::begin(fixture::apology), std::end(fixture::apology)};
  std::vector<consult::question_row> questions{std::begin(fixture::questions),
                                               std::end(fixture::questions)};
  std::vector<consult::rule> rules{std::begin(fixture::rules), std::end(fixture::rules)};
  std::vector<consult::advisory> advisories{std::begin(fixture::advisories),
                                            std::end(fixture::advisories)};
  std::vector<consult::conclusion_title> conclusion_titles{std::begin(titles), std::end(titles)};
  std::vector<consult::review_note> review_notes{std::begin(notes), std::end(notes)};
  std::vector<consult::finding_name> finding_names{std::begin(fixture::finding_names),
                                                   std::end(fixture::finding_names)};
  // Adding to the end of a deque leaves its earlier elements in place, so one change may make
  // several blocks, as the page split does.
  std::deque<std::vector<std::string_view>> made;  // texts written for a change; never moved

  // The lines are copied because the list's own array is gone once the call is over. The texts
  // themselves are string literals, which last as long as the program.
  consult::text_block block(std::initializer_list<std::string_view> lines) {
    return made.emplace_back(lines);
  }
  // Puts the tables into the profile only when the hash is wanted, so that it sees them as the
  // change left them, whether a row was edited, dropped or the whole vector replaced.
  std::string fingerprint() {
    profile.introduction = introduction;
    profile.credits = credits;
    profile.fallback_apology = apology;
    profile.questions = questions;
    profile.rules = rules;
    profile.advisories = advisories;
    profile.review = {conclusion_titles, review_notes, finding_names};
    return consult::content_fingerprint(profile, places);
  }
};

// One row per field that changes what a consultation asks, records, decides or shows: leaving
// any of them out of the hash lets a changed program pass for the signed one.
TEST(content_fingerprint, changes_with_every_field_of_the_profile) {
  using consult::absent;
  using consult::present;
  struct change_case {
    std::string_view field;
    // Gets the whole copy, since a change may touch the profile, the window places or a table.
    std::function<void(editable_profile&)> change;
  };
  const change_case cases[] = {
      {"program name", [](auto& e) { e.profile.program_name = "other_consult"; }},
      {"window title", [](auto& e) { e.profile.window_titles[0] = "CONSULTS"; }},
      {"window creation order",
       [](auto& e) {
         // The same three numbers in another order, so the hash has to depend on their sequence.
         e.profile.creation_order = {1, 3, 2};
       }},
      {"window row", [](auto& e) { e.places[1].row = 2; }},
      {"window column", [](auto& e) { e.places[1].column = 2; }},
      {"window height", [](auto& e) { e.places[1].height = 23; }},
      {"window width", [](auto& e) { e.places[1].width = 78; }},
      {"introduction page count", [](auto& e) { e.introduction.pop_back(); }},
      {"introduction line",
       [](auto& e) { e.introduction[0].lines = e.block({"  Introduction 1"}); }},
      {"introduction beep", [](auto& e) { e.introduction[0].beep_before_prompt = false; }},
      {"introduction continue prompt", [](auto& e) { e.introduction[0].continue_prompt = " KEY"; }},
      {"introduction line break after the prompt",
       [](auto& e) { e.introduction[0].line_break_after_prompt = false; }},
      {"introduction key policy",
       [](auto& e) { e.introduction[0].policy = consult::key_policy::space_continues; }},
      {"another-consult lead-in", [](auto& e) { e.profile.another_consult.lead_in = " "; }},
      {"another-consult text", [](auto& e) { e.profile.another_consult.text = "Again (y/n) ?"; }},
      {"another-consult line break",
       [](auto& e) { e.profile.another_consult.line_break = consult::prompt_break::none; }},
      {"credits line", [](auto& e) { e.credits[1] = "  fixture credit"; }},
      // Two lines joined into one with the same characters must not collide.
      {"credits line count",
       [](auto& e) {
         // An empty line adds no characters of its own, so the hash must also take in where lines
         // end or how many there are.
         e.credits = {"", "  fixture credits"};
       }},
      {"apology line", [](auto& e) { e.apology[1] = " Sorry, no conclusion!"; }},
      {"apology line count", [](auto& e) { e.apology.pop_back(); }},
      {"question finding key", [](auto& e) { e.questions[2].finding_key = "gamma2"; }},
      {"question prompt", [](auto& e) { e.questions[0].prompt = " Is alpha seen (y/n)?"; }},
      {"question recorded key", [](auto& e) { e.questions[3].recorded_key = "beta"; }},
      {"rule conclusion key",
       [](auto& e) {
         // The rule is replaced whole, but only its conclusion key differs; the conditions stay
         // alpha, then beta.
         e.rules[0] = {"Firsts", {present("alpha"), present("beta")}};
       }},
      {"condition finding key",
       [](auto& e) {
         e.rules[0] = {"First", {present("alpha"), present("gamma")}};
       }},
      {"condition polarity",
       [](auto& e) {
         // The fixture's second rule needs gamma absent; here the same finding must be present.
         e.rules[1] = {"Second", {present("alpha"), present("gamma")}};
       }},
      {"condition order",
       [](auto& e) {
         // Both orders hold for the same answers, but the first condition decides which question
         // is put first: beta here, alpha in the fixture.
         e.rules[0] = {"First", {present("beta"), present("alpha")}};
       }},
      {"rule order", [](auto& e) { std::swap(e.rules[0], e.rules[1]); }},
      {"advisory conclusion key",
       [](auto& e) {
         // The text stays the fixture's, so only the key can move the fingerprint.
         e.advisories[3] = {"Alias2", fixture::alias_text};
       }},
      {"advisory line",
       [](auto& e) {
         // One more blank inside the last line is the whole change, so blanks have to count.
         e.advisories[0] = {"First", e.block({"   FIRST heading", "", " first  body"})};
       }},
      {"advisory break prompt",
       [](auto& e) {
         // Both pages keep their lines; only the prompt between them is shorter.
         e.advisories[2] = {"Paged", {{fixture::paged_one, " Press a key"}, {fixture::paged_two}}};
       }},
      // The same lines, split at another place.
      {"advisory page split",
       [](auto& e) {
         // In the fixture " page one" stands under the heading, before the key is pressed. Here it
         // moves to the second page, beside " page two".
         e.advisories[2] = {"Paged",
                            {{e.block({"   PAGED heading"}), " Press a key for page two"},
                             {e.block({" page one", " page two"})}}};
       }},
      {"conclusion title", [](auto& e) { e.conclusion_titles[0].title = "the 1st conclusion"; }},
      {"conclusion title's conclusion",
       [](auto& e) { e.conclusion_titles[1].conclusion_key = "Third"; }},
      {"conclusion titles swapped",
       [](auto& e) { std::swap(e.conclusion_titles[0].title, e.conclusion_titles[1].title); }},
      {"conclusion title dropped", [](auto& e) { e.conclusion_titles.pop_back(); }},
      {"finding in words, yes", [](auto& e) { e.finding_names[1].yes = "beta present"; }},
      {"finding in words, no", [](auto& e) { e.finding_names[1].no = "beta absent"; }},
      {"finding in words, yes and no swapped",
       [](auto& e) { std::swap(e.finding_names[0].yes, e.finding_names[0].no); }},
      {"finding in words, its finding", [](auto& e) { e.finding_names[2].finding_key = "gamma2"; }},
      {"clinical-note link", [](auto& e) { e.review_notes[0].note_id = "other-note"; }},
      {"clinical-note link's conclusion",
       [](auto& e) { e.review_notes[1].conclusion_key = "First"; }},
      {"clinical-note link dropped", [](auto& e) { e.review_notes.pop_back(); }},
  };
  editable_profile unchanged;
  const std::string original = unchanged.fingerprint();
  // Builds the expected profile straight from the fixture's arrays, without the vectors, to show
  // that going through them changes nothing.
  consult::program_profile two_pages = fixture::profile;
  two_pages.introduction = fixture::two_pages;
  two_pages.review = {titles, notes, fixture::finding_names};
  // An assertion that ends the test, because the comparisons below prove nothing if the copying
  // itself moves the fingerprint.
  ASSERT_EQ(original, consult::content_fingerprint(two_pages)) << "the copy itself changed it";
  for (const change_case& c : cases) {
    // A fresh copy for each case, so that changes don't pile up and a difference can come only
    // from the field named.
    editable_profile e;
    c.change(e);
    // A failure doesn't stop the loop, so one run names every field that the hash misses.
    EXPECT_NE(e.fingerprint(), original) << c.field;
  }
}

}  // namespace
