#include "platform/replacement.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/replace_steps.h"
#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using detail::Injected;
using win32::Reason;
using win32::Wide;

// Runs a system call unless the step is faulted; errno as the result.
template <typename Call>
int Step(ReplaceStep step, const std::string& target, Call call) {
    if (const int injected = Injected(step, target)) {
        return injected;
    }
    errno = 0;
    return call() ? 0 : (errno != 0 ? errno : EIO);
}

// The calls below fail with errno set from the system's error.
bool Fails() {
    errno = win32::LastErrno();
    return false;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool WriteAll(HANDLE file, const std::uint8_t* data, std::uint64_t size) {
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

bool Rewind(HANDLE file) {
    LARGE_INTEGER zero{};
    return SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) || Fails();
}

// Copies size bytes of source from its start.
bool CopyAll(HANDLE source, HANDLE file, std::uint64_t size) {
    if (!Rewind(source)) {
        return false;
    }
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(size, chunk.size()));
        DWORD n = 0;
        if (!ReadFile(source, chunk.data(), want, &n, nullptr)) {
            return Fails();
        }
        if (n == 0) {
            errno = EIO;  // the source is shorter than it was
            return false;
        }
        if (!WriteAll(file, chunk.data(), n)) {
            return false;
        }
        size -= n;
    }
    return true;
}

// errno EIO with a mismatch: the reason is then given in words.
bool ReadBackMatches(HANDLE file, std::span<const std::uint8_t> data, bool& mismatch) {
    mismatch = false;
    if (!Rewind(file)) {
        return false;
    }
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::size_t done = 0;
    for (;;) {
        const auto want = static_cast<DWORD>(std::min(chunk.size(), data.size() - done + 1));
        DWORD n = 0;
        if (!ReadFile(file, chunk.data(), want, &n, nullptr)) {
            return Fails();
        }
        if (n == 0) {
            break;
        }
        if (done + n > data.size() || std::memcmp(chunk.data(), data.data() + done, n) != 0) {
            mismatch = true;
            return false;
        }
        done += n;
    }
    mismatch = done != data.size();
    return !mismatch;
}

// Windows commits a rename with MOVEFILE_WRITE_THROUGH; a folder has no
// sync of its own to add. The step stays, so a fault in it is reported as
// on any system.
void SyncFolderOf(const std::string& target, FileError& warning, const std::string& shown) {
    const int error = Step(ReplaceStep::kSyncFolder, target, [] { return true; });
    if (error != 0) {
        warning = {shown, "replaced, but its folder could not be synced to disk", Reason(error)};
    }
}

bool Move(const std::string& from, const std::string& to, DWORD flags) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags | MOVEFILE_WRITE_THROUGH) ||
           Fails();
}

