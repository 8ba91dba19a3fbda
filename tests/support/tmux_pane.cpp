// The tmux harness: a private tmux server per test, driven through its command line.
#include "tmux_pane.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Controls a terminal pane by starting tmux clients as child processes and reading what they
// print. The constructor writes a script and a configuration into a temporary directory, starts a
// server there and has the pane's raw output copied to a file; after that, requests go as argument
// lists through `tmux` to `run`. A test can therefore look at the pane in two ways: the screen as
// tmux holds it, and the bytes as they were written. The waits rest on `poll_until`, which asks
// again until a condition holds or time runs out. `hang_up` leaves behind the process group and
// the flag that decide what the destructor still has to end.
extern char** environ;

namespace test_support {

namespace {

// The pause between two checks of `poll_until`, not their full period: a condition that looks at
// the screen also starts a tmux client each time.
constexpr auto poll_interval = 15ms;

struct command_result {
  // Stays -1 for a child that did not exit by itself, such as one killed by a signal, so comparing
  // with 0 covers that case too.
  int status = -1;
  std::string output;
};

// The environment for tmux itself: the caller's, without any tmux of the caller's, and with
// a UTF-8 locale so that the server keeps the pane's characters as they are.
std::vector<std::string> tmux_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // The "=" belongs to each prefix, so TMUX_TMPDIR=/x, for example, is kept although it begins
    // with TMUX.
    if (entry.starts_with("TMUX=") || entry.starts_with("TMUX_PANE=") ||
        entry.starts_with("LC_ALL=") || entry.starts_with("LANG="))
      continue;
    env.emplace_back(entry);
  }
  // LC_ALL overrides LANG and every LC_ variable that was copied, so those need no filtering. The
  // caller's own LC_ALL was dropped above so that the name occurs once.
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program without a shell, standard input from /dev/null, and collects its standard
// output and error.
command_result run(const std::vector<std::string>& arguments) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    throw std::runtime_error("pipe failed");
  // The child carries these actions out in the order they are added: both copies of the pipe's
  // write end must exist before the original descriptor is closed.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);

  // The pointers borrow from `arguments` and `env_strings`, which must stay alive and unchanged
  // until the spawn call returns. Both arrays end with a null pointer, as exec requires.
  std::vector<char*> argv;
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings = tmux_environment();
  std::vector<char*> envp;
  for (std::string& e : env_strings)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t child = 0;
  // The result is an error number, 0 for success; errno is not what tells of a failure here.
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its copy of the write end before it reads, or the read loop below
  // would never see the end of the output.
  close(pipe_fds[1]);
  command_result result;
  if (spawned != 0) {
    close(pipe_fds[0]);
    throw std::runtime_error("cannot start " + arguments.front());
  }
  char buffer[4096];
  // The output is drained before waiting for the child: a child that writes more than the pipe
  // holds would otherwise block while the parent waits for it to exit.
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  // Reaps the child, starting over when a signal interrupts the wait.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::filesystem::path make_directory() {
  // mkdtemp replaces the X's in place, so after the call this string holds the name of the new
  // directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "consult-tmux-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary directory");
  return pattern;
}

