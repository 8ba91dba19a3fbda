// Ten thousand random keys on each program: no crash, no leak and no stray byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "consult/console/cp437.hpp"
#include "consult/console/screen_text.hpp"
#include "fault_programs.hpp"
#include "model_screen.hpp"
#include "output_audit.hpp"
#include "tmux_pane.hpp"
#include "typed_keys.hpp"

namespace {

using consult_faults::built_program;
using consult_faults::built_programs;
using consult_faults::on_screen;
using test_support::shell_quote;
using test_support::tmux_options;
using test_support::tmux_pane;
using namespace std::chrono_literals;
using consult_faults::is_signal_byte;
using consult_faults::vocabulary;
using consult_faults::without_run_marker;

// The terminal of a pane, opened beside the program to see how much typed input it has not
// read yet.
class pane_input {
 public:
  explicit pane_input(const std::string& tty)
      : fd_(open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {}
  ~pane_input() {
    if (fd_ >= 0)
      close(fd_);
  }
  pane_input(const pane_input&) = delete;
  pane_input& operator=(const pane_input&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int unread() const {
    int n = 0;
    return ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
  }

 private:
  int fd_;
};

// ---- the random keys ----

enum class key_class {
  steering,
  any_byte,
  terminal_key,
  foreign_sequence,
  terminal_report,
  terminal_reply,
  utf8_character
};

constexpr std::array<std::pair<key_class, const char*>, 7> key_class_names{{
    {key_class::steering, "space, y and n"},
    {key_class::any_byte, "single bytes"},
    {key_class::terminal_key, "the terminal's key sequences"},
    {key_class::foreign_sequence, "other escape sequences"},
    {key_class::terminal_report, "mouse, paste and focus reports"},
    {key_class::terminal_reply, "replies, control strings and protocol-encoded keys"},
    {key_class::utf8_character, "UTF-8 characters, valid or not"},
}};

struct soak_key {
  std::string bytes;
  key_class kind;
};

// Keys drawn from a fixed seed. Escape sequences whose shape curses itself sends are left out,
// so that the audit can tell any of them that comes back out (output_audit.hpp).
class key_source {
 public:
  explicit key_source(std::uint64_t seed) : random_(seed) {
    for (const std::string& k : vocabulary().key_sequences)
      if (!k.empty() && distinct_from_output(k) &&
          std::none_of(k.begin(), k.end(), [](char b) { return is_signal_byte(b); }))
        terminal_keys_.push_back(k);
  }

  std::size_t terminal_keys() const { return terminal_keys_.size(); }

  soak_key next() {
    // Mostly keys that take the program on, so that the runs reach every kind of wait.
    const int pick = number(0, 99);
    if (pick < 40)
      return {std::string(1, " yyn"[number(0, 3)]), key_class::steering};
    if (pick < 62)
      return {any_byte(), key_class::any_byte};
    if (pick < 71)
      return {terminal_keys_[index(terminal_keys_.size())], key_class::terminal_key};
    if (pick < 81)
      return {foreign_sequence(), key_class::foreign_sequence};
    if (pick < 85)
      return {terminal_report(), key_class::terminal_report};
    if (pick < 89)
      return {terminal_reply(), key_class::terminal_reply};
    return {utf8_character(), key_class::utf8_character};
  }

  // How many keys go in one send: mostly a few, sometimes a burst.
  std::size_t chunk_length() { return number(0, 39) == 0 ? number(50, 200) : number(1, 4); }

 private:
  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::size_t index(std::size_t size) { return static_cast<std::size_t>(number(0, int(size) - 1)); }
  char byte(int low, int high) { return static_cast<char>(number(low, high)); }

  static bool distinct_from_output(std::string_view bytes) {
    for (const std::string& sequence : consult_faults::escape_sequences_in(bytes))
      if (vocabulary().sequence_shapes.contains(consult_faults::shape_of(sequence)))
        return false;
    return true;
  }

  std::string any_byte() {
    for (;;) {
      const auto b = static_cast<unsigned char>(number(0, 255));
      if (!is_signal_byte(b))
        return std::string(1, static_cast<char>(b));
    }
  }

  std::string payload(int longest) {
    std::string text;
    for (int n = number(0, longest); n > 0; --n)
      text += byte(0x20, 0x7E);
    return text;
  }

  std::string foreign_sequence() {
    for (;;) {
      std::string s = "\x1b";
      switch (number(0, 5)) {
        case 0:  // a control sequence with parameters, maybe private, maybe an intermediate
          s += '[';
          if (number(0, 3) == 0)
            s += "?><="[number(0, 3)];
          for (int n = number(0, 3); n > 0; --n)
            s += std::to_string(number(0, 9999)) + (n > 1 ? ";" : "");
          if (number(0, 4) == 0)
            s += byte(0x20, 0x2F);
          s += byte(0x40, 0x7E);
          break;
        case 1:  // single shift 3 with any character
          s += 'O';
          s += byte(0x20, 0x7E);
          break;
        case 2:  // an operating system command, ended by BEL, by ST or not at all
          s.append("]").append(std::to_string(number(0, 120))).append(";").append(payload(24));
          s += std::array<const char*, 3>{"\a", "\x1b\\", ""}[index(3)];
          break;
        case 3:  // a device control string
          s.append("P").append(payload(24)).append("\x1b\\");
          break;
        case 4:  // Alt with a key
          s += byte(0x20, 0x7E);
          break;
        default:  // Escape twice, then a control sequence
          s += "\x1b[" + std::to_string(number(1, 99)) + byte(0x40, 0x7E);
          break;
      }
      if (distinct_from_output(s))
        return s;
    }
  }

  // What a terminal reports when an earlier program left its modes on: clicks in every form,
  // paste markers, focus changes. Sent even where the shape is one that curses uses too (the
  // X10 click starts as delete-line does): they must never answer, which the one-press tests
  // check at every wait; here they ride along for crashes, leaks and stray output.
  std::string terminal_report() {
    const std::string column = std::to_string(number(1, 200));
    const std::string row = std::to_string(number(1, 60));
    switch (number(0, 4)) {
      case 0: {  // X10, coordinates as bytes: y and n among them
        std::string s = "\x1b[M";
        s += byte(0x20, 0x23);
        s += byte(0x21, 0x7E);
        s += byte(0x21, 0x7E);
        return s;
      }
      case 1:  // SGR, pressed or released
        return "\x1b[<" + std::to_string(number(0, 66)) + ";" + column + ";" + row +
               (number(0, 1) == 0 ? "M" : "m");
      case 2:  // urxvt
        return "\x1b[" + std::to_string(number(32, 35)) + ";" + column + ";" + row + "M";
      case 3:
        return number(0, 1) == 0 ? "\x1b[200~" : "\x1b[201~";
      default:
        return number(0, 1) == 0 ? "\x1b[I" : "\x1b[O";
    }
  }

  // Replies to queries that an earlier program made, whole strings in the Escape and the C1
  // forms, and keys in the keyboard protocols it may have left on. The encoded Ctrl-C and
  // Ctrl-Z are left out, like the plain ones: they end or stop the run.
  std::string terminal_reply() {
    const std::string a = std::to_string(number(1, 200));
    const std::string b = std::to_string(number(1, 60));
    const std::string terminator = std::array<const char*, 3>{"\a", "\x1b\\", "\xc2\x9c"}[index(3)];
    switch (number(0, 9)) {
      case 0:  // cursor position, or F3 with modifiers
        return "\x1b[" + b + ";" + a + "R";
      case 1:  // device attributes
        return number(0, 1) == 0 ? "\x1b[?62;" + a + "c" : "\x1b[>1;" + a + ";0c";
      case 2:  // device status and mode reports
        return number(0, 1) == 0 ? "\x1b[" + b + "n" : "\x1b[?" + a + ";" + b + "$y";
      case 3:  // window reports, graphic rendition, the terminal's parameters, the displayed
               // extent, VT52's identify reply
        switch (number(0, 4)) {
          case 0:
            return "\x1b[8;" + b + ";" + a + "t";
          case 1:
            return "\x1b[0;" + b + "m";
          case 2:
            return "\x1b[2;1;1;" + a + ";" + a + ";1;0x";
          case 3:
            return "\x1b[" + b + ";" + a + ";1;1;1\"y";
          default:
            return "\x1b/Z";
        }
      case 4:  // OSC, DCS, APC, PM or SOS with y and n inside
        return std::string("\x1b") + "]P_^X"[number(0, 4)] + payload(40) + terminator;
      case 5:  // the same in C1 form, as a UTF-8 character or as the raw byte of 8-bit controls
        return std::string(number(0, 1) == 0 ? "\xc2" : "") + "\x9d\x90\x9f\x9e\x98"[number(0, 4)] +
               payload(40) + terminator;
      case 6:  // CSI in C1 form, the same two ways
        return std::string(number(0, 1) == 0 ? "\xc2" : "") + "\x9b" + b +
               (number(0, 1) == 0 ? "n" : ";" + a + "R");
      case 7: {  // kitty: a letter with modifiers (no Ctrl-C, no Ctrl-Z), pressed, repeated or let
                 // go
        const int letter = 'a' + number(0, 25);
        const bool ctrl = letter != 'c' && letter != 'z' && number(0, 3) == 0;
        return "\x1b[" + std::to_string(letter) + ";" +
               std::to_string(ctrl ? 5 : std::array<int, 4>{1, 2, 3, 9}[index(4)]) + ":" +
               std::to_string(number(1, 3)) + "u";
      }
      case 8:  // modifyOtherKeys with Shift or Alt
        return "\x1b[27;" + std::to_string(number(2, 3)) + ";" + std::to_string(number(33, 126)) +
               "~";
      default:  // a string that never ends: it holds what comes until the input pauses
        return "\x1b]11;" + payload(8);
    }
  }

  std::string utf8_character() {
    std::string out;
    switch (number(0, 5)) {
      case 0:  // a glyph of code page 437, as a user might paste one of the screen
        consult::append_utf8(out, consult::cp437_glyphs[static_cast<std::size_t>(number(1, 255))]);
        return out;
      case 1:  // anywhere in the basic plane beyond ASCII, no surrogate, no C1
        for (;;) {
          const auto c = static_cast<char32_t>(number(0xA0, 0xFFFD));
          if (c < 0xD800 || c > 0xDFFF) {
            consult::append_utf8(out, c);
            return out;
          }
        }
      case 2:  // beyond the basic plane
        consult::append_utf8(out, static_cast<char32_t>(number(0x10000, 0x10FFFF)));
        return out;
      case 3:  // a C1 control, encoded
        consult::append_utf8(out, static_cast<char32_t>(number(0x80, 0x9F)));
        return out;
      default: {  // not UTF-8 at all
        constexpr std::array<std::string_view, 10> broken{"\x80",
                                                          "\xbf\xbf",
                                                          "\xe2\x94",
                                                          "\xc0\xaf",
                                                          "\xed\xa0\x80",
                                                          "\xf8\x88\x80\x80\x80",
                                                          "\xe0\x80\x80",
                                                          "\xf0\x80\x80\x80",
                                                          "\xf4\x90\x80\x80",
                                                          "\xfc\x84\x80\x80\x80\x80"};
        const std::string_view b = broken[index(broken.size())];
        return number(0, 1) == 0 ? std::string(b) : std::string(1, byte(0xF5, 0xFF));
      }
    }
  }

  std::mt19937_64 random_;
  std::vector<std::string> terminal_keys_;
};

constexpr std::uint64_t soak_seed = 20240611;
constexpr std::size_t soak_keys = 10000;

// The program again and again until the file "stop" appears, every exit status noted. Between
// runs the terminal neither echoes nor edits what is typed, so that keys that arrive while no
// program runs wait for the next run instead of showing up in the output as the terminal's
// own echo.
std::string soak_script(const built_program& p) {
  std::string script;
  script += "stty -echo -icanon min 1 time 0\n";
  script += "stty -g > before\n";
  script += "while [ ! -e stop ]; do\n";
  script += "  " + shell_quote(p.path) + " 2>>errors\n";
  script += "  echo $? >> statuses\n";
  script += "done\n";
  script += "stty -g > after\n";
  script += "printf '%s' " + shell_quote(test_support::run_ended_marker) + "\n";
  script += "exec sleep 86400\n";
  return script;
}

tmux_options soak_options() {
  tmux_options options;
#if CONSULT_LEAKS_CHECKED
  // Every run ends with LeakSanitizer's check, which reports on standard error and fails the
  // exit status; both are checked.
  const char* inherited = std::getenv("ASAN_OPTIONS");
  options.environment.emplace_back("ASAN_OPTIONS",
                                   std::string(inherited ? inherited : "") + ":detect_leaks=1");
#endif
  return options;
}

class key_soak : public testing::TestWithParam<built_program> {};

TEST_P(key_soak, ten_thousand_random_keys_without_a_crash_a_leak_or_a_stray_byte) {
  const built_program& p = GetParam();
  const consult::program_profile& profile = *p.profile;
  std::cout << "soak of " << p.name << ": seed " << soak_seed << ", " << soak_keys << " keys"
#if CONSULT_LEAKS_CHECKED
            << ", leaks checked by LeakSanitizer at the end of every run"
#else
            << ", leaks not checked in this build (the sanitizer build checks them)"
#endif
            << std::endl;
  RecordProperty("seed", std::to_string(soak_seed));

  // What the screen shows at the waits where most keys would end the run: the introduction
  // pages that only the space bar turns, and the another-consult prompt.
  const std::vector<consult_faults::program_wait> waits = consult_faults::waits_of(profile);
  std::vector<std::string> space_prompts;
  for (std::size_t i = 0; i < profile.introduction.size(); ++i)
    if (profile.introduction[i].policy == consult::key_policy::space_continues)
      space_prompts.push_back(waits[i].shown);
  const std::string another = waits.back().shown;

  key_source keys(soak_seed);
  ASSERT_GT(keys.terminal_keys(), 20u) << "too few of the terminal's keys to send";
  std::mt19937_64 steering(soak_seed + 1);  // apart, so that the keys stay those of the seed

  tmux_pane s(soak_script(p), soak_options());
  ASSERT_TRUE(s.wait_for_text(waits.front().shown));
  pane_input input(s.format("#{pane_tty}"));
  ASSERT_TRUE(input.is_open());

  // Waits until the program has read what was typed. The capture of the screen first is a
  // round trip to tmux, so that it has passed the keys on before the count is taken; the
  // count is then watched closely, and the screen taken again if the program was still
  // reading.
  std::string screen;
  auto drained = [&] {
    screen = s.screen();
    if (input.unread() == 0)
      return true;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (input.unread() != 0) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      std::this_thread::sleep_for(1ms);
    }
    screen = s.screen();
    return true;
  };

  std::map<key_class, std::size_t> sent;
  std::size_t steered = 0;
  std::size_t runs_seen = 0;  // the length of the file of exit statuses, one line per run
  const std::string frame_corner = "\u250C";
  for (std::size_t count = 0; count < soak_keys;) {
    std::string bytes;
    // A key that goes on where the program seems to wait for one; now and then none, so that
    // runs end there as well. A run that has just ended, or a screen without the program's
    // windows, means that the next run is about to show its introduction.
    const std::size_t runs_so_far = s.read_file("statuses").value_or("").size();
    const bool restarting = runs_so_far != runs_seen || !on_screen(screen, frame_corner);
    runs_seen = runs_so_far;
    if (std::uniform_int_distribution<int>(0, 9)(steering) != 0) {
      if (on_screen(screen, another)) {
        bytes += 'y';
        ++steered;
      } else if (restarting ||
                 std::any_of(space_prompts.begin(), space_prompts.end(),
                             [&](const std::string& t) { return on_screen(screen, t); })) {
        bytes += ' ';
        ++steered;
      }
    }
    for (std::size_t n = keys.chunk_length(); n > 0 && count < soak_keys; --n, ++count) {
      const soak_key k = keys.next();
      bytes += k.bytes;
      ++sent[k.kind];
    }
    s.send_bytes(bytes);
    ASSERT_TRUE(drained()) << "the program stopped reading keys; the screen shows:\n" << screen;
  }

  // The end: no more runs, and keys that end whatever run is going (q answers no question,
  // turns every page and declines another consult).
  std::ofstream(s.directory() / "stop").put('\n');
  auto run_ended = [&] {
    return s.output().find(test_support::run_ended_marker) != std::string::npos;
  };
  const bool ended = s.poll_until(
      [&] {
        if (run_ended())
          return true;
        s.send_bytes("qqqq");
        s.poll_until([&] { return input.unread() == 0 || run_ended(); }, 5s);
        return run_ended();
      },
      30s);
  ASSERT_TRUE(ended) << "the last run did not end; the screen shows:\n" << s.screen();

  const std::string statuses = s.read_file("statuses").value_or("");
  const auto runs = static_cast<std::size_t>(std::count(statuses.begin(), statuses.end(), '\n'));
  std::cout << "  " << runs << " runs; keys steered " << steered;
  for (const auto& [kind, name] : key_class_names)
    std::cout << "; " << name << " " << sent[kind];
  std::cout << std::endl;
  RecordProperty("runs", std::to_string(runs));

  EXPECT_GT(runs, 0u);
  std::size_t failed_runs = 0;
  std::istringstream lines(statuses);
  for (std::string line; std::getline(lines, line);)
    failed_runs += line != "0";
  EXPECT_EQ(failed_runs, 0u) << "exit statuses:\n" << statuses;
  EXPECT_EQ(s.read_file("errors").value_or(""), "");
  ASSERT_TRUE(s.wait_for_file("after"));
  EXPECT_EQ(s.read_file("before"), s.read_file("after"));
  EXPECT_EQ(s.format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(consult_faults::audit_output(without_run_marker(s.output()), vocabulary(), true),
            std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(soak, key_soak, testing::ValuesIn(built_programs()),
                         [](const testing::TestParamInfo<built_program>& p) {
                           return p.param.name;
                         });

}  // namespace
