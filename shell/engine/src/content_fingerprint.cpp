// The content fingerprint: the profile laid out as one byte string, then hashed with SHA-256.
#include "consult/engine/content_fingerprint.hpp"

#include <array>
#include <cstdint>

namespace consult {

namespace {

// SHA-256 (FIPS 180-4), small and self-contained: the fingerprint must not depend on a library
// that the programs otherwise do without.
class sha256 {
 public:
  // Compresses each time the block fills, so filled_ is below 64 on return and room for the
  // padding byte is certain. How the input is split between calls does not affect the digest.
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      block_[filled_++] = static_cast<std::uint8_t>(c);
      if (filled_ == block_.size())
        compress();
    }
    length_ += bytes.size();
  }

  // Pads the message and gives the digest. The padding goes straight into block_, not through add,
  // so it is not counted in length_. state_ is not reset afterwards, so one object hashes one
  // message.
  std::array<std::uint8_t, 32> finish() {
    const std::uint64_t bits = length_ * 8;
    block_[filled_++] = 0x80;
    // The last 8 bytes of the final block hold the length. With 55 bytes waiting, the 0x80 makes
    // 56 and the length still fits; with 56 it makes 57, so this block is filled with zeros and
    // another one carries the length.
    if (filled_ > 56) {
      while (filled_ < 64)
        block_[filled_++] = 0;
      compress();
    }
    while (filled_ < 56)
      block_[filled_++] = 0;
    // Highest byte first: a message of 3 bytes is 24 bits, so the block ends in seven zero bytes
    // and 0x18.
    for (int i = 7; i >= 0; --i)
      block_[filled_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    compress();
    std::array<std::uint8_t, 32> digest{};
    for (std::size_t i = 0; i < 8; ++i)
      for (std::size_t j = 0; j < 4; ++j)
        digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
    return digest;
  }

 private:
  static constexpr std::array<std::uint32_t, 64> round_constants{
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
      0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
      0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
      0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
      0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
      0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
      0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
      0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};

  // n must be from 1 to 31, since a shift by 32 is undefined; the callers pass constants from 2 to
  // 25.
  static constexpr std::uint32_t rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
  }

  // Mixes one full block into state_. The additions rely on unsigned 32-bit arithmetic wrapping
  // round.
  void compress() {
    std::array<std::uint32_t, 64> w{};
    // Bytes are joined by shifts, highest first, so the result does not depend on the machine's
    // byte order.
    for (std::size_t i = 0; i < 16; ++i)
      w[i] = std::uint32_t{block_[4 * i]} << 24 | std::uint32_t{block_[4 * i + 1]} << 16 |
             std::uint32_t{block_[4 * i + 2]} << 8 | std::uint32_t{block_[4 * i + 3]};
    for (std::size_t i = 16; i < 64; ++i) {
      const std::uint32_t s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on a copy because the old state_ is still needed for the sum at the end.
    std::array<std::uint32_t, 8> v = state_;
    for (std::size_t i = 0; i < 64; ++i) {
      const std::uint32_t s1 = rotate(v[4], 6) ^ rotate(v[4], 11) ^ rotate(v[4], 25);
      const std::uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
      const std::uint32_t t1 = v[7] + s1 + choose + round_constants[i] + w[i];
      const std::uint32_t s0 = rotate(v[0], 2) ^ rotate(v[0], 13) ^ rotate(v[0], 22);
      const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      const std::uint32_t t2 = s0 + majority;
      // The whole new array is built from the old values before it is assigned, so the shift by
      // one place needs no temporaries.
      v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (std::size_t i = 0; i < 8; ++i)
      state_[i] += v[i];
    // add and finish both count on starting again at the front of the block after a compression.
    filled_ = 0;
  }

  std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<std::uint8_t, 64> block_{};
  std::size_t filled_ = 0;
  std::uint64_t length_ = 0;
};

// Each byte gives two digits, leading zero included, so a 32-byte digest is always 64 characters.
std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text;
}

// Feeds every field with its length in front, so that moving text from one field to the next
// (or a line break into a line) can never give the same bytes.
class content_writer {
 public:
  // Keeps only a reference, so the hash must outlive the writer.
  explicit content_writer(sha256& hash) : hash_(hash) {}

