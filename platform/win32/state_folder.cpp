/*
 * Keeps files in a folder of the user's profile: makes and checks the folder, reads a file from
 * it, adds new files and lists them with their dates. Reading and creating go through
 * CheckPrivateFolder first, so a link or a file in the folder's place stops them; listing makes no
 * such check. A new file gets its final name after its contents are written and flushed.
 */
#include "platform/state_folder.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/temp_files.h"
#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using win32::Reason;
using win32::Wide;

// Pieces of at most 1 << 24 bytes (16 MiB) keep the count within a DWORD: 40 MiB goes out as 16,
// 16 and 8 when each write is taken whole. A write of zero bytes counts as a failure, or the loop
// would not end.
bool WriteAll(HANDLE file, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        DWORD n = 0;
        const auto want = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 24));
        if (!WriteFile(file, data.data(), want, &n, nullptr) || n == 0) {
            return false;
        }
        data = data.subspan(n);
    }
    return true;
}

}  // namespace

// %LOCALAPPDATA%: what a program keeps between runs on this machine.
std::optional<std::u16string> StateHomeFolder() {
    return win32::KnownFolder(FOLDERID_LocalAppData);
}

// A folder in the user's profile is the user's alone already: it inherits
// the profile's permissions.
bool MakePrivateFolders(const std::u16string& folder, std::string& error) {
    std::string why;
    if (!CreateFolders(folder, why)) {
        error = Utf16ToUtf8(folder) + ": cannot make the folder: " + why;
        return false;
    }
    // Success depends on the check too, so a link at the name fails here even if CreateFolders
    // accepted it.
    return CheckPrivateFolder(folder, error);
}

// A junction or a link in the folder's place would lead the files elsewhere.
bool CheckPrivateFolder(const std::u16string& folder, std::string& error) {
    const DWORD attributes = GetFileAttributesW(Wide(Utf16ToUtf8(folder)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = Utf16ToUtf8(folder) + ": cannot open the folder: " + Reason(win32::LastErrno());
        return false;
    }
    // A junction carries the directory bit as well, so that bit alone would let it through.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        error = Utf16ToUtf8(folder) + ": is not a folder (a link or a file stands there)";
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadPrivateFile(const std::u16string& folder,
                                                         const std::u16string& name,
                                                         std::size_t maxBytes, std::string& error) {
    if (!CheckPrivateFolder(folder, error)) {
        return std::nullopt;
    }
    const std::u16string path = folder + u"\\" + name;
    // These are the attributes of the name itself, not of a link's target, so a link is refused
    // before ReadRegularFile gets the path. A missing file gives the same error.
    const DWORD attributes = GetFileAttributesW(Wide(Utf16ToUtf8(path)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        error = Utf16ToUtf8(path) + ": not a regular file";
        return std::nullopt;
    }
    return ReadRegularFile(path, maxBytes, error);
}

// Written and flushed under a temporary name, then renamed to its name
// without replacing anything: a rename never follows a link at its target.
NewFileResult CreateNewPrivateFile(const std::u16string& folder, const std::u16string& name,
                                   std::span<const std::uint8_t> data, std::string& error) {
    const std::string folderPath = Utf16ToUtf8(folder);
    const std::string fileName = Utf16ToUtf8(name);
    const std::string shown = win32::Join(folderPath, fileName);
    // A separator would lead out of the folder, and a colon can name a drive or a stream: "log:x"
    // is stream x of the file log.
    if (fileName.empty() || fileName.find_first_of("\\/:") != std::string::npos) {
        error = shown + ": not a file name";
        return NewFileResult::kFailed;
    }
    if (!CheckPrivateFolder(folder, error)) {
        return NewFileResult::kFailed;
    }
    // Saves the writing when the name is already taken. The rename below still decides, since the
    // name can be taken in between.
    if (NameTaken(Utf8ToUtf16(shown))) {
        return NewFileResult::kExists;
    }
    const std::string temp = TemporaryNameFor(shown, "tmp");
    RemovedOnSignal guard(temp);
    win32::Handle file(CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = shown + ": cannot create: " + Reason(win32::LastErrno());
        return NewFileResult::kFailed;
    }
    if (!WriteAll(file.Get(), data) || !FlushFileBuffers(file.Get())) {
        // The error is read before the close and the deletion, which may replace it.
        error = shown + ": cannot write: " + Reason(win32::LastErrno());
        file.Close();
        DeleteFileW(Wide(temp).c_str());
        return NewFileResult::kFailed;
    }
    file.Close();
    // Without MOVEFILE_REPLACE_EXISTING a taken name fails; ErrnoOf turns that error into EEXIST,
    // which is reported below as kExists.
    if (MoveFileExW(Wide(temp).c_str(), Wide(shown).c_str(), MOVEFILE_WRITE_THROUGH)) {
        return NewFileResult::kCreated;
    }
    const int e = win32::LastErrno();
    DeleteFileW(Wide(temp).c_str());
    if (e == EEXIST) {
        return NewFileResult::kExists;
    }
    error = shown + ": cannot name the new file: " + Reason(e);
    return NewFileResult::kFailed;
}

// A folder that cannot be searched gives an empty list, just as an empty one does. The order is
// the one the system finds the files in.
std::vector<DatedFile> ListDatedFiles(const std::u16string& folder) {
    std::vector<DatedFile> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileW(Wide(win32::Join(Utf16ToUtf8(folder), "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        constexpr DWORD kNotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((found.dwFileAttributes & kNotRegular) != 0) {
            // In a do loop this jumps to the condition, so the search still moves on. The entries
            // "." and ".." are folders and drop out here.
            continue;
        }
        // The high half is widened before the shift; shifting a 32-bit value by 32 is undefined.
        const auto ticks = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
            found.ftLastWriteTime.dwLowDateTime);
        const auto written = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds(win32::UnixNs(ticks))));
        files.push_back({win32::Utf16(found.cFileName), written});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

}  // namespace platform
