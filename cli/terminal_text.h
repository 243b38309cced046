#pragma once
// Text from files and command lines shown on a terminal: names and cells
// come from saves and rosters that people pass around, and an ESC in one
// would be run by the terminal as a command, a line feed would forge a line
// of the report. Paths are shown by platform::ShownPath, which escapes alike.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

// platform::ShownText: control characters and bytes that are not UTF-8
// written as escapes (\n, \x1B, \u0085, \xFF).
std::string TerminalText(std::string_view text);

// An echo of input in a message: TerminalText of at most maxBytes of it
// (cut at a character boundary), followed by "... (N bytes)" when cut.
inline constexpr std::size_t kEchoBytes = 64;
std::string EchoText(std::string_view text, std::size_t maxBytes = kEchoBytes);

// Flushes what a command printed; false, with a line on err, when standard
// output could not take it (a full disk, a closed pipe): a report that was
// never written is no success.
bool FlushOutput(std::ostream& out, std::string_view command, std::ostream& err);

}  // namespace cli
