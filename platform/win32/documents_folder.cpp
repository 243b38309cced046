// Where the user's documents and the program's data live on Windows: the
// shell's known folders.

#include "platform/documents_folder.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "platform/files.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

bool IsFolder(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(win32::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::optional<std::u16string> DocumentsFolder() {
    return win32::KnownFolder(FOLDERID_Documents);
}

std::optional<std::u16string> DialogStartFolder(const std::u16string& preferred) {
    if (!preferred.empty() && IsFolder(preferred)) {
        return preferred;
    }
    std::vector<std::u16string> candidates;
    if (const auto documents = DocumentsFolder()) {
        candidates = {*documents + kPathSeparator + u"KONAMI", *documents};
    }
    if (const auto home = win32::KnownFolder(FOLDERID_Profile)) {
        candidates.push_back(*home);
    }
    for (const auto& folder : candidates) {
        if (!folder.empty() && IsFolder(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

// %LOCALAPPDATA%: the user's data that stays on this machine.
std::optional<std::u16string> DataHomeFolder() {
    return win32::KnownFolder(FOLDERID_LocalAppData);
}

}  // namespace platform
