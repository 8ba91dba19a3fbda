// The consultation record's line: gathering a consultation's keys and outcome, and writing them
// as one line of tab-separated, escaped fields.
#include "consult/engine/consult_record.hpp"

#include <array>

#include "consult/console/cp437.hpp"

namespace consult {

namespace {

// Gathers one consultation into a trace and writes such a trace as one text line. The tracer fills
// trace_ while a consultation runs, and both ways of ending it, finished or cut short, go through
// hand_on, which gives the trace to the sink and starts afresh. record_line picks the outcome from
// the trace and joins ten fields with tabs. Escaping keeps raw tabs and line breaks out of the
// fields, and read_record_keys turns the written keys back into the bytes pressed.
constexpr std::string_view hex_digits = "0123456789abcdef";

void append_hex(std::string& out, unsigned char byte) {
  out.append("\\x");
  out.push_back(hex_digits[byte >> 4]);
  out.push_back(hex_digits[byte & 0xF]);
}

// Takes both letter cases although append_hex writes only lower case; -1 marks anything that is
// not a hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// `text` with each backslash doubled and each byte that `by_code` picks written \xhh.
template <typename picks>
std::string escaped(std::string_view text, picks by_code) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\')
      out.append("\\\\");
    else if (by_code(byte))
      append_hex(out, byte);
    else
      out.push_back(c);
  }
  return out;
}

// The first line of `text` that holds more than blanks, without its blanks at either end, its
// code page 437 bytes in UTF-8.
std::string first_line(text_block text) {
  for (std::string_view line : text) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
      continue;
    // For two blanks, "Give drops" and one blank, start is 2 and the last non-blank 11, so 10
    // characters are kept.
    line = line.substr(start, line.find_last_not_of(' ') - start + 1);
    std::string out;
    for (char c : line)
      append_utf8(out, cp437_glyphs[static_cast<unsigned char>(c)]);
    return out;
  }
  return {};
}

}  // namespace

void consult_tracer::consultation_ended(const finding_memory&) {
  trace_.finished = true;
  hand_on();
}

void consult_tracer::cut_short(std::string_view why) {
  // After hand_on has run there is nothing in progress, so a late call cannot report the same
  // consultation twice.
  if (!in_progress_)
    return;
  trace_.finished = false;
  trace_.cut_short_by = why;
  hand_on();
}

void consult_tracer::hand_on() {
  // The trace is moved out and the members reset before the sink is called, so the tracer is
  // already ready for the next consultation whatever the sink does.
  consult_trace over = std::move(trace_);
  trace_ = {};
  in_progress_ = false;
  sink_.consultation_over(over);
}

// A tab becomes \x09 and a line break \x0a. Bytes from 0x80 up pass unchanged, which keeps UTF-8
// text readable.
std::string escape_record_field(std::string_view text) {
  return escaped(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

// Stricter than escape_record_field: the result is printable ASCII without blanks, so an Esc key
// shows as \x1b.
std::string record_keys(std::string_view keys) {
  return escaped(keys,
                 [](unsigned char byte) { return byte <= 0x20 || byte >= 0x7F || byte == '\''; });
}

std::optional<std::string> read_record_keys(std::string_view written, std::string& problem) {
  std::string keys;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] != '\\') {
      keys.push_back(written[i]);
      continue;
    }
    if (i + 1 < written.size() && written[i + 1] == '\\') {
      keys.push_back('\\');
      ++i;
      continue;
    }
    // Both digits must lie within the text. When the first fails, low is -1 too and the second is
    // never read, so one test covers every bad form.
    const int high =
        i + 3 < written.size() && written[i + 1] == 'x' ? hex_value(written[i + 2]) : -1;
    const int low = high >= 0 ? hex_value(written[i + 3]) : -1;
    if (low < 0) {
      // Counts decoded keys, not characters: in \x1by\q the bad backslash is at key 3.
      problem = "a backslash at key " + std::to_string(keys.size() + 1) +
                " begins neither \\\\ (a backslash) nor \\x and two hex digits (a key by its code)";
      return std::nullopt;
    }
    keys.push_back(static_cast<char>(high * 16 + low));
    i += 3;
  }
  return keys;
}

std::string record_line(const record_source& source, const program_profile& profile,
                        const consult_trace& trace) {
  std::string_view outcome = "none";
  std::string_view conclusion;
  std::string advice;
  // A trace with a valid rule counts as a conclusion even if it was cut short; without one, only a
  // finished trace is an apology, and otherwise the outcome stays "none".
  if (trace.rule && *trace.rule < profile.rules.size()) {
    outcome = "conclusion";
    conclusion = profile.rules[*trace.rule].conclusion_key;
    if (const advisory* a = find_advisory(profile.advisories, conclusion))
      advice = first_line(a->pages().front().lines);
  } else if (trace.finished) {
    outcome = "apology";
    advice = first_line(profile.fallback_apology);
  }
  const std::string ended = trace.finished ? "finished" : "cut short: " + trace.cut_short_by;
  // The order here is the line's format. The keys go through record_keys alone, as a second
  // escaping would double its backslashes.
  const std::array<std::string, 10> fields{escape_record_field(source.time),
                                           escape_record_field(profile.program_name),
                                           escape_record_field(source.version),
                                           escape_record_field(source.fingerprint),
                                           escape_record_field(source.approval),
                                           escape_record_field(ended),
                                           record_keys(trace.keys),
                                           std::string(outcome),
                                           escape_record_field(conclusion),
                                           escape_record_field(advice)};
  std::string line = fields.front();
  for (std::size_t i = 1; i < fields.size(); ++i)
    line.append("\t").append(fields[i]);
  line.push_back('\n');
  return line;
}

}  // namespace consult
