#include "platform/files.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using win32::Detail;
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

// A file's bytes from where its handle stands to its end, refusing more
// than maxBytes. The buffer is sized once from the expected length, with one
// byte more: one ReadFile takes a regular file whole and shows in the same
// call whether it grew meanwhile (a disk file's read stops short only at its
// end). Only a file that did grow, or a pipe, is read on into a larger buffer.
std::optional<std::vector<std::uint8_t>> ReadToEnd(HANDLE file, std::size_t expected,
                                                   std::size_t maxBytes, bool regular,
                                                   std::string& error) {
    constexpr std::size_t kLargestRead = std::size_t{1} << 30;
    constexpr std::size_t kPipeChunk = std::size_t{1} << 16;
    const auto tooLarge = [&] {
        error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    };
    std::vector<std::uint8_t> data(std::min(expected, maxBytes) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > maxBytes) {
                return tooLarge();
            }
            data.resize(std::min(std::max(2 * got, kPipeChunk), maxBytes) + 1);
        }
        const auto ask = static_cast<DWORD>(std::min(data.size() - got, kLargestRead));
        DWORD n = 0;
        if (!ReadFile(file, data.data() + got, ask, &n, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) {  // the writer's end is closed
                break;
            }
            error = "cannot read: " + Reason(win32::LastErrno());
            return std::nullopt;
        }
        got += n;
        if (n == 0 || (regular && n < ask)) {
            break;
        }
    }
    if (got > maxBytes) {
        return tooLarge();
    }
    data.resize(got);
    return data;
}

// Shares everything, so a file that another program holds open can be read if that program's own
// sharing allows it, and reading does not block its writes, renames or deletes. The caller owns
// the handle and must check it, reading the last error at once on failure.
HANDLE OpenForReadingShared(const std::string& path) {
    return CreateFileW(Wide(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Compares code units without regard to case and without the user's locale, so the answer is the
// same on every machine.
bool SameText(const std::string& a, const std::string& b) {
    const std::wstring wa = Wide(a), wb = Wide(b);
    return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

// The absolute path a file has or would have: a missing file is placed in
// its folder's final path.
std::string Resolved(const std::string& path) {
    if (auto final = win32::FinalPathOfExisting(path)) {
        return *final;
    }
    if (auto folder = win32::FinalPathOfExisting(win32::ParentOf(path))) {
        return win32::Join(*folder, win32::BaseOf(path));
    }
    return win32::FinalPath(path);
}

}  // namespace

// True for folders too. Every failure counts as absent, even a denied query; NameTaken takes the
// opposite side.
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
    const auto facts = FactsOf(Native(path), false, Detail::kKind);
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
    const auto facts = FactsOf(Native(path), true, Detail::kKind);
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
    const Handle ha(win32::OpenToExamine(na)), hb(win32::OpenToExamine(nb));
    const auto fa = ha.Valid() ? FactsOf(ha.Get(), Detail::kKind) : std::nullopt;
    const auto fb = hb.Valid() ? FactsOf(hb.Get(), Detail::kKind) : std::nullopt;
    // The file index is the inode of NTFS: with the volume's serial number
    // it names one file, whatever the path. Different indexes settle it
    // without asking for the volumes.
    if (fa && fb && fa->type.empty() && fb->type.empty()) {
        const auto ia = win32::IndexOf(ha.Get()), ib = win32::IndexOf(hb.Get());
        if (ia && ib && *ia != *ib) {
            return false;
        }
        const auto ida = FactsOf(ha.Get()), idb = FactsOf(hb.Get());
        if (ida && idb) {
            return ida->volume == idb->volume && ida->index == idb->index;
        }
    }
    return SameText(Resolved(na), Resolved(nb));
}

std::u16string AbsolutePath(const std::u16string& path) {
    return Utf8ToUtf16(Resolved(Native(path)));
}

bool CanSaveInPlace(const std::u16string& path) {
    // A read-only file or a folder refuses to be opened for writing; the
    // open file then tells what it is.
    const Handle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return false;
    }
    const auto facts = FactsOf(file.Get(), Detail::kKind);
    return facts && facts->regular && !facts->readOnly;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::u16string& path,
                                                         std::size_t maxBytes, std::string& error) {
    if (IsDeviceName(Native(path))) {
        error = "is a device, not a regular file";
        return std::nullopt;
    }
    const Handle file(OpenForReadingShared(Native(path)));
    if (!file.Valid()) {
        // A folder refuses to be opened as a file ("Permission denied").
        const int why = win32::LastErrno();
        const auto what = FactsOf(Native(path), true, Detail::kKind);
        error = what && what->folder ? "is a folder, not a regular file"
                                     : "cannot open: " + Reason(why);
        return std::nullopt;
    }
    const auto facts = FactsOf(file.Get(), Detail::kKind);
    if (!facts) {
        error = "cannot open: " + Reason(errno);
    } else if (!facts->regular) {
        error = "is " + facts->type + ", not a regular file";
    } else if (facts->size > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    } else {
        return ReadToEnd(file.Get(), static_cast<std::size_t>(facts->size), maxBytes, true, error);
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadStandardInput(std::size_t maxBytes,
                                                           std::string& error) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    return ReadToEnd(input, 0, maxBytes, GetFileType(input) == FILE_TYPE_DISK, error);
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

// One open, and the open file tells whether it is a regular one. The
// stream only owns the handle: its buffer is never used, so a read is one
// ReadFile into the caller's buffer and the length is asked of the file.
bool ReadWriteFile::OpenRegular(const std::u16string& path, const char* mode) {
    Close();
    const bool writing = std::string_view(mode) == "r+b";
    HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | (writing ? GENERIC_WRITE : 0),
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = win32::LastErrno();
        return false;
    }
    const auto facts = FactsOf(handle, Detail::kKind);
    const int fd = facts && facts->regular
                       ? _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                         (writing ? _O_RDWR : _O_RDONLY) | _O_BINARY)
                       : -1;
    if (fd < 0) {
        CloseHandle(handle);
        errno = facts && !facts->regular ? EINVAL : errno;
        return false;
    }
    file_ = _fdopen(fd, mode);
    if (file_ == nullptr) {
        _close(fd);
    }
    return file_ != nullptr;
}

namespace {

HANDLE HandleOf(std::FILE* file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

}  // namespace

std::optional<std::uint64_t> ReadWriteFile::Length() {
    LARGE_INTEGER size{};
    if (file_ == nullptr || !GetFileSizeEx(HandleOf(file_), &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t ReadWriteFile::Read(std::span<std::uint8_t> into) {
    if (file_ == nullptr) {
        return 0;
    }
    std::size_t got = 0;
    while (got < into.size()) {
        const auto ask =
            static_cast<DWORD>(std::min<std::size_t>(into.size() - got, std::size_t{1} << 30));
        DWORD n = 0;
        if (!ReadFile(HandleOf(file_), into.data() + got, ask, &n, nullptr) || n == 0) {
            break;
        }
        got += n;
    }
    return got;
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
    return ReadToEnd(file.Get(), static_cast<std::size_t>(size.QuadPart), SIZE_MAX - 1, true,
                     error);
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
