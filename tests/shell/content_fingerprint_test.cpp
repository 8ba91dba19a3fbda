// The content fingerprint: SHA-256 itself, and that every kind of content change moves it.
#include "consult/engine/content_fingerprint.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixture_tables.hpp"

namespace {

TEST(content_fingerprint, sha256_matches_the_standard_test_vectors) {
  struct vector_case {
    std::string input;
    std::string_view digest;
  };
  const vector_case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the padding needs a second block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const vector_case& c : cases)
    EXPECT_EQ(consult::sha256_hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(content_fingerprint, is_sixteen_hex_digits_and_the_same_for_the_same_tables) {
  const std::string print = consult::content_fingerprint(fixture::profile);
  EXPECT_EQ(print.size(), 16u);
  EXPECT_EQ(print.find_first_not_of("0123456789abcdef"), std::string::npos) << print;
  consult::program_profile copy = fixture::profile;
  EXPECT_EQ(consult::content_fingerprint(copy), print);
}

TEST(content_fingerprint, changes_with_every_kind_of_content_change) {
  static constexpr consult::question_row other_prompt[] = {
      {"alpha", " Is alpha seen (y/n)?"},
      {"beta", " Is beta seen (y/n) ?"},
      {"gamma", " Is gamma seen (y/n) ?"},
      {"alias", " Is alpha seen again (y/n) ?", "alpha"},
  };
  static constexpr consult::rule swapped_polarity[] = {
      {"First", {consult::present("alpha"), consult::present("beta")}},
      {"Second", {consult::present("alpha"), consult::present("gamma")}},
      {"Paged", {consult::present("beta"), consult::present("gamma")}},
      {"Alias", {consult::present("alias")}},
  };
  static constexpr consult::rule moved_rule[] = {
      {"Second", {consult::present("alpha"), consult::absent("gamma")}},
      {"First", {consult::present("alpha"), consult::present("beta")}},
      {"Paged", {consult::present("beta"), consult::present("gamma")}},
      {"Alias", {consult::present("alias")}},
  };
  static constexpr std::string_view changed_line[] = {"   FIRST heading", "", " first  body"};
  static constexpr consult::advisory changed_advisory[] = {
      {"First", changed_line},
      {"Second", fixture::second_text},
      {"Paged", {{fixture::paged_one, " Press a key for page two"}, {fixture::paged_two}}},
      {"Alias", fixture::alias_text},
  };
  // Two lines joined into one with the same characters must not collide.
  static constexpr std::string_view joined_credits[] = {"", "  fixture credits"};
  struct change_case {
    std::string_view what;
    std::function<void(consult::program_profile&)> change;
  };
  const change_case cases[] = {
      {"a prompt", [](auto& p) { p.questions = other_prompt; }},
      {"a condition's polarity", [](auto& p) { p.rules = swapped_polarity; }},
      {"the rule order", [](auto& p) { p.rules = moved_rule; }},
      {"an advisory line", [](auto& p) { p.advisories = changed_advisory; }},
      {"the credits' line count", [](auto& p) { p.credits = joined_credits; }},
      {"a window title", [](auto& p) { p.window_titles[0] = "CONSULTS"; }},
      {"the introduction", [](auto& p) { p.introduction = fixture::two_pages; }},
      {"the another-consult prompt", [](auto& p) { p.another_consult.text = "Again (y/n) ?"; }},
      {"the prompt's line break",
       [](auto& p) { p.another_consult.line_break = consult::prompt_break::none; }},
  };
  const std::string original = consult::content_fingerprint(fixture::profile);
  for (const change_case& c : cases) {
    consult::program_profile changed = fixture::profile;
    c.change(changed);
    EXPECT_NE(consult::content_fingerprint(changed), original) << c.what;
  }
}

}  // namespace
