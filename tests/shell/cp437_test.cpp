// The glyph table and UTF-8 encoding that screen text and the terminal rely on.
#include "consult/console/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(cp437, glyphs_of_frames_shades_and_control_codes) {
  struct expected {
    int code;
    const char* utf8;
  };
  const expected cases[] = {
      {0x00, " "}, {0x1B, "←"}, {0x07, "•"},      {0x3B, ";"}, {0xB1, "▒"}, {0xB2, "▓"},
      {0xB3, "│"}, {0xC4, "─"}, {0xDA, "┌"},      {0xBF, "┐"}, {0xC0, "└"}, {0xD9, "┘"},
      {0x7F, "⌂"}, {0xE1, "ß"}, {0xFF, "\u00A0"}, {'A', "A"},
  };
  for (const expected& e : cases) {
    std::string out;
    consult::append_utf8(out, consult::cp437_glyphs[e.code]);
    EXPECT_EQ(out, e.utf8) << "code " << e.code;
  }
}

// Starts at 0x80 because below it glyphs repeat: code 0 shows the same blank as the space, so that
// glyph could not lead back to a single code. insert() reports false in `second` for a glyph
// already seen.
TEST(cp437, every_code_above_127_has_its_own_glyph_and_maps_back) {
  std::set<char32_t> seen;
  for (int code = 0x80; code < 0x100; ++code) {
    const char32_t glyph = consult::cp437_glyphs[code];
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(consult::cp437_code_of(glyph), code);
  }
  EXPECT_EQ(consult::cp437_code_of(U'a'), 'a');
  EXPECT_EQ(consult::cp437_code_of(U'\u20AC'), std::nullopt);  // the euro sign has no code
}

TEST(cp437, utf8_lengths) {
  std::string out;
  // U+00E9 is above 0x7F and needs two bytes: its top bits give 0xC0 | 3 = 0xC3, its low six bits
  // 0x80 | 0x29 = 0xA9.
  consult::append_utf8(out, U'\u00E9');
  EXPECT_EQ(out, "\xC3\xA9");
  out.clear();
  consult::append_utf8(out, U'\U0001F600');
  EXPECT_EQ(out.size(), 4u);
}

}  // namespace
