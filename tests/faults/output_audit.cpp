// The raw-output audit: reading terminal output as a terminal does, and curses' vocabulary.
#include "output_audit.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include <vector>

// Last, since its capability macros (lines, bell, tab ...) would rewrite ordinary names.
#include <curses.h>
#include <term.h>

#include "consult/terminal/platform_calls.hpp"

namespace consult_faults {

namespace {

constexpr unsigned char escape_byte = 0x1B;
constexpr unsigned char bell_byte = 0x07;
constexpr unsigned char delete_byte = 0x7F;

bool between(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// Where the escape sequence that starts at `at` ends (one past its last byte), or why it is not
// a whole sequence. ECMA-48: ESC [ parameters, intermediates, final; ESC ] (and P _ ^ X)
// string up to ST (or BEL for ESC ]); otherwise ESC, intermediates and one final byte.
struct sequence_read {
  std::size_t end = 0;
  const char* problem = nullptr;
};

sequence_read read_sequence(std::string_view bytes, std::size_t at) {
  const std::size_t n = bytes.size();
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t i = at + 1;
  if (i >= n)
    return {0, "an Escape at the very end"};
  const unsigned char introducer = byte(i);
  if (introducer == '[') {
    ++i;
    while (i < n && between(byte(i), 0x30, 0x3F))
      ++i;
    while (i < n && between(byte(i), 0x20, 0x2F))
      ++i;
    if (i < n && between(byte(i), 0x40, 0x7E))
      return {i + 1, nullptr};
    return {0, "a control sequence broken by a byte that cannot stand in one"};
  }
  if (introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' ||
      introducer == 'X') {
    for (++i; i < n; ++i) {
      if (introducer == ']' && byte(i) == bell_byte)
        return {i + 1, nullptr};
      if (byte(i) == escape_byte)
        return i + 1 < n && bytes[i + 1] == '\\' ? sequence_read{i + 2, nullptr}
                                                 : sequence_read{0, "a string broken by Escape"};
      if (byte(i) < 0x20 || byte(i) == delete_byte)
        return {0, "a control byte inside a string"};
    }
    return {0, "a string without its end"};
  }
  while (i < n && between(byte(i), 0x20, 0x2F))
    ++i;
  if (i < n && between(byte(i), 0x30, 0x7E))
    return {i + 1, nullptr};
  return {0, "an Escape that begins no sequence"};
}

// The length of the UTF-8 character at `at` and its code point, or nothing when the bytes are
// not a well-formed shortest encoding of a Unicode scalar value.
struct utf8_read {
  std::size_t length = 0;
  char32_t code_point = 0;
};

std::optional<utf8_read> read_utf8(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  char32_t value = 0;
  if (between(lead, 0xC2, 0xDF)) {
    length = 2;
    value = lead & 0x1F;
  } else if (between(lead, 0xE0, 0xEF)) {
    length = 3;
    value = lead & 0x0F;
  } else if (between(lead, 0xF0, 0xF4)) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + length > bytes.size())
    return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return utf8_read{length, value};
}

std::string excerpt(std::string_view bytes, std::size_t at) {
  const std::size_t from = at < 12 ? 0 : at - 12;
  const std::size_t to = std::min(bytes.size(), at + 12);
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
    out.append(i == at ? "[" : i == from ? "" : " ").append(hex).append(i == at ? "]" : "");
  }
  return out;
}

std::string told(std::string_view what, std::string_view bytes, std::size_t at) {
  return std::string(what) + " at byte " + std::to_string(at) + ": " + excerpt(bytes, at);
}

// A capability string as sent, its padding ($<5>, $<2*/>) dropped. The terminal layer has its
// own for what it sends; the audit keeps this one apart on purpose: it judges that layer's
// output from the terminal description alone, so a fault in the layer's reading of the
// description cannot make the audit expect the same wrong bytes.
std::string without_padding(std::string_view capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const std::size_t close = capability.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

// The escape sequences of a capability string as sent, bad pieces skipped (a string such as
// "to status line" only opens a sequence that text and another capability close).
void add_shapes(std::string_view sent, std::set<std::string>& shapes) {
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (static_cast<unsigned char>(sent[i]) != escape_byte)
      continue;
    const sequence_read r = read_sequence(sent, i);
    if (r.problem == nullptr) {
      shapes.insert(shape_of(sent.substr(i, r.end - i)));
      i = r.end - 1;
    }
  }
}

// The highest parameter number that a parameterised string uses (%p1 ... %p9).
int parameters_used(std::string_view capability) {
  int highest = 0;
  for (std::size_t i = 0; i + 2 < capability.size(); ++i)
    if (capability[i] == '%' && capability[i + 1] == 'p' &&
        between(static_cast<unsigned char>(capability[i + 2]), '1', '9'))
      highest = std::max(highest, capability[i + 2] - '0');
  return highest;
}

// Strings the terminal sends rather than receives, though named like output: the formats of
// its answers to a cursor position report (u6) and to a device attributes request (u8).
// The names of the string capabilities that curses may send: all of them where curses has a
// table of their names, else the terminal's key capabilities (whose sequences are no key to the
// programs) and the fixed list of those that an update, a mode change or a restore uses.
std::vector<const char*> string_capability_names() {
#ifdef CONSULT_HAVE_STRNAMES
  std::vector<const char*> names;
  for (std::size_t k = 0; strnames[k] != nullptr; ++k)
    names.push_back(strnames[k]);
#else
  std::vector<const char*> names = consult::platform::key_capability_names();
  for (const char* name :
       {"bel",  "blink", "bold",  "cbt",   "civis", "clear", "cnorm", "cr",   "csr",   "cub",
        "cub1", "cud",   "cud1",  "cuf",   "cuf1",  "cup",   "cuu",   "cuu1", "cvvis", "dch",
        "dch1", "dim",   "dl",    "dl1",   "ech",   "ed",    "el",    "el1",  "enacs", "flash",
        "home", "hpa",   "ht",    "ich",   "ich1",  "il",    "il1",   "ind",  "indn",  "invis",
        "is1",  "is2",   "is3",   "ll",    "nel",   "oc",    "op",    "rc",   "rep",   "rev",
        "ri",   "rin",   "ritm",  "rmacs", "rmam",  "rmcup", "rmir",  "rmkx", "rmm",   "rmso",
        "rmul", "rs1",   "rs2",   "rs3",   "sc",    "setab", "setaf", "setb", "setf",  "sgr",
        "sgr0", "sitm",  "smacs", "smam",  "smcup", "smir",  "smkx",  "smm",  "smso",  "smul",
        "tbc",  "hts",   "vpa",   "smxon", "rmxon", "smpch", "rmpch", "u6",   "u8"})
    names.push_back(name);
#endif
  return names;
}

bool is_terminal_answer(std::string_view name) {
  return name == "u6" || name == "u8";
}

std::string expanded(const char* capability, const std::array<long, 9>& p) {
  const char* out = tparm(capability, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  return out == nullptr ? std::string{} : std::string(out);
}

// Every shape of a parameterised string: the first two parameters (rows, columns, colours)
// over values on each side of the bounds that the usual conditionals test, the rest (the
// flags of sgr) over 0 and 1.
void add_parameterised_shapes(const char* capability, std::set<std::string>& shapes) {
  constexpr std::array<long, 10> numbers{0, 1, 2, 7, 8, 9, 15, 16, 100, 255};
  const int used = parameters_used(capability);
  const std::size_t first_count = used >= 1 ? numbers.size() : 1;
  const std::size_t second_count = used >= 2 ? numbers.size() : 1;
  const unsigned flag_count = used > 2 ? static_cast<unsigned>(used - 2) : 0u;
  for (std::size_t a = 0; a < first_count; ++a)
    for (std::size_t b = 0; b < second_count; ++b)
      for (unsigned flags = 0; flags < (1u << flag_count); ++flags) {
        std::array<long, 9> p{numbers[a], numbers[b]};
        for (unsigned k = 0; k < flag_count; ++k)
          p[2 + k] = (flags >> k) & 1u;
        add_shapes(without_padding(expanded(capability, p)), shapes);
      }
}

}  // namespace

std::string shape_of(std::string_view sequence) {
  std::string shape;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (between(static_cast<unsigned char>(sequence[i]), '0', '9')) {
      shape += '#';
      while (i + 1 < sequence.size() &&
             between(static_cast<unsigned char>(sequence[i + 1]), '0', '9'))
        ++i;
    } else {
      shape += sequence[i];
    }
  }
  return shape;
}

