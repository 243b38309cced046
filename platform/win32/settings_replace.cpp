/*
 * Replaces a file's contents by way of a second name in the same folder. The target is classified
 * first, then the bytes go to a new temporary file, are flushed, and a rename puts that file at
 * the target's name. Up to the rename the old contents stay untouched, and a failed step after the
 * creation deletes the temporary.
 */
#include "platform/settings_replace.h"

#include <windows.h>

#include "platform/temp_files.h"
#include "platform/win32/win32_paths.h"

namespace platform {

// A refused access is not taken for a missing file: it gives kOther, and ReplaceWithoutFollowing
// stops.
PathKind KindOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::kMissing
                                                                              : PathKind::kOther;
    }
    constexpr DWORD kNotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    // Links are not followed here, and a DOS device name such as "nul" comes back as not regular.
    const auto facts = win32::FactsOf(path, false);
    return (attributes & kNotRegular) == 0 && facts && facts->regular ? PathKind::kRegular
                                                                      : PathKind::kOther;
}

// A new file beside the old one, then a rename over it; a rename replaces
// a link standing at the name rather than writing through it.
bool ReplaceWithoutFollowing(const std::string& path, std::string_view data) {
    if (KindOf(path) == PathKind::kOther) {
        return false;
    }
    const std::string temp = TemporaryNameFor(path, "tmp");
    RemovedOnSignal guard(temp);
    const std::wstring wideTemp = win32::Wide(temp);
    win32::Handle file(CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return false;
    }
    bool ok = true;
    while (ok && !data.empty()) {
        DWORD n = 0;
        ok = WriteFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &n, nullptr) &&
             n > 0;
        data.remove_prefix(n);
    }
    ok = FlushFileBuffers(file.Get()) && ok;
    // Opened with no sharing, so it must be closed before the rename or the deletion.
    file.Close();
    ok = ok && MoveFileExW(wideTemp.c_str(), win32::Wide(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        DeleteFileW(wideTemp.c_str());
    }
    return ok;
}

}  // namespace platform
