// The key decoder's cost: per key as typed, and for a long unended sequence arriving in reads
// the way the terminal device takes them (append a read, decode what is whole, drop it).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consult/terminal/key_codec.hpp"

namespace {

using consult::decode_input;
using consult::decoded_input;
using consult::input_setup;

// What the device reads at most at once.
constexpr std::size_t read_size = 4096;

// Keys of an xterm-like terminal description.
input_setup xterm_setup() {
  input_setup s;
  s.keys = {{"\x1bOA", 0},  {"\x1bOB", 0},    {"\x1bOC", 0},  {"\x1bOD", 0},   {"\x1bOP", 0},
            {"\x1bOQ", 0},  {"\x1bOR", 0},    {"\x1bOS", 0},  {"\x1b[15~", 0}, {"\x1b[17~", 0},
            {"\x1b[2~", 0}, {"\x1b[3~", 0},   {"\x1b[5~", 0}, {"\x1b[6~", 0},  {"\x1bOH", 0},
            {"\x1bOF", 0},  {"\x1b[1;2A", 0}, {"\x1bOM", 13}, {"\x1b[1;5C", 0}};
  return s;
}

// Decodes every byte of `bytes` in reads of `read_size` as the device does; returns the keys.
std::size_t decode_in_reads(std::string_view bytes, const input_setup& setup) {
  consult::decoding_state state;
  std::string buffer;
  std::size_t keys = 0;
  for (std::size_t at = 0; at < bytes.size() || !buffer.empty();) {
    const bool more = at < bytes.size();
    if (more) {
      buffer.append(bytes.substr(at, read_size));
      at += read_size;
    }
    while (!buffer.empty()) {
      const decoded_input d = decode_input(buffer, more, setup, state);
      if (d.what == decoded_input::kind::incomplete)
        break;
      keys += d.what == decoded_input::kind::key;
      buffer.erase(0, d.length);
    }
  }
  return keys;
}

// The same keys in a legacy multibyte locale (Big5), read by the C library's rules; nothing
// where LOCPATH (or the system) has no such locale (scripts/make-legacy-locales makes it).
std::optional<input_setup> big5_setup() {
  input_setup s = xterm_setup();
  s.utf8 = false;
  s.multibyte = consult::locale_characters::open("zh_TW.BIG5");
  if (!s.multibyte)
    return std::nullopt;
  return s;
}

// One key at a time, as typed at a question: the figure behind the key latency.
void typed_key_in(benchmark::State& run, const input_setup& setup, const std::string& bytes) {
  consult::decoding_state state;
  for (auto _ : run) {
    const decoded_input d = decode_input(bytes, true, setup, state);
    benchmark::DoNotOptimize(d);
  }
  run.SetItemsProcessed(run.iterations());
}

void typed_key(benchmark::State& run, std::string bytes) {
  typed_key_in(run, xterm_setup(), bytes);
}

// A stream of mixed keys and reports in one read, all decoded.
void mixed_stream(benchmark::State& run) {
  const input_setup setup = xterm_setup();
  std::string bytes;
  for (int i = 0; i < 64; ++i)
    bytes += "y n \x1bOA\x1b[6~\xc3\xa9\x1b[<0;10;10M\x1b[1;5C\x1b[200~yn\x1b[201~\r";
  for (auto _ : run)
    benchmark::DoNotOptimize(decode_in_reads(bytes, setup));
  run.SetBytesProcessed(run.iterations() * static_cast<long long>(bytes.size()));
}

// An unended control sequence, ESC [ 1 1 1 ..., of `run.range(0)` bytes.
void long_sequence(benchmark::State& run) {
  const input_setup setup = xterm_setup();
  const std::string bytes = "\x1b[" + std::string(static_cast<std::size_t>(run.range(0)), '1');
  std::size_t keys = 0;
  for (auto _ : run)
    keys = decode_in_reads(bytes, setup);
  run.counters["keys"] = static_cast<double>(keys);
  run.SetBytesProcessed(run.iterations() * run.range(0));
}

const bool registered = [] {
  const std::pair<const char*, std::string> keys[] = {
      {"y", "y"},
      {"Up", "\x1bOA"},
      {"PgDn", "\x1b[6~"},
      {"e acute", "\xc3\xa9"},
      {"SGR click", "\x1b[<0;10;10M"},
  };
  for (const auto& [name, bytes] : keys)
    benchmark::RegisterBenchmark((std::string("typed_key/") + name).c_str(), typed_key, bytes);
  benchmark::RegisterBenchmark("typed_key/raw CSI report", typed_key, "\x9b\x31\x35;42R");
  if (const std::optional<input_setup> big5 = big5_setup())
    for (const auto& [name, bytes] : {std::pair{"y", "y"}, std::pair{"Big5 character", "\xab\x6e"}})
      benchmark::RegisterBenchmark((std::string("typed_key/Big5 locale, ") + name).c_str(),
                                   [setup = *big5, bytes = std::string(bytes)](
                                       benchmark::State& run) { typed_key_in(run, setup, bytes); });
  benchmark::RegisterBenchmark("mixed_stream", mixed_stream);
  benchmark::RegisterBenchmark("long_sequence", long_sequence)
      ->RangeMultiplier(16)
      ->Range(1 << 16, 1 << 24)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