std::vector<std::string> escape_sequences_in(std::string_view bytes) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) != escape_byte)
      continue;
    const sequence_read r = read_sequence(bytes, i);
    if (r.problem != nullptr) {
      found.emplace_back(bytes.substr(i, 1));  // a lone Escape is a sequence of its own kind
      continue;
    }
    found.emplace_back(bytes.substr(i, r.end - i));
    i = r.end - 1;
  }
  return found;
}

std::optional<std::string> audit_output(std::string_view bytes,
                                        const terminal_vocabulary& vocabulary, bool utf8) {
  bool cursor_hidden = false;  // a terminal shows its cursor until told otherwise
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == escape_byte) {
      const sequence_read r = read_sequence(bytes, i);
      if (r.problem != nullptr)
        return told(r.problem, bytes, i);
      const std::string_view sequence = bytes.substr(i, r.end - i);
      if (!vocabulary.sequence_shapes.contains(shape_of(sequence)))
        return told("an escape sequence that curses does not send", bytes, i);
      if (sequence == vocabulary.hide_cursor)
        cursor_hidden = true;
      else if (sequence == vocabulary.show_cursor)
        cursor_hidden = false;
      i = r.end;
      continue;
    }
    if (c < 0x20) {
      if (!vocabulary.controls.contains(static_cast<char>(c)))
        return told("a control byte that curses does not send", bytes, i);
      if (c == bell_byte && !cursor_hidden)
        return told("a bell while the cursor shows", bytes, i);
      ++i;
      continue;
    }
    if (c == delete_byte)
      return told("a DEL", bytes, i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (!utf8)
      return told("a byte above 127 where the locale is not UTF-8", bytes, i);
    const std::optional<utf8_read> u = read_utf8(bytes, i);
    if (!u)
      return told("bytes that are not UTF-8", bytes, i);
    if (u->code_point >= 0x80 && u->code_point <= 0x9F)
      return told("a C1 control", bytes, i);
    i += u->length;
  }
  return std::nullopt;
}

