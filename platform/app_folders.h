#pragma once
// The folders this program keeps its own files in, found the way a desktop
// program is expected to find them rather than relative to wherever it was
// started from.

#include <optional>
#include <string>

namespace platform {

// Where the user's settings of this program live: $XDG_CONFIG_HOME/gaffer
// when XDG_CONFIG_HOME is an absolute path (a relative one is to be ignored),
// else ~/.config/gaffer. None without a home folder. On Windows: the
// program's own folder, beside its language files, when a file can be made
// there, else %APPDATA%\gaffer. The folder may not exist yet.
std::optional<std::u16string> ConfigFolder();

// The folder of the running executable, links resolved (/proc/self/exe;
// GetModuleFileName on Windows).
std::optional<std::u16string> ExecutableFolder();

// The read-only data of an installed copy: <prefix>/share/gaffer for an
// executable in <prefix>/bin, found from the executable's folder.
std::optional<std::u16string> InstalledDataFolder();

}  // namespace platform
