#pragma once
// A path written into a command the user is told to paste, quoted the way
// the system's own command line reads it back as exactly that path.

#include <string>
#include <string_view>

namespace platform {

// Linux (sh, bash, zsh): in single quotes, a quote as '\'', and each byte of
// the name that is not UTF-8 as $'\xHH', which bash and zsh read back as
// that byte. Windows (cmd.exe, PowerShell): in double quotes, which no
// Windows file name holds; cmd.exe knows no single quotes.
std::string QuotedForShell(std::u16string_view path);

}  // namespace platform
