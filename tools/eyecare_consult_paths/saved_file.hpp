// The files --paths and --tables write, as --compare reads them again: the bounds beyond which
// a file or a line cannot be one of ours, and the messages that show a piece of one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eyecare_consult_paths {

// The most that --compare reads of a saved file, far beyond what any program writes (the tests
// hold each program's files to a sixteenth of it): a file or line beyond it is not one of
// ours, and refusing it keeps the memory --compare needs bounded.
inline constexpr std::size_t max_saved_bytes = std::size_t{4} << 20;
inline constexpr std::size_t max_saved_lines = 32768;
inline constexpr std::size_t max_saved_line_bytes = 8192;
// Outside text with each control character and each byte outside printable ASCII written out,
// so that a message cannot move the cursor or change the terminal: \r, \t, \\, \xNN.
std::string escaped(std::string_view text);
// A short piece of outside text that a message can show: at most 40 bytes, "..." where cut,
// each control character and each byte outside printable ASCII written as \r, \t or \xNN.
std::string excerpt(std::string_view text);
// Why line `number` of a saved file cannot be one the tool wrote (a line beyond max_saved_lines,
// longer than any, a carriage return, another control character; a tab where `tabs` is false),
// or empty.
std::string line_fault(std::string_view line, std::size_t number, bool tabs);
// A whole saved file, read as long as it can be one the tool wrote, or nothing with the reason in
// `why` and whether to add the system's reason (errno). Never holds more than max_saved_bytes
// and one more, never waits on a pipe or a device.
std::optional<std::string> read_saved(const std::string& file, std::string_view written_by,
                                      std::string& why, bool& system_error);

}  // namespace eyecare_consult_paths
