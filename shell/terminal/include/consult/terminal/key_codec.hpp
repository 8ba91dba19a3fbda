// Turning the bytes that the keyboard sends into key presses: one press, one key code.
#pragma once

#include <locale.h>

#include <array>
#include <bitset>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace consult {

// A key sequence that the terminal description names (kf1, kcuu1, kent ...), and the code
// that its key yields.
struct named_key {
  std::string bytes;  // starts with Escape
  std::uint8_t code = 0;
};

// The characters of a locale whose characters may take more than one byte and that is not
// UTF-8 (Big5, GBK, GB18030, Shift JIS, EUC ...), read by the C library's own rules for its
// character set (`mbrtowc`), so that a byte inside a character is never read as a key of its own.
class locale_characters {
 public:
  // The character set of the process's locale (LC_CTYPE).
  static std::shared_ptr<const locale_characters> current();
  // The character set of the locale `name` as the C library knows it, or nothing when it does
  // not know it (LOCPATH, where set, says where its locales are). Sets the process's LC_CTYPE
  // to it for the moment and back, so it is for start-up and tests, not for a running program
  // with other threads.
  static std::shared_ptr<const locale_characters> open(const std::string& name);
  ~locale_characters();
  locale_characters(const locale_characters&) = delete;
  locale_characters& operator=(const locale_characters&) = delete;

  struct read_result {
    enum class kind {
      character,   // `length` bytes make the character `value`
      incomplete,  // all the bytes are the start of a character
      broken,      // the first `length` bytes are a broken character
    } what;
    std::size_t length;
    char32_t value;
  };

  // The character at the start of `bytes` (not empty). A character is broken by the byte that
  // the character set does not allow where it stands. That byte begins the next key where no
  // character of the set has it at that place (a y behind an EUC lead byte, which wants a byte
  // from A1 on), as a byte that is no continuation does in UTF-8; and it is part of the broken
  // character where some character has it there (a y behind a Big5 or Shift JIS lead byte that
  // the C library has no character for with it), as a continuation byte is part of an overlong
  // UTF-8 form: a character of the terminal's that the C library lacks gives no answer through
  // its trail byte. So too behind a byte that begins no character of the set, which may lead
  // one of a set like it (Windows' Shift JIS, Big5-HKSCS): such a byte alone is incomplete, and
  // with a byte behind it that some character has second, broken with that byte.
  read_result read(std::string_view bytes) const;

  // Whether `byte` (from 0x80 on) can begin a character; one that cannot may be a C1 control.
  bool starts_character(unsigned char byte) const { return starts_[byte & 0x7Fu]; }

 private:
  explicit locale_characters(locale_t locale);
  // Finds `places_` by the C library's own reading, with the set's locale in use on the thread.
  void learn_places();
  locale_t locale_;
  std::array<bool, 128> starts_{};
  // For each place in a character after the first: the bytes that some character has there.
  std::array<std::bitset<256>, MB_LEN_MAX> places_{};
};

// Whether the C library reads some byte from 0x80 on as a character, or as the start of one,
// in the locale of the calling thread. A multibyte set always has such bytes; it has none when
// the C library found the locale but could not load the converter of its character set (its
// modules missing, or not where the C library looks), and then reads the set as ASCII, each
// byte of a character on its own.
bool reads_bytes_beyond_ascii();

// What the decoder needs to know of the terminal and the locale.
struct input_setup {
  bool utf8 = true;  // the locale's character set is UTF-8
  // Elsewhere, in a locale of one byte a character: the locale's character for each byte from
  // 0x80 on, or 0 where the locale has none (the C locale); such a byte starts a UTF-8 character
  // if one follows, since that is what nearly every terminal sends whatever the locale.
  std::array<char32_t, 128> upper_half{};
  // Elsewhere, in a locale whose characters may take more than one byte: its character set,
  // which then decides every byte from 0x80 on (`upper_half` is not used).
  std::shared_ptr<const locale_characters> multibyte;
  std::vector<named_key> keys;
};