// A kept old file shares the read-only attribute of the file it was, and
// Windows removes no read-only file.
void RemoveKept(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    DeleteFileW(wide.c_str());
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

PreparedReplacement::~PreparedReplacement() {
    if (fd_ >= 0) {
        _close(fd_);
    }
    if (!committed_ && !tempName_.empty()) {
        DeleteFileW(Wide(tempName_).c_str());
    }
    if (!oldName_.empty()) {
        RemoveKept(oldName_);
    }
}

bool PreparedReplacement::Fail(std::string action, int error) {
    return Fail(std::move(action), Reason(error));
}

bool PreparedReplacement::Start(const std::u16string& path, std::span<const std::uint8_t> data,
                                bool keepOld) {
    data_ = data;
    size_ = data.size();
    copied_ = false;
    return StartWith(path, keepOld,
                     [&](int fd) { return WriteAll(HandleOf(fd), data.data(), data.size()); });
}

bool PreparedReplacement::StartCopy(const std::u16string& path, int source, std::uint64_t size) {
    data_ = {};
    size_ = size;
    copied_ = true;
    return StartWith(path, false,
                     [&](int fd) { return CopyAll(HandleOf(source), HandleOf(fd), size); });
}

bool PreparedReplacement::StartWith(const std::u16string& path, bool keepOld,
                                    const std::function<bool(int)>& fill) {
    shownPath_ = ShownPathUtf8(path);
    keepOld_ = keepOld;
    if (path.empty()) {
        return Fail("cannot write", "no path given");
    }
    target_ = Utf16ToUtf8(path);
    if (const auto old = win32::FactsOf(target_)) {
        // Replacing a device with a regular file would break the system; a
        // folder cannot be replaced at all.
        if (!old->regular) {
            return Fail("cannot write", "is " + old->type + ", not a regular file");
        }
        if (const std::string why = WhyNotReplaceable(target_); !why.empty()) {
            return Fail("cannot replace", why);
        }
        existed_ = true;
    } else if (errno != ENOENT) {
        return Fail("cannot write", errno);
    }
    RemoveStaleTemporaries(win32::ParentOf(target_));

    if (!CreateNewFile()) {
        return false;
    }
    if (const int e = Step(ReplaceStep::kWrite, target_, [&] { return fill(fd_); })) {
        return Fail("cannot write", e);
    }
    return true;
}

bool PreparedReplacement::Finish() {
    if (fd_ < 0) {
        return Fail("cannot write", "nothing was started");
    }
    const HANDLE file = HandleOf(fd_);
    if (const int e =
            Step(ReplaceStep::kSync, target_, [&] { return FlushFileBuffers(file) || Fails(); })) {
        return Fail("cannot write", e);
    }
    bool mismatch = false;
    const int e = Step(ReplaceStep::kReadBack, target_, [&] {
        if (!copied_) {
            return ReadBackMatches(file, data_, mismatch);
        }
        // What was copied is not read again; its length is checked.
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size)) {
            return Fails();
        }
        mismatch = static_cast<std::uint64_t>(size.QuadPart) != size_;
        return !mismatch;
    });
    if (e != 0) {
        return mismatch
                   ? Fail("cannot read back", "the file read back differs from what was written")
                   : Fail("cannot read back", e);
    }
    return !(keepOld_ && existed_) || KeepOldFile();
}

