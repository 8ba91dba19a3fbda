// The run of a program on the user's terminal, with the terminal given back on every way out.
#include "consult/terminal/terminal_program.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "consult/console/console.hpp"
#include "consult/engine/consult_record.hpp"
#include "consult/engine/content_fingerprint.hpp"
#include "consult/engine/program_driver.hpp"
#include "consult/release_info.hpp"
#include "consult/terminal/option_reader.hpp"
#include "owned_terminal.hpp"
#include "terminal_device.hpp"

namespace consult {

namespace {

// One line on standard error, made up without memory from the heap: it may be memory that ran
// out. Written at once, so that the line is whole whatever follows.
void tell(const program_profile& profile, std::string_view problem) {
  std::fflush(stderr);
  std::array<char, 1024> line;
  std::size_t length = 0;
  for (std::string_view piece :
       {std::string_view(profile.program_name), std::string_view(": "), problem})
    for (const char c : piece)
      if (length + 1 < line.size())
        line[length++] = c;
  line[length++] = '\n';
  for (std::size_t written = 0; written < length;) {
    const ssize_t n = write(STDERR_FILENO, line.data() + written, length - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
  }
}

// The present moment in UTC, ISO 8601 to the second: 2027-01-04T15:37:26Z.
std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  std::array<char, 32> text{};
  if (gmtime_r(&now, &parts) == nullptr ||
      std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts) == 0)
    return "unknown time";
  return text.data();
}

// What cut a consultation short: the signal that ended the run, or `otherwise` when none came
// (0).
std::string ended_by(int signal, std::string_view otherwise) {
  constexpr std::array<std::pair<int, std::string_view>, 8> names{{{SIGHUP, "SIGHUP"},
                                                                   {SIGINT, "SIGINT"},
                                                                   {SIGQUIT, "SIGQUIT"},
                                                                   {SIGTERM, "SIGTERM"},
                                                                   {SIGPIPE, "SIGPIPE"},
                                                                   {SIGALRM, "SIGALRM"},
                                                                   {SIGUSR1, "SIGUSR1"},
                                                                   {SIGUSR2, "SIGUSR2"}}};
  if (signal == 0)
    return std::string(otherwise);
  for (const auto& [number, name] : names)
    if (number == signal)
      return std::string(name);
  return "signal " + std::to_string(signal);
}

// Writes each consultation's line to the record file, and keeps the first failure to tell when
// the program ends.
class record_writer final : public trace_sink {
 public:
  record_writer(const program_profile& profile, record_file& file, std::string approval)
      : profile_(profile),
        file_(file),
        source_{{}, release::version, content_fingerprint(profile), std::move(approval)} {}

  void consultation_over(const consult_trace& trace) override {
    source_.time = utc_now();
    std::string why;
    if (!file_.append(record_line(source_, profile_, trace), why)) {
      ++lost_;
      if (failure_.empty())
        failure_ = why;
    }
  }

  // What to tell on standard error when lines were lost, or nothing.
  std::string failure() const {
    if (lost_ == 0)
      return {};
    return "could not write the record file " + quoted(file_.path()) + ": " + failure_ + " (" +
           std::to_string(lost_) + (lost_ == 1 ? " consultation" : " consultations") +
           " not recorded)";
  }

 private:
  const program_profile& profile_;
  record_file& file_;
  record_source source_;
  std::string failure_;
  int lost_ = 0;
};

}  // namespace

int run_program_on_terminal(const program_profile& profile, record_file* record,
                            std::string approval) {
  // A locale that cannot be loaded for want of memory stays unloadable for the whole process,
  // and would be told as an unknown one later.
  errno = 0;
  if (std::setlocale(LC_ALL, "") == nullptr && errno == ENOMEM) {
    tell(profile, "out of memory");
    return 1;
  }
  std::string problem;
  std::unique_ptr<owned_terminal> owned;
  try {
    owned = owned_terminal::open(problem, profile.program_name);
  } catch (const std::bad_alloc&) {
    problem.clear();
    tell(profile, "out of memory");  // the terminal is back as it was
    return 1;
  }
  if (!owned) {
    tell(profile, problem);
    return 1;
  }

  std::optional<record_writer> writer;
  std::optional<consult_tracer> tracer;
  if (record) {
    writer.emplace(profile, *record, std::move(approval));
    tracer.emplace(*writer);
  }
  // The consultation in progress goes to the record before the terminal is given back: once
  // it is, the signal actions are the caller's again, and another signal could end the process.
  const auto cut_short = [&](const std::string& why) noexcept {
    try {
      if (tracer)
        tracer->cut_short(why);
    } catch (...) {
    }
  };

  int status = 0;
  try {
    terminal_device terminal(*owned);
    console display(terminal);
    if (run_program(profile, display, tracer ? &*tracer : nullptr) ==
        program_end::from_introduction) {
      owned->restore_leaving(display.view(), display.cursor());
    } else {
      // The windows are closed. Where no alternate screen hides the program's picture, the
      // closed state (the bare screen) is shown, so that no window is left standing.
      if (!owned->has_alternate_screen())
        terminal.present(display.view(), std::nullopt);
      owned->restore();
    }
  } catch (const input_ended&) {
    cut_short(ended_by(owned_terminal::pending_signal(), "terminal gone"));
    owned->restore();
    if (owned_terminal::pending_signal() == 0)
      tell(profile, "the terminal went away");
    status = 1;
  } catch (const std::bad_alloc&) {
    cut_short("out of memory");
    owned->restore();
    tell(profile, "out of memory");
    status = 1;
  } catch (const std::exception& e) {
    cut_short("internal error");
    owned->restore();
    tell(profile, std::string("stopped by an internal error: ") + e.what());
    status = 1;
  } catch (...) {
    cut_short("internal error");
    owned->restore();
    tell(profile, "stopped by an internal error");
    status = 1;
  }
  owned.reset();
  if (writer && !writer->failure().empty()) {
    tell(profile, writer->failure());
    status = 1;
  }

  if (const int signal = owned_terminal::pending_signal(); signal != 0) {
    owned_terminal::raise_with_default_action(signal);
    return 128 + signal;
  }
  return status;
}

}  // namespace consult