  // The fields "ab" and "c" go in as 2:ab1:c, while "a" and "bc" go in as 1:a2:bc.
  void field(std::string_view text) {
    number(text.size());
    hash_.add(text);
  }
  // The colon ends the number: 1 then 12 gives 1:12: and 11 then 2 gives 11:2:, which would
  // otherwise both be 112.
  void number(std::size_t n) { hash_.add(std::to_string(n) + ":"); }
  // The line count comes first, so an empty block (0:) differs from a block of one empty line
  // (1:0:).
  void block(text_block lines) {
    number(lines.size());
    for (const std::string_view line : lines)
      field(line);
  }

 private:
  sha256& hash_;
};

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  sha256 hash;
  hash.add(bytes);
  return hex(hash.finish());
}

// The order and form of what is written here are part of the result: adding, dropping or moving a
// field changes the fingerprint of every program, even one whose tables stay the same. Lists whose
// length varies by program, such as rules and advisories, are preceded by their count, so an entry
// cannot pass from one list to the next unnoticed.
std::string content_fingerprint(const program_profile& profile,
                                const std::array<window_place, 3>& places) {
  sha256 hash;
  content_writer out(hash);
  out.field(profile.program_name);
  for (const window_place& place : places)
    for (const int n : {place.row, place.column, place.height, place.width})
      out.number(static_cast<std::size_t>(n));
  for (const std::string_view title : profile.window_titles)
    out.field(title);
  for (const int window : profile.creation_order)
    out.number(static_cast<std::size_t>(window));
  out.number(profile.introduction.size());
  for (const introduction_page& page : profile.introduction) {
    out.block(page.lines);
    out.field(page.continue_prompt);
    out.number(page.beep_before_prompt ? 1 : 0);
    out.number(page.line_break_after_prompt ? 1 : 0);
    // The policy is written as 0 or 1, not by its enumerator's value, so reordering key_policy
    // would leave the fingerprint alone.
    out.number(page.policy == key_policy::space_continues ? 0 : 1);
  }
  out.field(profile.another_consult.lead_in);
  out.field(profile.another_consult.text);
  // Here the enumerator's own value is hashed, so renumbering prompt_break changes fingerprints.
  out.number(static_cast<std::size_t>(profile.another_consult.line_break));
  out.block(profile.credits);
  out.block(profile.fallback_apology);
  out.number(profile.questions.size());
  for (const question_row& row : profile.questions) {
    out.field(row.finding_key);
    out.field(row.prompt);
    out.field(row.recorded_key);
  }
  // Rules go in by position because the search stops at the first that holds: swapping two can
  // change the advice, and so changes the fingerprint.
  out.number(profile.rules.size());
  for (const rule& r : profile.rules) {
    out.field(r.conclusion_key);
    out.number(r.conditions().size());
    for (const condition& c : r.conditions()) {
      out.field(c.finding_key);
      out.number(c.wanted == polarity::present ? 1 : 0);
    }
  }
  out.number(profile.advisories.size());
  for (const advisory& a : profile.advisories) {
    out.field(a.conclusion_key);
    out.number(a.pages().size());
    for (const advisory_page& page : a.pages()) {
      out.block(page.lines);
      out.field(page.break_prompt);
    }
  }
  // What the printed edition shows beside the tables, and the owner signs with them.
  out.number(profile.review.titles.size());
  for (const conclusion_title& t : profile.review.titles) {
    out.field(t.conclusion_key);
    out.field(t.title);
  }
  out.number(profile.review.finding_names.size());
  for (const finding_name& n : profile.review.finding_names) {
    out.field(n.finding_key);
    out.field(n.yes);
    out.field(n.no);
  }
  out.number(profile.review.notes.size());
  for (const review_note& n : profile.review.notes) {
    out.field(n.conclusion_key);
    out.field(n.note_id);
  }
  // Keeps the first 16 of the 64 digits, that is 64 bits of the digest.
  return hex(hash.finish()).substr(0, 16);
}

}  // namespace consult