void write_text_file(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string trim_right(std::string line) {
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

// The glyphs of the VT100 line-drawing set as terminals draw them, with the arrows and block
// that curses' terminal descriptions add.
std::string_view line_drawing_glyph(char letter) {
  // Position ties the two tables together: 'q' is at index 13, and glyphs[13] is the horizontal
  // line U+2500. A letter added to one needs its glyph at the same place in the other.
  static constexpr std::string_view letters = "`afghijklmnopqrstuvwxyz{|}~+,-.0";
  static constexpr std::string_view glyphs[] = {
      "\u25C6", "\u2592", "\u00B0", "\u00B1", "\u2424", "\u240B", "\u2518", "\u2510",
      "\u250C", "\u2514", "\u253C", "\u23BA", "\u23BB", "\u2500", "\u23BC", "\u23BD",
      "\u251C", "\u2524", "\u2534", "\u252C", "\u2502", "\u2264", "\u2265", "\u03C0",
      "\u2260", "\u00A3", "\u00B7", "\u2192", "\u2190", "\u2191", "\u2193", "\u2588"};
  static_assert(std::size(glyphs) == letters.size());
  const std::size_t at = letters.find(letter);
  // An empty view means the letter has no glyph; `rows_as_drawn` then keeps the character itself.
  return at == std::string_view::npos ? std::string_view{} : glyphs[at];
}

}  // namespace

// Within single quotes the shell takes everything literally except the quote itself, so each quote
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Empty text
// becomes '', which is still a word.
std::string shell_quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string recorded_run(std::string_view command) {
  std::string script;
  // The signals are caught, not ignored: a caught signal returns to its default in the command the
  // shell starts, while an ignored one would stay ignored there.
  script += "trap : INT QUIT\n";
  script += "stty -g > before\n";
  script += std::string(command) + "\n";
  // Must follow the command directly, since the next stty would replace $? with its own status.
  script += "echo $? > status\n";
  script += "stty -g > after\n";
  // Comes after the three files are written, so a test that has seen the marker can read them at
  // once.
  script += "printf '%s' " + shell_quote(run_ended_marker) + "\n";
  // The pane stays alive, since tmux marks a dead pane by scrolling a line onto its screen.
  script += "exec sleep 86400\n";
  return script;
}

std::string output_of_run(const tmux_pane& pane) {
  std::string out = pane.output();
  // Without the marker, as while the command still runs, all output so far is returned.
  if (const std::size_t at = out.find(run_ended_marker); at != std::string::npos)
    out.erase(at);
  return out;
}

// `directory_` must be declared before `socket_` in the class, because members are initialised in
// that order and the socket path is built from it.
tmux_pane::tmux_pane(std::string_view script, tmux_options options)
    : directory_(make_directory()), socket_(directory_ / "tmux.socket") {
  std::string prelude;
  // An empty value becomes an explicit unset, so that a variable the pane would inherit does not
  // show through. Only the value is quoted; the name goes into the script as it stands.
  auto set_or_unset = [&](std::string_view name, const std::string& value) {
    if (value.empty())
      prelude += "unset " + std::string(name) + "\n";
    else
      prelude += "export " + std::string(name) + "=" + shell_quote(value) + "\n";
  };
  set_or_unset("TERM", options.term);
  set_or_unset("LC_ALL", options.locale);
  set_or_unset("LANG", options.locale);
  // Written after TERM and the locale, so an entry of the same name here wins.
  for (const auto& [name, value] : options.environment)
    set_or_unset(name, value);
  write_text_file(directory_ / "script.sh", prelude + std::string(script));
  // remain-on-exit keeps the pane and its screen once the script ends; without the status
  // line the pane has every row of the window.
  write_text_file(directory_ / "tmux.conf", "set -g default-shell /bin/sh\n"
                                            "set -g remain-on-exit on\n"
                                            "set -g status off\n"
                                            "set -g history-limit 0\n");
  // One command list, so that the output is piped before the server reads any of it.
  const std::string script_path = (directory_ / "script.sh").string();
  // A lone ";" argument separates tmux commands. The inner exec makes the script's shell the
  // pane's own process, which `child_of_pane` relies on to find the program as its direct child.
  // Starting in `directory_` puts files the script names relatively where `read_file` looks.
  const command_result started =
      run({"tmux",
           "-S",
           socket_.string(),
           "-f",
           (directory_ / "tmux.conf").string(),
           "new-session",
           "-d",
           "-s",
           "consult",
           "-x",
           std::to_string(options.columns),
           "-y",
           std::to_string(options.rows),
           "-c",
           directory_.string(),
           "exec /bin/sh " + shell_quote(script_path),
           ";",
           "pipe-pane",
           "-t",
           "consult",
           "-o",
           "exec cat >> " + shell_quote((directory_ / "output").string())});
  // The destructor does not run for an object whose constructor throws, so the directory has to be
  // removed here.
  if (started.status != 0) {
    std::filesystem::remove_all(directory_);
    throw std::runtime_error("tmux did not start: " + started.output);
  }
}

// A negative argument to kill addresses a whole process group. The test for a positive value
// matters because 0, the initial value, would address the test's own group.
tmux_pane::~tmux_pane() {
  // A program that ignores the hangup, or fails to notice it, must not outlive the test.
  if (hung_up_group_ > 0)
    kill(-hung_up_group_, SIGKILL);
  if (!server_gone_) {
    // `run` throws when it cannot start tmux, and an exception leaving a destructor would end the
    // test program.
    try {
      run({"tmux", "-S", socket_.string(), "kill-server"});
    } catch (...) {
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// The exit status is dropped. Since `run` joins standard error to the output, a failed command
// returns its message as text, and callers that parse the result must cope with that.
std::string tmux_pane::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_.string()});
  return run(arguments).output;
}

// With -l the text is typed rather than looked up as a key name, so "Enter" gives five letters;
// "--" lets the text begin with a hyphen.
void tmux_pane::send_text(std::string_view text) {
  tmux({"send-keys", "-t", "consult", "-l", "--", std::string(text)});
}

void tmux_pane::send_keys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "consult"};
  for (std::string_view k : keys)
    arguments.emplace_back(k);
  tmux(arguments);
}

