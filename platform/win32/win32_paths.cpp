/*
 * Converts paths between UTF-8 and the wide API's form, splits and joins them as text, maps system
 * errors to errno values, and asks the system about files. The text helpers do not touch the disk.
 * FactsOf by path opens a handle with OpenToExamine and hands it to FactsOf by handle, which does
 * the asking; both set errno when they return none. FinalPath prefers the path the system reports
 * for an opened file and falls back to the spelling of GetFullPathNameW.
 */
#include "platform/win32/win32_paths.h"

#include <shlobj.h>
#include <winternl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/text.h"

namespace platform::win32 {

std::wstring Wide(std::string_view utf8) {
    return Wide(Utf8ToUtf16(utf8));
}

// Copied unit by unit, so an unpaired surrogate passes unchanged.
std::wstring Wide(const std::u16string& path) {
    return std::wstring(path.begin(), path.end());
}

std::u16string Utf16(std::wstring_view wide) {
    return std::u16string(wide.begin(), wide.end());
}

std::string Narrow(std::wstring_view wide) {
    return Utf16ToUtf8(Utf16(wide));
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

namespace {

// The length of a root that has no parent: "C:\", "C:", "\", "\\server\share\".
std::size_t RootLength(const std::string& path) {
    // "C:\a" has the root "C:\" (3), while "C:a", relative to the drive's current folder, has "C:"
    // (2).
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    }
    // Counts up to and including the second separator after the leading two: "\\srv\data\x" gives
    // 11, the length of "\\srv\data\". Without that separator the whole path is the root.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t parts = 0, at = 2;
        for (; at < path.size() && parts < 2; ++at) {
            if (IsSeparator(path[at])) {
                ++parts;
            }
        }
        return at;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

}  // namespace

std::string ParentOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t cut = LastSeparator(path);
    // No separator, or the last one is part of the root: "C:\a" has its cut at 2 and its root at
    // 3, so it gives "C:\". A bare "C:a" gives "C:".
    if (cut == std::string::npos || cut < root) {
        return root > 0 ? path.substr(0, root) : ".";
    }
    return path.substr(0, std::max(cut, root));
}

std::string BaseOf(const std::string& path) {
    const std::size_t cut = LastSeparator(path);
    const std::size_t root = RootLength(path);
    if (cut == std::string::npos) {
        return path.substr(root);
    }
    // For "\\srv\data" the last separator lies inside the root; without the max, "data" would pass
    // for a file name. A root or a path ending in a separator gives an empty name.
    return path.substr(std::max(cut + 1, root));
}

std::string Join(const std::string& folder, const std::string& name) {
    // "C:" takes no separator, because "C:a" and "C:\a" are different places. An empty folder
    // gives the name alone.
    if (folder.empty() || IsSeparator(folder.back()) || folder.back() == ':') {
        return folder + name;
    }
    return folder + "\\" + name;
}

// Several errors share one value, so a caller that must tell them apart has to look at
// GetLastError itself: a sharing violation is EACCES here, like a refused access. Codes not listed
// become EIO.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return ENOSYS;
        case ERROR_TOO_MANY_LINKS:
            return EMLINK;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

int LastErrno() {
    return ErrnoOf(GetLastError());
}

void Handle::Close() {
    if (Valid()) {
        CloseHandle(h_);
    }
    // The destructor calls Close as well; the reset keeps a handle closed early from being closed
    // twice.
    h_ = INVALID_HANDLE_VALUE;
}

// The caller owns the result, which is INVALID_HANDLE_VALUE on failure. Backup semantics are
// needed to open a folder at all, and asking for attributes alone lets the open succeed on a file
// that another program holds without sharing.
HANDLE OpenToExamine(const std::string& path, bool followLinks) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

std::int64_t UnixNs(std::int64_t fileTime) {
    constexpr std::int64_t kFrom1601 = 116'444'736'000'000'000;  // in 100 ns units
    // A value 10'000'000 above the constant gives 1'000'000'000 ns, one second after 1970; earlier
    // times come out negative.
    return (fileTime - kFrom1601) * 100;
}

namespace {

// The device names as the system matches them: the name before its first
// dot, trailing spaces dropped ("CON .txt", "nul."), and a colon after it
// ("COM1:"); the superscript digits of COM¹ and LPT² count as digits.
bool IsDeviceStem(std::wstring stem) {
    while (!stem.empty() && (stem.back() == L' ' || stem.back() == L':')) {
        stem.pop_back();
    }
    // Raised by hand, so the match does not depend on the locale.
    for (auto& c : stem) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
        }
    }
    for (const wchar_t* name : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (stem == name) {
            return true;
        }
    }
    // The length must be exactly four: "COM" and "COM10" are ordinary names, and so is "COM0" by
    // the digit test below.
    if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) {
        return false;
    }
    const wchar_t digit = stem[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
           digit == L'\u00B3';
}

}  // namespace

