#include "platform/app_folders.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {

// %APPDATA%\gaffer: settings roam with the user.
std::optional<std::u16string> ConfigFolder() {
    const auto roaming = win32::KnownFolder(FOLDERID_RoamingAppData);
    if (!roaming)
        return std::nullopt;
    return *roaming + kPathSeparator + u"gaffer";
}

std::optional<std::u16string> ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0)
            return std::nullopt;
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8ToUtf16(win32::ParentOf(win32::Narrow(path)));
}

// A Windows copy keeps its read-only data beside the program.
std::optional<std::u16string> InstalledDataFolder() {
    return ExecutableFolder();
}

}  // namespace platform
