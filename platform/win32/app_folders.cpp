#include "platform/app_folders.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "platform/win32/app_folders.h"
#include "platform/win32/win32_paths.h"

namespace platform {

namespace win32 {

// Asking the folder's security for write access would not say whether a
// file can be made there (read-only media, a share's own rights, Wine's
// mapping onto the host's permissions): making one says it. The file is
// hidden, temporary and deleted on close, so nothing stays behind.
bool FolderTakesNewFiles(const std::u16string& folder) {
    const std::u16string base =
        folder + kPathSeparator + u".gaffer-probe-" + DecimalText(GetCurrentProcessId()) + u"-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::u16string name = base + DecimalText(attempt) + u".tmp";
        HANDLE probe = CreateFileW(
            Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    return false;
}

std::optional<std::u16string> SettingsFolderFor(const std::u16string& programFolder) {
    if (!programFolder.empty() && FolderTakesNewFiles(programFolder)) {
        return programFolder;
    }
    // %APPDATA%\gaffer: settings roam with the user.
    const auto roaming = KnownFolder(FOLDERID_RoamingAppData);
    if (!roaming) {
        return std::nullopt;
    }
    return *roaming + kPathSeparator + u"gaffer";
}

}  // namespace win32

std::optional<std::u16string> ConfigFolder() {
    return win32::SettingsFolderFor(ExecutableFolder().value_or(u""));
}

std::optional<std::u16string> ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) {
            return std::nullopt;
        }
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