bool IsDeviceName(std::string_view path) {
    // "\\?\" hands the rest to the file system as it stands: no device
    // name is looked for there.
    if (path.starts_with("\\\\?\\")) {
        return false;
    }
    const std::wstring wide = Wide(path);
    const auto separator = wide.find_last_of(L"\\/");
    std::wstring name = separator == std::wstring::npos ? wide : wide.substr(separator + 1);
    // "C:con" is the device too.
    if (name.size() >= 2 && name[1] == L':' && separator == std::wstring::npos) {
        name = name.substr(2);
    }
    // "C:\saves\con.bin" is cut to "con.bin" and then to "con". Without a dot, find gives npos and
    // the whole name is kept.
    return IsDeviceStem(name.substr(0, name.find(L'.')));
}

std::optional<Facts> FactsOf(HANDLE file, Detail detail) {
    Facts facts;
    // Asked first, because a device or a pipe has no disk attributes to query. Both return as
    // success, with regular false and the numbers left at 0.
    const DWORD type = GetFileType(file);
    if (type == FILE_TYPE_CHAR) {
        facts.type = "a device";
        return facts;
    }
    if (type == FILE_TYPE_PIPE) {
        facts.type = "a FIFO";
        return facts;
    }
    // Needed beside the identity query, which does not tell the change time.
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) {
        errno = LastErrno();
        return std::nullopt;
    }
    if (detail == Detail::kIdentity) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(file, &info)) {
            errno = LastErrno();
            return std::nullopt;
        }
        facts.volume = info.dwVolumeSerialNumber;
        facts.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        facts.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    } else {
        FILE_STANDARD_INFO standard{};
        if (!GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
            errno = LastErrno();
            return std::nullopt;
        }
        facts.size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    }
    facts.folder = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.link = (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    facts.readOnly = (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Any reparse point counts as a link, so one opened without following never passes for
    // regular. When links are followed, the attributes are the target's.
    facts.regular = !facts.folder && !facts.link;
    if (facts.folder) {
        facts.type = "a folder";
    }
    facts.createdNs = UnixNs(basic.CreationTime.QuadPart);
    facts.writtenNs = UnixNs(basic.LastWriteTime.QuadPart);
    facts.changedNs = UnixNs(basic.ChangeTime.QuadPart);
    return facts;
}

std::optional<std::uint64_t> IndexOf(HANDLE file) {
    IO_STATUS_BLOCK status{};
    FILE_INTERNAL_INFORMATION internal{};
    // The native call returns its status directly, so a failure here leaves errno as it was.
    if (!NT_SUCCESS(NtQueryInformationFile(file, &status, &internal, sizeof internal,
                                           FileInternalInformation))) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(internal.IndexNumber.QuadPart);
}

std::optional<Facts> FactsOf(const std::string& path, bool followLinks, Detail detail) {
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    if (IsDeviceName(path)) {
        Facts facts;
        facts.type = "a device";
        return facts;
    }
    const Handle file(OpenToExamine(path, followLinks));
    if (!file.Valid()) {
        errno = LastErrno();
        return std::nullopt;
    }
    return FactsOf(file.Get(), detail);
}

namespace {

std::string WithoutLongPrefix(std::wstring path) {
    // The longer prefix is tested first, since the shorter one matches it too: "\\?\UNC\srv\data"
    // must become "\\srv\data", not "UNC\srv\data".
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        path = L"\\\\" + path.substr(8);
    } else if (path.rfind(L"\\\\?\\", 0) == 0) {
        path = path.substr(4);
    }
    return Narrow(path);
}

std::string FullPathName(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD need = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (need == 0) {
        return path;
    }
    std::wstring full(need, L'\0');
    const DWORD got = GetFullPathNameW(wide.c_str(), need, full.data(), nullptr);
    // The first call's count includes the closing null and the second's does not, so this drops
    // it.
    full.resize(got);
    return Narrow(full);
}

}  // namespace

std::optional<std::string> FinalPathOfExisting(const std::string& path) {
    const Handle file(OpenToExamine(path));
    if (!file.Valid()) {
        return std::nullopt;
    }
    const DWORD need = GetFinalPathNameByHandleW(file.Get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (need == 0) {
        return FullPathName(path);
    }
    std::wstring final(need, L'\0');
    const DWORD got =
        GetFinalPathNameByHandleW(file.Get(), final.data(), need, FILE_NAME_NORMALIZED);
    // If the name grew between the two calls, got is the size needed rather than the length
    // written, and the buffer holds no usable path.
    if (got == 0 || got >= need) {
        return FullPathName(path);
    }
    final.resize(got);
    return WithoutLongPrefix(final);
}

std::string FinalPath(const std::string& path) {
    if (auto final = FinalPathOfExisting(path)) {
        return *final;
    }
    return FullPathName(path);
}

std::optional<std::u16string> KnownFolder(const GUID& id) {
    PWSTR path = nullptr;
    std::optional<std::u16string> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr) {
        folder = Utf16(path);
    }
    // Freed whatever the result, as the shell call requires; a null pointer is accepted.
    CoTaskMemFree(path);
    return folder;
}

}  // namespace platform::win32
