// The Windows half of a replacement (platform/system_half.h): every new
// file has a name from the start, renames are written through, and a file
// that is read-only or held open by another program is found before
// anything is written.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/native_path.h"
#include "platform/system_half.h"
#include "platform/win32/win32_paths.h"

namespace platform::sys {
namespace {

using win32::Wide;

// The calls below fail with errno set from the system's error.
bool Fails() {
    errno = win32::LastErrno();
    return false;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool WriteAllTo(HANDLE file, const std::uint8_t* data, std::uint64_t size) {
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(size, 1u << 24));
        DWORD n = 0;
        if (!WriteFile(file, data, want, &n, nullptr)) {
            return Fails();
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool Seek(HANDLE file, std::uint64_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) || Fails();
}

bool Move(const std::string& from, const std::string& to, DWORD flags) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags | MOVEFILE_WRITE_THROUGH) ||
           Fails();
}

// Windows replaces no read-only file, nor one that another program holds
// open without letting others delete it (the game, say): found before
// anything is written, so a pair save stops with both files as they were,
// and no second name of the file is made that could not be removed again.
std::string WhyNotReplaceable(const std::string& target) {
    const std::wstring wide = Wide(target);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return "the file is read-only";
    }
    const win32::Handle probe(CreateFileW(wide.c_str(), DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe.Valid()) {
        return {};
    }
    if (GetLastError() == ERROR_SHARING_VIOLATION) {
        return "another program has the file open";
    }
    return Reason(win32::LastErrno());
}

}  // namespace

std::string FolderOf(const std::string& name) {
    return win32::ParentOf(name);
}

Target ExamineTarget(const std::u16string& path) {
    Target target;
    target.name = NativePath(path);
    if (const auto old = win32::FactsOf(target.name)) {
        // Replacing a device with a regular file would break the system; a
        // folder cannot be replaced at all.
        if (!old->regular) {
            target.action = "cannot write";
            target.reason = "is " + old->type + ", not a regular file";
        } else if (std::string why = WhyNotReplaceable(target.name); !why.empty()) {
            target.action = "cannot replace";
            target.reason = std::move(why);
        }
        target.exists = true;
    } else if (errno != ENOENT) {
        target.action = "cannot write";
        target.reason = Reason(errno);
    }
    return target;
}

std::string FolderOfTarget(const std::u16string& path) {
    const std::u16string absolute = AbsolutePath(path);
    return NativePath(absolute.substr(0, absolute.find_last_of(kPathSeparators)));
}

// Windows has no file without a name.
int CreateUnnamed(const std::string&) {
    return -1;
}

int CreateExclusive(const std::string& name) {
    // Shared for deletion, so the open file can be renamed into place.
    const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Fails();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
    }
    return fd;
}

int NameUnnamed(int, const std::string&) {
    return ENOSYS;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    return WriteAllTo(HandleOf(fd), data.data(), data.size());
}

bool CopyInto(int source, int fd, std::uint64_t size) {
    const HANDLE from = HandleOf(source);
    if (!Seek(from, 0)) {
        return false;
    }
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(size, chunk.size()));
        DWORD n = 0;
        if (!ReadFile(from, chunk.data(), want, &n, nullptr)) {
            return Fails();
        }
        if (n == 0) {
            errno = EIO;  // the source is shorter than it was
            return false;
        }
        if (!WriteAllTo(HandleOf(fd), chunk.data(), n)) {
            return false;
        }
        size -= n;
    }
    return true;
}

// A file on Windows has no owner or permission bits of the kind a save keeps.
bool TakeOwnerAndMode(int, const Target&) {
    return true;
}

void StartWriteBack(int) {}

long long ReadAt(int fd, std::span<std::uint8_t> into, std::uint64_t offset) {
    const HANDLE file = HandleOf(fd);
    DWORD n = 0;
    if (!Seek(file, offset) ||
        !ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &n, nullptr)) {
        Fails();
        return -1;
    }
    return n;
}

std::optional<std::uint64_t> SizeOf(int fd) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(HandleOf(fd), &size)) {
        Fails();
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool Sync(int fd) {
    return FlushFileBuffers(HandleOf(fd)) || Fails();
}

void Close(int fd) {
    _close(fd);
}

int OpenAsItWas(const std::u16string& source, const FileIdentity& expected, int& error) {
    error = 0;
    const HANDLE handle = CreateFileW(Wide(source).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = win32::LastErrno();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        error = EMFILE;
        return -1;
    }
    const auto facts = win32::FactsOf(handle);
    if (facts && facts->regular && facts->volume == expected.device &&
        facts->index == expected.inode && facts->size == expected.size &&
        facts->writtenNs == expected.modifiedNs) {
        return fd;
    }
    _close(fd);
    return -1;
}

bool Link(const std::string& from, const std::string& to) {
    return CreateHardLinkW(Wide(to).c_str(), Wide(from).c_str(), nullptr) || Fails();
}

// FAT has no second names.
bool NoLinks(int error) {
    return error == ENOSYS || error == EXDEV || error == EMLINK;
}

void TakeOwnerAndModeOf(const std::string&, const std::string&) {}

// Without MOVEFILE_REPLACE_EXISTING a rename fails where the name is taken.
bool NameAsNew(const std::string& from, const std::string& to) {
    return Move(from, to, 0);
}

bool RenameOver(const std::string& from, const std::string& to) {
    return Move(from, to, MOVEFILE_REPLACE_EXISTING);
}

// A kept old file shares the read-only attribute of the file it was, and
// Windows removes no read-only file.
bool Remove(const std::string& name) {
    const std::wstring wide = Wide(name);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    return DeleteFileW(wide.c_str()) || Fails();
}

// Windows commits a rename with MOVEFILE_WRITE_THROUGH; a folder has no
// sync of its own to add. The step stays, so a fault in it is reported as
// on any system.
bool SyncFolder(const std::string&) {
    return true;
}

}  // namespace platform::sys
