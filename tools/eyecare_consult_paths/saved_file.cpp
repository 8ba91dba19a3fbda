// Reading a saved file as --compare does: whole, bounded, and only a regular file; and the
// messages that say why a file or a line of one cannot be one the tool wrote.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "answer_walk.hpp"
#include "saved_file.hpp"

namespace eyecare_consult_paths {

std::string escaped(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      constexpr std::string_view hex = "0123456789abcdef";
      out.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 15]);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string excerpt(std::string_view text) {
  constexpr std::size_t shown = 40;
  return text.size() > shown ? escaped(text.substr(0, shown)) + "..." : escaped(text);
}

std::string line_fault(std::string_view line, std::size_t number, bool tabs) {
  if (number > max_saved_lines)
    return "has more than " + std::to_string(max_saved_lines) +
           " lines, more than any file the tool writes";
  const std::string at = "line " + std::to_string(number);
  if (line.size() > max_saved_line_bytes)
    return at + " is longer than " + std::to_string(max_saved_line_bytes) +
           " bytes, longer than any the tool writes: " + in_quotes(excerpt(line));
  if (!line.empty() && line.back() == '\r')
    return at + " ends in a carriage return: the file has CRLF line ends, which the tool never "
                "writes";
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if ((byte < 0x20 && !(tabs && line[i] == '\t')) || byte == 0x7f)
      return at + " holds the control character " + excerpt(line.substr(i, 1)) + " at byte " +
             std::to_string(i + 1) + ", which the tool never writes";
  }
  return {};
}

// A whole saved file, read as long as it can be one the tool wrote, or nothing with the reason in
// `why` and whether to add the system's reason (errno). Never holds more than max_saved_bytes
// and one more, never waits on a pipe or a device.
std::optional<std::string> read_saved(const std::string& file, std::string_view written_by,
                                      std::string& why, bool& system_error) {
  system_error = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    system_error = true;
    return std::nullopt;
  }
  struct closer {
    int fd;
    ~closer() { ::close(fd); }
  } closing{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    system_error = true;
    return std::nullopt;
  }
  const std::string not_ours = ", not a file written by " + std::string(written_by);
  if (S_ISDIR(st.st_mode)) {
    why = "is a directory" + not_ours;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "is not a regular file (a device, a pipe or a socket)" + not_ours;
    return std::nullopt;
  }
  const std::string too_large = "is larger than " + std::to_string(max_saved_bytes >> 20) +
                                " MiB, larger than any file written by " + std::string(written_by);
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_saved_bytes) {
    why = too_large;
    return std::nullopt;
  }
  // One byte more than the file holds, to see it grow while read.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      system_error = true;
      return std::nullopt;
    }
    if (got == 0)
      break;
    size += static_cast<std::size_t>(got);
  }
  if (size == text.size()) {
    why = "grew while it was read";
    return std::nullopt;
  }
  text.resize(size);
  return text;
}

}  // namespace eyecare_consult_paths