namespace {

// A send-keys command, appended to `arguments`, that sends `bytes` as they stand.
void append_send_bytes(std::vector<std::string>& arguments, std::string_view bytes) {
  arguments.insert(arguments.end(), {"send-keys", "-t", "consult", "-H"});
  for (char b : bytes) {
    char hex[3];
    // Without the cast a negative char would be widened with its sign: byte E4 would print as
    // ffffffe4 instead of e4. The buffer holds two digits and the terminating null.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(b));
    arguments.emplace_back(hex);
  }
}

}  // namespace

void tmux_pane::send_bytes(std::string_view bytes) {
  constexpr std::size_t per_command = 400;  // keeps each command line short
  // For 1000 bytes this makes three commands of 400, 400 and 200 bytes, since substr stops at the
  // end; empty input sends nothing.
  for (std::size_t at = 0; at < bytes.size(); at += per_command) {
    std::vector<std::string> arguments;
    append_send_bytes(arguments, bytes.substr(at, per_command));
    tmux(arguments);
  }
}

void tmux_pane::send_bytes_apart(std::string_view first, std::chrono::milliseconds gap,
                                 std::string_view second) {
  std::vector<std::string> arguments;
  append_send_bytes(arguments, first);
  // run-shell takes its delay in seconds, so 50ms becomes "0.050000". Having no -b, it holds back
  // the commands after it in the list until the delay is over.
  arguments.insert(
      arguments.end(),
      {";", "run-shell", "-d", std::to_string(std::chrono::duration<double>(gap).count()), ";"});
  append_send_bytes(arguments, second);
  tmux(arguments);
}

std::vector<std::string> tmux_pane::rows() {
  std::vector<std::string> lines;
  std::istringstream in(tmux({"capture-pane", "-p", "-t", "consult"}));
  // A blank row is kept as an empty string, so an index into the result is the screen row counted
  // from 0.
  for (std::string line; std::getline(in, line);)
    lines.push_back(trim_right(line));
  return lines;
}

std::string tmux_pane::screen() {
  std::string text;
  for (const std::string& line : rows())
    text += line + "\n";
  return text;
}