terminal_vocabulary vocabulary_of(const std::string& term) {
  int error = 0;
  if (setupterm(term.c_str(), STDERR_FILENO, &error) != OK)
    throw std::runtime_error("no terminal description for " + term);
  terminal_vocabulary v;
  for (const char* capability_name : string_capability_names()) {
    const std::string_view name = capability_name;
    const char* capability = tigetstr(capability_name);
    if (capability == nullptr || capability == reinterpret_cast<char*>(-1) ||
        is_terminal_answer(name))
      continue;
    const std::string_view text = capability;
    if (name.starts_with('k')) {
      v.key_sequences.emplace_back(without_padding(text));
      continue;
    }
    for (char c : text)
      if (static_cast<unsigned char>(c) < 0x20 && static_cast<unsigned char>(c) != escape_byte)
        v.controls.insert(c);
    if (text.find('%') == std::string_view::npos)
      add_shapes(without_padding(text), v.sequence_shapes);
    else if (text.find("%s") == std::string_view::npos && text.find("%l") == std::string_view::npos)
      add_parameterised_shapes(capability, v.sequence_shapes);
  }
  auto last_sequence = [](const char* capability) {
    if (capability == nullptr || capability == reinterpret_cast<char*>(-1))
      return std::string{};
    const std::vector<std::string> found = escape_sequences_in(without_padding(capability));
    return found.empty() ? std::string{} : found.back();
  };
  // Besides curses, the programs set how a terminal that reports the mouse sends input, and
  // give it back: private modes of the mouse and alternate scroll (shapes that the description
  // has already), kitty's keyboard flags pushed and popped, and xterm's modifyOtherKeys.
  if (const char* mouse = tigetstr("kmous");
      mouse != nullptr && mouse != reinterpret_cast<char*>(-1))
    for (const char* sequence : {"\x1b[>0u", "\x1b[<u", "\x1b[>4;0m", "\x1b[>4m"})
      add_shapes(sequence, v.sequence_shapes);
  v.hide_cursor = last_sequence(tigetstr("civis"));
  v.show_cursor = last_sequence(tigetstr("cnorm"));
  del_curterm(cur_term);
  return v;
}

}  // namespace consult_faults
