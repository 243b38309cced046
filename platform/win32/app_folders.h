#pragma once
// Where the Win32 half keeps the user's settings (private to platform/win32/
// and its tests): the decision of ConfigFolder for a given program folder.

#include <optional>
#include <string>

namespace platform::win32 {

// programFolder when a file can be made in it (a copy unpacked where the
// user may write keeps its setting beside its language files), else
// %APPDATA%\gaffer; none when neither is there.
std::optional<std::u16string> SettingsFolderFor(const std::u16string& programFolder);

// Whether a new file can be made in folder: one is made and removed again.
bool FolderTakesNewFiles(const std::u16string& folder);

}  // namespace platform::win32