// Walks through the capture once, dropping shift and attribute sequences. For example, shift out,
// "qq", shift in, "x" gives two horizontal lines and an x.
std::vector<std::string> tmux_pane::rows_as_drawn() {
  const std::string captured = screen_with_attributes();
  std::vector<std::string> lines(1);
  bool line_drawing = false;  // shifted out to the line-drawing set; lasts across lines
  for (std::size_t i = 0; i < captured.size(); ++i) {
    const char c = captured[i];
    if (c == '\x0E') {
      line_drawing = true;
    } else if (c == '\x0F') {
      line_drawing = false;
    } else if (c == '\x1B' && i + 1 < captured.size() && captured[i + 1] == '[') {
      // For ESC [ 1 m this lands on the "1"; the inner loop stops at "m", and the outer loop's
      // increment then steps past it.
      i += 2;  // an attribute sequence: parameters up to the final byte
      while (i < captured.size() && !(captured[i] >= 0x40 && captured[i] <= 0x7E))
        ++i;
    } else if (c == '\n') {
      lines.back() = trim_right(lines.back());
      lines.emplace_back();
    } else if (line_drawing && !line_drawing_glyph(c).empty()) {
      lines.back() += line_drawing_glyph(c);
    } else {
      lines.back() += c;
    }
  }
  // The line break after the last row has opened one entry too many.
  if (lines.back().empty())
    lines.pop_back();
  return lines;
}

std::string tmux_pane::screen_with_attributes() {
  return tmux({"capture-pane", "-p", "-e", "-t", "consult"});
}

