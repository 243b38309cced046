#include "platform/files.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/system_half.h"
#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using win32::FactsOf;
using win32::Handle;
using win32::IsDeviceName;
using win32::Reason;
using win32::Wide;

std::string Native(const std::u16string& path) {
    return Utf16ToUtf8(path);
}

// The standard streams carry bytes, as on every other system: an export to
// standard output is the file itself, not one with CR LF for every LF.
// Here, since every program that uses the core reaches this file.
[[maybe_unused]] const bool g_binaryStreams = [] {
    for (const int fd : {0, 1, 2}) {
        _setmode(fd, _O_BINARY);
    }
    return true;
}();

// A file's bytes from where its handle stands, refusing more than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadBounded(HANDLE file, std::size_t maxBytes,
                                                     std::string& error, std::size_t expected = 0) {
    std::vector<std::uint8_t> data;
    data.reserve(std::min(expected, maxBytes) + 1);
    std::array<std::uint8_t, 1 << 16> chunk{};
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) {  // the writer's end is closed
                return data;
            }
            error = "cannot read: " + Reason(win32::LastErrno());
            return std::nullopt;
        }
        if (n == 0) {
            return data;
        }
        if (data.size() + n > maxBytes) {
            error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
}

HANDLE OpenForReadingShared(const std::string& path) {
    return CreateFileW(Wide(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool SameText(const std::string& a, const std::string& b) {
    const std::wstring wa = Wide(a), wb = Wide(b);
    return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

// The absolute path a file has or would have: a missing file is placed in
// its folder's final path.
std::string Resolved(const std::string& path) {
    if (FactsOf(path)) {
        return win32::FinalPath(path);
    }
    const std::string folder = win32::ParentOf(path);
    if (FactsOf(folder)) {
        return win32::Join(win32::FinalPath(folder), win32::BaseOf(path));
    }
    return win32::FinalPath(path);
}

}  // namespace

bool FileExists(const std::u16string& path) {
    return !path.empty() && GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NameTaken(const std::u16string& path) {
    if (GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::optional<FileIdentity> IdentityOf(const std::u16string& path) {
    const auto facts = FactsOf(Native(path));
    if (!facts || !facts->regular) {
        return std::nullopt;
    }
    return FileIdentity{facts->volume, facts->index, facts->size, facts->writtenNs,
                        facts->changedNs};
}

std::optional<EntryFacts> ExamineEntry(const std::u16string& path) {
    const auto facts = FactsOf(Native(path), false);
    if (!facts) {
        return std::nullopt;
    }
    // Files in the user's own folders are the user's: Windows gives them
    // the folder's owner, not a uid to compare.
    // A second name given to a file counts from then: its change time.
    return EntryFacts{facts->regular, true, facts->size,
                      std::max(facts->createdNs, facts->changedNs)};
}

FileProbe ProbeFile(const std::u16string& path) {
    FileProbe probe;
    const auto facts = FactsOf(Native(path));
    if (!facts) {
        probe.error = path.empty() ? "no path given" : Reason(errno);
        return probe;
    }
    probe.exists = true;
    probe.regular = facts->regular;
    probe.size = facts->size;
    if (!probe.regular) {
        probe.type = facts->type.empty() ? "not a regular file" : facts->type;
    }
    return probe;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
    const std::string na = Native(a), nb = Native(b);
    const auto fa = FactsOf(na), fb = FactsOf(nb);
    // The file index is the inode of NTFS: with the volume's serial number
    // it names one file, whatever the path.
    if (fa && fb && fa->type.empty() && fb->type.empty()) {
        return fa->volume == fb->volume && fa->index == fb->index;
    }
    return SameText(Resolved(na), Resolved(nb));
}

std::u16string AbsolutePath(const std::u16string& path) {
    return Utf8ToUtf16(Resolved(Native(path)));
}

bool CanSaveInPlace(const std::u16string& path) {
    const std::string native = Native(path);
    const auto facts = FactsOf(native);
    if (!facts || !facts->regular || facts->readOnly) {
        return false;
    }
    const Handle file(CreateFileW(Wide(native).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid();
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::u16string& path,
                                                         std::size_t maxBytes, std::string& error) {
    if (IsDeviceName(Native(path))) {
        error = "is a device, not a regular file";
        return std::nullopt;
    }
    const Handle file(OpenForReadingShared(Native(path)));
    if (!file.Valid()) {
        error = "cannot open: " + Reason(win32::LastErrno());
        return std::nullopt;
    }
    const auto facts = FactsOf(file.Get());
    if (!facts) {
        error = "cannot open: " + Reason(errno);
    } else if (!facts->regular) {
        error = "is " + facts->type + ", not a regular file";
    } else if (facts->size > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    } else {
        return ReadBounded(file.Get(), maxBytes, error, static_cast<std::size_t>(facts->size));
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadStandardInput(std::size_t maxBytes,
                                                           std::string& error) {
    return ReadBounded(GetStdHandle(STD_INPUT_HANDLE), maxBytes, error);
}

bool CreateFolders(const std::u16string& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder(Wide(path));
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    error = ec ? ec.message() : "not a folder";
    return false;
}

bool RemoveFile(const std::u16string& path) {
    if (DeleteFileW(Wide(path).c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::u16string& folder, std::string& error,
                                                   bool missingIsEmpty) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = Wide(win32::Join(Native(folder), "*"));
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND) {
            return std::vector<FolderEntry>{};  // a root without a single entry
        }
        if (e == ERROR_PATH_NOT_FOUND && missingIsEmpty) {
            return std::vector<FolderEntry>{};
        }
        error = Reason(win32::ErrnoOf(e));
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const bool folderEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const std::uint64_t size =
            (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entries.push_back({win32::Utf16(name), !folderEntry, folderEntry ? 0 : size});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

std::FILE* sys::OpenStream(const std::u16string& path, const char* mode) {
    return _wfopen(Wide(path).c_str(), Wide(std::string_view(mode)).c_str());
}

int sys::DescriptorOf(std::FILE* file) {
    return _fileno(file);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::u16string& path) {
    const Handle file(OpenForReadingShared(Native(path)));
    if (!file.Valid()) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        return std::nullopt;
    }
    std::string error;
    return ReadBounded(file.Get(), SIZE_MAX, error, static_cast<std::size_t>(size.QuadPart));
}

std::optional<std::u16string> WorkingDirectory() {
    const DWORD need = GetCurrentDirectoryW(0, nullptr);
    if (need == 0) {
        return std::nullopt;
    }
    std::wstring folder(need, L'\0');
    const DWORD got = GetCurrentDirectoryW(need, folder.data());
    if (got == 0 || got >= need) {
        return std::nullopt;
    }
    folder.resize(got);
    return win32::Utf16(folder);
}

}  // namespace platform
