// The one reader of the binaries' command lines, on the C library's getopt_long.
#include "consult/terminal/option_reader.hpp"

#include <getopt.h>

#include <algorithm>

namespace consult {

namespace {

const known_option* with_key(std::span<const known_option> options, int key) {
  const auto found = std::ranges::find(options, key, &known_option::key);
  return found == options.end() ? nullptr : &*found;
}

// getopt_long says only that a long option is unknown or ambiguous (optopt 0); which of the two,
// and the possibilities, are told from the names as it matched them.
std::string unknown_long_option(std::string_view argument,
                                std::span<const known_option> long_options) {
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::string possibilities;
  int matches = 0;
  for (const known_option& option : long_options) {
    if (!name.empty() && std::string_view(option.name).starts_with(name)) {
      ++matches;
      possibilities.append(" '--").append(option.name).append("'");
    }
  }
  if (matches > 1)
    return "option " + quoted(argument) + " is ambiguous; possibilities:" + possibilities;
  return "unrecognized option " + quoted(argument);
}

}  // namespace

std::string quoted(std::string_view argument) {
  const char mark = argument.find('\'') == std::string_view::npos ? '\'' : '"';
  std::string text;
  text.reserve(argument.size() + 2);
  text.push_back(mark);
  text.append(argument);
  text.push_back(mark);
  return text;
}

option_reading read_options(std::span<const char* const> arguments, std::string_view short_options,
                            std::span<const known_option> long_options) {
  // getopt_long permutes the pointers it is given, never the texts, and keeps its place in
  // globals: it reads a copy of the pointers, from the start each time (optind 0 starts it
  // afresh), and prints nothing (opterr 0, and ':' to tell a missing value from the rest).
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  static char name[] = "consult";
  argv.push_back(name);
  for (const char* argument : arguments)
    argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  std::vector<::option> table;
  for (const known_option& option : long_options)
    table.push_back(
        {option.name, option.takes_value ? required_argument : no_argument, nullptr, option.key});
  table.push_back({nullptr, 0, nullptr, 0});
  std::string optstring(1, ':');
  optstring.append(short_options);
  const int argc = static_cast<int>(argv.size() - 1);

  option_reading read;
  ::optind = 0;
  ::opterr = 0;
  for (;;) {
    const int key = ::getopt_long(argc, argv.data(), optstring.c_str(), table.data(), nullptr);
    if (key == -1)
      break;
    // The argument just read, when it was a long option: getopt_long has moved past it.
    const std::string_view last = ::optind > 0 ? argv[static_cast<std::size_t>(::optind - 1)] : "";
    const known_option* option = with_key(long_options, ::optopt);
    if (key == ':') {
      read.problem = option != nullptr && last.starts_with("--")
                         ? "option '--" + std::string(option->name) + "' requires an argument"
                         : "option requires an argument -- " +
                               quoted(std::string(1, static_cast<char>(::optopt)));
      return read;
    }
    if (key == '?') {
      if (::optopt == 0)
        read.problem = unknown_long_option(last, long_options);
      else if (option != nullptr && last.starts_with("--"))
        read.problem = "option '--" + std::string(option->name) + "' doesn't allow an argument";
      else
        read.problem = "invalid option -- " + quoted(std::string(1, static_cast<char>(::optopt)));
      return read;
    }
    const known_option* found = with_key(long_options, key);
    const bool valued = found != nullptr && found->takes_value && ::optarg != nullptr;
    read.options.push_back({key, valued ? std::string_view(::optarg) : std::string_view()});
  }
  for (int i = ::optind; i < argc; ++i)
    read.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  return read;
}

}  // namespace consult