// Windows has no file without a name: the new file is named at once, and
// the handler of Ctrl-C removes it should the program be stopped.
bool PreparedReplacement::CreateNewFile() {
    if (const int e = Injected(ReplaceStep::kCreate, target_)) {
        return Fail("cannot create a file in its folder", e);
    }
    (void)Injected(ReplaceStep::kCreateUnnamed, target_);
    tempName_ = TemporaryNameFor(target_, "tmp");
    tempGuard_ = RemovedOnSignal(tempName_);
    // Shared for deletion, so the open file can be renamed into place.
    const HANDLE file = CreateFileW(Wide(tempName_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const int e = win32::LastErrno();
    if (file != INVALID_HANDLE_VALUE) {
        fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    }
    if (fd_ < 0) {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot create a file in its folder", e);
    }
    return true;
}

// A second link to the old file costs no space, so putting it back can never
// fail for a full disk. Where links are not supported (FAT) the old file is
// copied now, while a failure still leaves everything as it was.
bool PreparedReplacement::KeepOldFile() {
    oldName_ = TemporaryNameFor(target_, "old");
    oldGuard_ = RemovedOnSignal(oldName_);
    int e = Step(ReplaceStep::kKeepOld, target_, [&] {
        return CreateHardLinkW(Wide(oldName_).c_str(), Wide(target_).c_str(), nullptr) || Fails();
    });
    if (e == ENOSYS || e == EXDEV || e == EMLINK) {
        PreparedReplacement copy;
        const auto bytes = ReadWholeFile(Utf8ToUtf16(target_));
        e = EIO;
        if (bytes && copy.Prepare(Utf8ToUtf16(oldName_), *bytes, false) && copy.Commit()) {
            e = 0;
        }
    }
    if (e != 0) {
        oldGuard_.Forget();
        oldName_.clear();
        return Fail("cannot keep the old file until both files are saved", e);
    }
    return true;
}

bool PreparedReplacement::NameNewFile() {
    return !tempName_.empty() || Fail("cannot replace", "the new file has no name");
}

int PreparedReplacement::LinkUnnamed(const std::string&) const {
    return ENOSYS;
}

bool PreparedReplacement::Commit() {
    if (fd_ < 0 || committed_) {
        return Fail("cannot replace", "nothing was prepared");
    }
    // A file that did not exist is created, not replaced: whatever appeared
    // at its name meanwhile is not replaced.
    if (!existed_) {
        bool exists = false;
        return CreateInPlace(exists);
    }
    if (!NameNewFile()) {
        return false;
    }
    if (const int e = Step(ReplaceStep::kRename, target_,
                           [&] { return Move(tempName_, target_, MOVEFILE_REPLACE_EXISTING); })) {
        _close(fd_);
        fd_ = -1;
        DeleteFileW(Wide(tempName_).c_str());
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot replace", e);
    }
    committed_ = true;
    tempGuard_.Forget();
    _close(fd_);
    fd_ = -1;
    return true;
}

bool PreparedReplacement::CreateInPlace(bool& exists) {
    exists = false;
    // Without MOVEFILE_REPLACE_EXISTING a rename fails where the name is taken.
    int e = Step(ReplaceStep::kRename, target_, [&] { return Move(tempName_, target_, 0); });
    if (e != EEXIST && e != 0) {
        _close(fd_);
        fd_ = -1;
        DeleteFileW(Wide(tempName_).c_str());
        tempGuard_.Forget();
        tempName_.clear();
    }
    if (e != 0) {
        exists = e == EEXIST;
        return Fail("cannot create", exists ? "a file appeared at its name meanwhile" : Reason(e));
    }
    committed_ = true;
    tempGuard_.Forget();
    tempName_.clear();
    _close(fd_);
    fd_ = -1;
    return true;
}

bool PreparedReplacement::Rename(const std::u16string& path) {
    if (committed_ || existed_) {
        return Fail("cannot create", "only a new file not yet named can take another name");
    }
    shownPath_ = ShownPathUtf8(path);
    target_ = Utf16ToUtf8(path);
    return true;
}

void PreparedReplacement::SyncFolder() {
    if (committed_) {
        SyncFolderOf(target_, warning_, shownPath_);
    }
}

bool PreparedReplacement::Rollback() {
    if (!committed_) {
        return true;
    }
    bool restored = false;
    if (!oldName_.empty()) {
        restored = Move(oldName_, target_, MOVEFILE_REPLACE_EXISTING);
    } else if (!existed_) {
        restored = DeleteFileW(Wide(target_).c_str()) || Fails();
    } else {
        errno = ENOENT;
    }
    if (!restored) {
        return Fail("cannot put the old file back", errno);
    }
    oldGuard_.Forget();
    oldName_.clear();
    committed_ = false;
    tempName_.clear();
    FileError ignored;
    SyncFolderOf(target_, ignored, shownPath_);
    return true;
}

namespace detail {

bool SameFolder(const std::u16string& a, const std::u16string& b) {
    const auto folder = [](const std::u16string& path) {
        const std::u16string absolute = AbsolutePath(path);
        return absolute.substr(0, absolute.find_last_of(kPathSeparators));
    };
    return folder(a) == folder(b);
}

}  // namespace detail

void SyncFolderHolding(const std::u16string& path) {
    FileError ignored;
    const std::string name = Utf16ToUtf8(path);
    SyncFolderOf(name, ignored, name);
}

bool StartCopyOf(PreparedReplacement& file, const std::u16string& path,
                 const std::u16string& source, const FileIdentity& expected) {
    const std::string shown = Utf16ToUtf8(source);
    const HANDLE handle = CreateFileW(Wide(source).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return file.Refuse(shown, "cannot read it to back it up", Reason(win32::LastErrno()));
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return file.Refuse(shown, "cannot read it to back it up", Reason(EMFILE));
    }
    // Checked on the open file: what is copied is the state the caller knows.
    const auto facts = win32::FactsOf(handle);
    const bool same = facts && facts->regular && facts->volume == expected.device &&
                      facts->index == expected.inode && facts->size == expected.size &&
                      facts->writtenNs == expected.modifiedNs;
    const bool started =
        same ? file.StartCopy(path, fd, expected.size)
             : file.Refuse(shown, "cannot back it up", "it changed while it was being read");
    _close(fd);
    return started;
}

}  // namespace platform