// What the input at the start of a buffer comes to.
struct decoded_input {
  enum class kind {
    incomplete,  // may be the start of something longer: wait a little for more
    key,         // one key press, `code` its character code
    report,      // something the terminal told, or the rest of something too long: no key
  };
  kind what = kind::incomplete;
  std::size_t length = 0;  // the bytes it takes
  std::uint8_t code = 0;
  // The key came encoded by a keyboard protocol (kitty's, or xterm's modifyOtherKeys), so the
  // terminal driver never saw it as the control character it stands for.
  bool encoded = false;
  // For incomplete: what has come is part of one character cut in the middle of its bytes,
  // whose rest a slow link may bring later than the rest of a sequence. Whatever else is
  // unfinished (a sequence or string, opened by Escape, a C1 character or a raw C1 byte) is
  // waited for the escape delay only, so that it holds back typed keys no longer than that.
  bool inside_character = false;
  friend bool operator==(const decoded_input&, const decoded_input&) = default;
};

// The most bytes that one escape sequence, control string or run of broken UTF-8 takes in one
// step. Every key and every reply that a terminal sends to these programs is far shorter. One
// that reaches this length unended is decided there (one key, or a report where it is
// something the terminal told), and whatever of it still follows is taken as reports, without
// a key, up to its end (see `decoding_state`).
constexpr std::size_t longest_sequence = 4096;

// What the decoder carries from one step to the next: only the kind of sequence that ran past
// `longest_sequence` and whose rest is still to be passed over. A reader keeps one for its
// input and hands it to every step.
struct decoding_state {
  enum class inside : std::uint8_t {
    nothing,
    control_sequence,  // parameter and intermediate bytes, up to and with a final byte
    control_string,    // anything up to and with a string terminator or BEL
    broken_utf8,       // continuation bytes
  };
  inside rest = inside::nothing;
};

// How long the rest of an escape sequence may take to arrive when ESCDELAY does not say: long
// enough for a key's sequence over a slow link, short enough that Escape alone feels at once.
inline constexpr int default_escape_delay_ms = 25;

// The escape delay, in milliseconds, that the value `text` of ESCDELAY asks for (null where it
// is unset): a whole number from 1 to 9999 in decimal digits and nothing else. Anything else is
// the default, 0 too: with no wait at all, a report whose Escape comes in a read of its own
// would be taken as the keys that its other bytes are, and its y or n would answer.
int escape_delay_from(const char* text);

// The character code of a typed character: Enter (carriage return) is 13, the Backspace key
// (DEL or ^H) is 8, other ASCII codes are themselves (NUL 0), a character beyond ASCII is its
// code page 437 code where it has one, else 0.
std::uint8_t decode_character(char32_t c);

// Decodes the press at the start of `bytes` (not empty): one key, a report (something the
// terminal told, which is no key at all), or incomplete. Every press is one key. Which bytes
// make one key and what it is, and which are a report, is told beside the code that reads them
// in src/: characters (UTF-8, the locale's own set) in character_decoding.hpp, and the keys
// they make in key_codec.cpp; what begins with Escape (function and cursor keys, Alt, Escape
// alone) in key_codec.cpp; the C1 controls in sequence_reading.hpp; escape sequences, control
// strings, the keyboard protocols' keys and the terminal's reports in sequence_reading.cpp.
//
// Where `bytes` could be the start of a longer sequence, string or character, the result is
// incomplete while `more_may_come`, and otherwise whatever the bytes there are make. A reader
// that gets incomplete waits a bounded time for more (its escape delay, whatever opened the
// sequence or string; longer only where `inside_character` says a character was cut in the
// middle of its bytes), and then asks again with `more_may_come` false; an unended string
// thus holds back typed keys only until the input pauses for the escape delay, and never for
// more than `longest_sequence` bytes. Each step looks at no more than `longest_sequence` bytes,
// so decoding costs time linear in the input and the reader's buffer need not grow beyond that
// and one read.
//
// The rest of a sequence that ran past `longest_sequence` (recorded in `state`) is taken as
// reports; all of it but the last byte while more may come, so that the reader's wait for the
// rest still ends it when the input pauses.
decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup,
                           decoding_state& state);

// The same from a state that carries nothing: enough for input that holds no sequence longer
// than `longest_sequence`.
decoded_input decode_input(std::string_view bytes, bool more_may_come, const input_setup& setup);

}  // namespace consult