std::string tmux_pane::format(std::string_view format_text) {
  std::string value = tmux({"display-message", "-p", "-t", "consult", std::string(format_text)});
  while (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

cursor_position tmux_pane::cursor() {
  const std::string value = format("#{cursor_x},#{cursor_y}");
  cursor_position where;
  // No real cursor stands at -1,-1, so an unreadable answer makes `wait_for_cursor` go on polling
  // instead of matching by chance.
  if (std::sscanf(value.c_str(), "%d,%d", &where.x, &where.y) != 2)
    return {-1, -1};
  return where;
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep. The call can outlast `timeout` by one pause and the time the
// condition takes.
bool tmux_pane::poll_until(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition())
      return true;
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(poll_interval);
  }
}

testing::AssertionResult tmux_pane::wait_for_screen(
    const std::function<bool(const std::string&)>& condition, std::chrono::milliseconds timeout) {
  // Assigned inside the condition, so that a failure shows the very screen that was judged and not
  // a later one.
  std::string last;
  if (poll_until([&] { return condition(last = screen()); }, timeout))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the screen did not come; it shows:\n" << last;
}

testing::AssertionResult tmux_pane::wait_for_text(std::string_view text,
                                                  std::chrono::milliseconds timeout) {
  return wait_for_screen([&](const std::string& s) { return s.find(text) != std::string::npos; },
                         timeout)
         << "(waiting for \"" << text << "\")";
}

testing::AssertionResult tmux_pane::wait_for_cursor(cursor_position where,
                                                    std::chrono::milliseconds timeout) {
  cursor_position last;
  if (poll_until([&] { return (last = cursor()) == where; }, timeout))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the cursor stands at " << last.x << "," << last.y
                                     << ", not at " << where.x << "," << where.y;
}

std::string tmux_pane::output() const {
  // The file may not exist yet just after the start; that reads as no output.
  return read_file("output").value_or("");
}

std::size_t tmux_pane::bells() const {
  const std::string bytes = output();
  // Counted in the raw bytes because a bell leaves nothing on the screen. A BEL that ends a
  // control string counts as well.
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\a'));
}

void tmux_pane::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "consult", "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

void tmux_pane::hang_up() {
  // Has to be asked before the pane is killed; afterwards there is no pane to answer.
  hung_up_group_ = pane_pid();  // the pane's process leads its own process group
  tmux({"kill-pane", "-t", "consult"});
  server_gone_ = true;  // its last pane gone, the server ends
}

bool tmux_pane::pane_dead() {
  return format("#{pane_dead}") == "1";
}

std::optional<int> tmux_pane::pane_exit_status() {
  // A running pane has no exit status to expand, and atoi would turn the empty text into 0, which
  // looks like success.
  if (!pane_dead())
    return std::nullopt;
  return std::atoi(format("#{pane_dead_status}").c_str());
}

pid_t tmux_pane::pane_pid() {
  return static_cast<pid_t>(std::atoi(format("#{pane_pid}").c_str()));
}

// The process table from ps, which every POSIX system has, rather than a proc file system that
// macOS lacks and FreeBSD mounts rarely and lays out otherwise.
std::optional<pid_t> tmux_pane::child_of_pane() {
  const pid_t parent = pane_pid();
  // The trailing "=" of each column suppresses its heading, so the table is nothing but pairs of
  // numbers that the loop can extract.
  std::istringstream table(run({"ps", "-A", "-o", "pid=", "-o", "ppid="}).output);
  pid_t pid = 0;
  pid_t ppid = 0;
  // Only a direct child matches, not a grandchild; with several children the first one ps lists is
  // returned.
  while (table >> pid >> ppid)
    if (ppid == parent)
      return pid;
  return std::nullopt;
}

namespace {

// The state letter of a process as ps shows it (R, S, T, Z ...), or 'X' once it is gone.
char process_state(pid_t process) {
  const command_result shown = run({"ps", "-o", "stat=", "-p", std::to_string(process)});
  const std::size_t letter = shown.output.find_first_not_of(" \t\n");
  // ps may add further letters, as in "Ss+", of which only the first is the state. A nonzero
  // status is how ps answers for a process it does not find.
  return shown.status != 0 || letter == std::string::npos ? 'X' : shown.output[letter];
}

}  // namespace

bool process_ended(pid_t process) {
  const char state = process_state(process);
  return state == 'Z' || state == 'X';
}

bool process_stopped(pid_t process) {
  return process_state(process) == 'T';
}

std::optional<long> resident_kib(pid_t process) {
  const command_result shown = run({"ps", "-o", "rss=", "-p", std::to_string(process)});
  long kib = 0;
  // Scanning for the number skips the blanks with which ps pads the column.
  if (shown.status != 0 || std::sscanf(shown.output.c_str(), "%ld", &kib) != 1)
    return std::nullopt;
  return kib;
}

std::optional<std::string> process_command(pid_t process) {
  command_result shown = run({"ps", "-o", "args=", "-p", std::to_string(process)});
  if (shown.status != 0)
    return std::nullopt;
  while (!shown.output.empty() && (shown.output.back() == '\n' || shown.output.back() == ' '))
    shown.output.pop_back();
  return shown.output;
}

testing::AssertionResult tmux_pane::wait_until_dead(pid_t process,
                                                    std::chrono::milliseconds timeout) {
  if (poll_until([&] { return process_ended(process); }, timeout))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "process " << process << " still runs";
}

// A missing file gives nothing, while an existing empty one gives an empty string.
std::optional<std::string> tmux_pane::read_file(std::string_view name) const {
  std::ifstream in(directory_ / name, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

testing::AssertionResult tmux_pane::wait_for_file(std::string_view name,
                                                  std::chrono::milliseconds timeout) {
  // A file counts once it is complete, that is, ends with a line break.
  auto complete = [&] {
    // The file is read afresh at every poll, so one caught half-written is simply tried again.
    const std::optional<std::string> text = read_file(name);
    return text && !text->empty() && text->back() == '\n';
  };
  if (poll_until(complete, timeout))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no file \"" << name << "\" in " << directory_;
}

testing::AssertionResult tmux_pane::wait_for_run_end(std::chrono::milliseconds timeout) {
  // Looks in the raw output, because the marker is a control string that never appears in the
  // screen's text.
  if (poll_until([&] { return output().find(run_ended_marker) != std::string::npos; }, timeout))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the run did not end; the screen shows:\n" << screen();
}

}  // namespace test_support
