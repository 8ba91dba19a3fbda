// The checks before the terminal is taken over; nothing is sent to the terminal.
#include "terminal_checks.hpp"

#include <curses.h>
#include <iconv.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "consult/terminal/key_codec.hpp"
#include "terminal_signals.hpp"
#include "terminfo_queries.hpp"

namespace consult::takeover {

namespace {

// Why the terminal named by TERM cannot be used, or nothing when it can; notes the size its
// description gives, if any. Reads the terminal description only; nothing is sent to the terminal.
std::string terminal_type_problem(size_sources& sources) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "the terminal type is not set (TERM is empty)";
  const std::string name = term;
  int error = 0;
  use_env(FALSE);  // else the description's size would be the terminal's, or 24x80 for none
  auto read_description = [&] {
    errno = 0;
    return with_curses_complaints_kept([&] { return setupterm(term, terminal_fd, &error); });
  };
  // A description that could not be read for want of memory a moment ago may be read now;
  // curses tells that as a terminal type it does not know, so it is asked twice.
  if (read_description() != OK && read_description() != OK) {
    if (errno == ENOMEM)
      return "out of memory";
    return error == 1 ? "the terminal \"" + name + "\" cannot move the cursor"
                      : "unknown terminal type \"" + name + "\" (TERM)";
  }
  const bool addressable = is_string(platform::string_of(string_capability::cup));
  sources.described = {std::max(platform::number_of(number_capability::line_count), 0),
                       std::max(platform::number_of(number_capability::column_count), 0)};
  sources.wraps_at_once = wraps_at_once_at_last_column();
  sources.gives_back = shell_looks();
  del_curterm(cur_term);
  if (!addressable)
    return "the terminal \"" + name + "\" cannot move the cursor";
  return {};
}

// The locale that the environment names for characters, and the variable that names it.
std::pair<std::string, const char*> locale_asked_for() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* name = std::getenv(variable); name != nullptr && *name != '\0')
      return {name, variable};
  return {"C", "LANG"};
}

// Whether a locale's name gives UTF-8 as its character set: "xx_YY.UTF-8", "xx_YY.utf8@euro",
// or the name alone ("UTF-8").
bool names_utf8(std::string_view name) {
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
    name.remove_prefix(dot + 1);
  name = name.substr(0, name.find('@'));
  std::string folded;
  for (const char c : name)
    if (c != '-' && c != '_')
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded == "utf8";
}

// For a locale named `name` that is not there: sets a UTF-8 locale of the C library's own in
// its place when the name asks for UTF-8, and tells whether one was set.
bool set_any_utf8_locale(std::string_view name) {
  if (!names_utf8(name))
    return false;
  for (const char* stand_in : {"C.UTF-8", "C.utf8", "UTF-8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, stand_in) != nullptr)
      return true;
  return false;
}

// Whether the C library has no converter for the character set of the process's locale, rather
// than one it could not load for want of memory.
bool converter_missing() {
  errno = 0;
  const iconv_t converter = iconv_open("WCHAR_T", nl_langinfo(CODESET));
  if (converter == reinterpret_cast<iconv_t>(-1))
    return errno != ENOMEM;
  iconv_close(converter);
  return false;
}

// Why the keys cannot be read in the locale that the environment names, or nothing when they
// can. An unknown locale would leave the program in the C locale, reading byte by byte what
// the terminal sends in another character set, where a byte inside a character may be a y or
// an n. A character set with shift states would make the meaning of a byte hang on what came
// long before it, and one where y, n, the space, Enter or Escape are other bytes than in ASCII
// would answer with other keys than typed.
//
// The characters' locale is set here again on its own: setting every category at once fails as
// a whole, and leaves the C locale, when any one of them names a locale that is not there.
//
// A locale that is not there but names UTF-8 as its character set is common and harmless: a
// Mac's terminal sets LC_CTYPE=UTF-8, ssh passes it on, and a Linux host has no locale of that
// name; or the language's locale was never generated. The terminal sends UTF-8 all the same, so
// its characters are read by a UTF-8 locale the C library has of its own.
std::string locale_problem() {
  const auto [name, variable] = locale_asked_for();
  // A locale that could not be loaded for want of memory is no unknown one: it is asked for
  // twice, as memory that ran out a moment ago may be there now.
  errno = 0;
  if (std::setlocale(LC_CTYPE, "") == nullptr && std::setlocale(LC_CTYPE, "") == nullptr &&
      !set_any_utf8_locale(name))
    return errno == ENOMEM ? "out of memory" : "unknown locale \"" + name + "\" (" + variable + ")";
  bool readable = mblen(nullptr, 0) == 0;  // no shift states
  for (const int c : {'y', 'n', 'Y', 'N', ' ', '\r', '\x1b'})
    readable = readable && btowc(c) == static_cast<wint_t>(c);
  if (!readable)
    return "the character set of the locale \"" + std::string(std::setlocale(LC_CTYPE, nullptr)) +
           "\" is not supported";
  // Without its converter the C library reads a multibyte set as ASCII, and a byte inside a
  // character, an n behind a Big5 lead byte, would be a key of its own. It does so too where the
  // converter is there but memory ran out as it loaded it, and keeps to it.
  if (MB_CUR_MAX > 1 && !reads_bytes_beyond_ascii())
    return converter_missing() ? "the character set of the locale \"" +
                                     std::string(std::setlocale(LC_CTYPE, nullptr)) +
                                     "\" cannot be read: its converter is missing"
                               : "out of memory";
  return {};
}

int positive_number(const char* text) {
  if (text == nullptr)
    return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 && value < 10000 ? static_cast<int>(value) : 0;
}

}  // namespace

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The terminal's size: its own, else LINES and COLUMNS, else its description; nothing when
// none of them tells.
std::optional<terminal_size> real_size(const size_sources& sources) {
  struct winsize window {};
  if (ioctl(terminal_fd, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0)
    return terminal_size{window.ws_row, window.ws_col};
  for (const terminal_size& size : {sources.environment, sources.described})
    if (size.height > 0 && size.width > 0)
      return size;
  return std::nullopt;
}

// Why the program cannot run on its standard input and output, or nothing when it can; keeps
// the terminal's modes to give back, and notes where its size may be found.
std::string usability_problem(size_sources& sources) {
  if (!isatty(input_fd))
    return "standard input is not a terminal";
  if (!isatty(terminal_fd))
    return "standard output is not a terminal";
  // Ctrl-C, Ctrl-\\ and Ctrl-Z, a hangup and a resize reach the processes of the terminal's own
  // session only: on any other terminal the program could be neither interrupted nor suspended,
  // and would never learn of a new size.
  if (const pid_t session = tcgetsid(input_fd); session == -1 || session != getsid(0))
    return "standard input is not the controlling terminal, so Ctrl-C could not end the program";
  if (std::string problem = terminal_type_problem(sources); !problem.empty())
    return problem;
  sources.environment = {positive_number(std::getenv("LINES")),
                         positive_number(std::getenv("COLUMNS"))};
  if (!real_size(sources))
    return "the size of the terminal cannot be found (set LINES and COLUMNS)";
  if (std::string problem = locale_problem(); !problem.empty())
    return problem;
  if (tcgetattr(terminal_fd, &shell_modes) != 0)
    return "the terminal's settings cannot be read";
  return {};
}

}  // namespace consult::takeover
