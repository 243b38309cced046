#pragma once
// Text from files shown on a terminal: names and cells come from saves and
// rosters that people pass around, and an ESC in one would be run by the
// terminal as a command. Control characters are shown as escapes instead.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "savedata/control_escapes.h"

namespace cli {

// The text with every C0 and C1 control character and DEL written as \xHH
// (\u0085 and the like for C1, which are two bytes of UTF-8); the save
// model's, so that the window lists names as the tools print them.
inline std::string TerminalText(std::string_view text) {
    return savedata::EscapeControls(text);
}

// An echo of input in a message: TerminalText of at most maxBytes of it
// (cut at a character boundary), followed by "... (N bytes)" when cut.
inline constexpr std::size_t kEchoBytes = 64;
std::string EchoText(std::string_view text, std::size_t maxBytes = kEchoBytes);

// Flushes what a command printed; false, with a line on err, when standard
// output could not take it (a full disk, a closed pipe): a report that was
// never written is no success.
bool FlushOutput(std::ostream& out, std::string_view command, std::ostream& err);

}  // namespace cli
