// A prepared replacement, the same on every system: the order of its steps,
// the faults tests inject into each, the kept old file and putting it back.
// The system calls themselves are each half's (platform/system_half.h).

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/replace_steps.h"
#include "platform/replacement.h"
#include "platform/system_half.h"

namespace platform {
namespace {

using detail::Injected;

// Runs a system call unless the step is faulted; errno as the result.
template <typename Call>
int Step(ReplaceStep step, const std::string& target, Call call) {
    if (const int injected = Injected(step, target)) {
        return injected;
    }
    errno = 0;
    return call() ? 0 : (errno != 0 ? errno : EIO);
}

// errno EIO with a mismatch: the reason is then given in words.
bool ReadBackMatches(int fd, std::span<const std::uint8_t> data, bool& mismatch) {
    mismatch = false;
    // Large steps: a whole save is read back in a few calls.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::size_t done = 0;
    for (;;) {
        const std::size_t want = std::min(chunk.size(), data.size() - done + 1);
        const long long n = sys::ReadAt(fd, std::span(chunk.data(), want), done);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        const auto got = static_cast<std::size_t>(n);
        if (done + got > data.size() || std::memcmp(chunk.data(), data.data() + done, got) != 0) {
            mismatch = true;
            return false;
        }
        done += got;
    }
    mismatch = done != data.size();
    return !mismatch;
}

void SyncFolderOf(const std::string& target, FileError& warning, const std::string& shown) {
    const int error = Step(ReplaceStep::kSyncFolder, target,
                           [&] { return sys::SyncFolder(sys::FolderOf(target)); });
    if (error != 0) {
        warning = {shown, "replaced, but its folder could not be synced to disk",
                   sys::Reason(error)};
    }
}

}  // namespace

PreparedReplacement::~PreparedReplacement() {
    CloseFile();
    if (!committed_ && !tempName_.empty()) {
        sys::Remove(tempName_);
    }
    if (!oldName_.empty()) {
        sys::Remove(oldName_);
    }
}

void PreparedReplacement::CloseFile() {
    if (fd_ >= 0) {
        sys::Close(fd_);
    }
    fd_ = -1;
}

bool PreparedReplacement::Refuse(std::string path, std::string action, std::string reason) {
    error_ = {std::move(path), std::move(action), std::move(reason)};
    return false;
}

bool PreparedReplacement::Fail(std::string action, std::string reason) {
    error_ = {shownPath_, std::move(action), std::move(reason)};
    return false;
}

bool PreparedReplacement::Fail(std::string action, int error) {
    return Fail(std::move(action), sys::Reason(error));
}

bool PreparedReplacement::Prepare(const std::u16string& path, std::span<const std::uint8_t> data,
                                  bool keepOld) {
    return Start(path, data, keepOld) && Finish();
}

bool PreparedReplacement::PrepareCopy(const std::u16string& path, int source, std::uint64_t size) {
    return StartCopy(path, source, size) && Finish();
}

bool PreparedReplacement::Start(const std::u16string& path, std::span<const std::uint8_t> data,
                                bool keepOld) {
    data_ = data;
    size_ = data.size();
    copied_ = false;
    return StartWith(path, keepOld, [&](int fd) { return sys::WriteAll(fd, data); });
}

bool PreparedReplacement::StartCopy(const std::u16string& path, int source, std::uint64_t size) {
    data_ = {};
    size_ = size;
    copied_ = true;
    return StartWith(path, false, [&](int fd) { return sys::CopyInto(source, fd, size); });
}

bool PreparedReplacement::StartWith(const std::u16string& path, bool keepOld,
                                    const std::function<bool(int)>& fill) {
    shownPath_ = ShownPathUtf8(path);
    keepOld_ = keepOld;
    if (path.empty()) {
        return Fail("cannot write", "no path given");
    }
    const sys::Target old = sys::ExamineTarget(path);
    target_ = old.name;
    if (!old.action.empty()) {
        return Fail(old.action, old.reason);
    }
    existed_ = old.exists;
    RemoveStaleTemporaries(sys::FolderOf(target_));

    if (!CreateNewFile()) {
        return false;
    }
    if (const int e = Step(ReplaceStep::kWrite, target_, [&] { return fill(fd_); })) {
        return Fail("cannot write", e);
    }
    if (existed_ && !sys::TakeOwnerAndMode(fd_, old)) {
        return Fail("cannot set the permissions of the new file", errno);
    }
    // On its way to the disk now, so the files of one save are written
    // out together rather than one sync after another, and checked while
    // the disk writes them: what is read back is the same pages either way.
    sys::StartWriteBack(fd_);
    return ReadBack();
}

bool PreparedReplacement::ReadBack() {
    bool mismatch = false;
    const int e = Step(ReplaceStep::kReadBack, target_, [&] {
        if (!copied_) {
            return ReadBackMatches(fd_, data_, mismatch);
        }
        // What the system copied is not read again; its length is checked.
        const auto size = sys::SizeOf(fd_);
        if (!size) {
            return false;
        }
        mismatch = *size != size_;
        return !mismatch;
    });
    if (e != 0) {
        return mismatch
                   ? Fail("cannot read back", "the file read back differs from what was written")
                   : Fail("cannot read back", e);
    }
    return true;
}

bool PreparedReplacement::Finish() {
    if (fd_ < 0) {
        return Fail("cannot write", "nothing was started");
    }
    if (const int e = Step(ReplaceStep::kSync, target_, [&] { return sys::Sync(fd_); })) {
        return Fail("cannot write", e);
    }
    return !(keepOld_ && existed_) || KeepOldFile();
}

bool PreparedReplacement::CreateNewFile() {
    if (const int e = Injected(ReplaceStep::kCreate, target_)) {
        return Fail("cannot create a file in its folder", e);
    }
    // Without a name the new file cannot be left behind, whatever ends the
    // program; it gets one only when it is complete. Where the system has
    // no such files the new file is named at once, and an interruption
    // removes it.
    if (Injected(ReplaceStep::kCreateUnnamed, target_) == 0) {
        fd_ = sys::CreateUnnamed(sys::FolderOf(target_));
        if (fd_ >= 0) {
            return true;
        }
    }
    tempName_ = TemporaryNameFor(target_, "tmp");
    tempGuard_ = RemovedOnSignal(tempName_);
    fd_ = sys::CreateExclusive(tempName_);
    if (fd_ < 0) {
        const int e = errno;
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot create a file in its folder", e);
    }
    return true;
}

// A second name of the old file costs no space, so putting it back can
// never fail for a full disk. Where names are not supported the old file is
// copied now, while a failure still leaves everything as it was.
bool PreparedReplacement::KeepOldFile() {
    oldName_ = TemporaryNameFor(target_, "old");
    oldGuard_ = RemovedOnSignal(oldName_);
    int e = Step(ReplaceStep::kKeepOld, target_, [&] { return sys::Link(target_, oldName_); });
    if (sys::NoLinks(e)) {
        PreparedReplacement copy;
        const auto bytes = ReadWholeFile(PathFromNative(target_));
        e = EIO;
        if (bytes && copy.Prepare(PathFromNative(oldName_), *bytes, false) && copy.Commit()) {
            e = 0;
            sys::TakeOwnerAndModeOf(oldName_, target_);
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
    if (!tempName_.empty()) {
        return true;
    }
    tempName_ = TemporaryNameFor(target_, "tmp");
    tempGuard_ = RemovedOnSignal(tempName_);
    if (const int e = sys::NameUnnamed(fd_, tempName_); e != 0) {
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot replace", e);
    }
    return true;
}

bool PreparedReplacement::Commit() {
    if (fd_ < 0 || committed_) {
        return Fail("cannot replace", "nothing was prepared");
    }
    // A file that did not exist is created, not replaced: whatever appeared
    // at its name meanwhile (a file, a link) is neither replaced nor followed.
    if (!existed_) {
        bool exists = false;
        return CreateInPlace(exists);
    }
    if (!NameNewFile()) {
        return false;
    }
    if (const int e = Step(ReplaceStep::kRename, target_,
                           [&] { return sys::RenameOver(tempName_, target_); })) {
        CloseFile();
        sys::Remove(tempName_);
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot replace", e);
    }
    committed_ = true;
    tempGuard_.Forget();
    CloseFile();
    return true;
}

bool PreparedReplacement::CommitAsNew(bool& exists, bool syncFolder) {
    exists = false;
    if (fd_ < 0 || committed_ || existed_) {
        return Fail("cannot create", existed_ ? "the file exists" : "nothing was prepared");
    }
    if (!CreateInPlace(exists)) {
        return false;
    }
    if (syncFolder) {
        SyncFolder();
    }
    return true;
}

bool PreparedReplacement::CreateInPlace(bool& exists) {
    exists = false;
    const bool named = !tempName_.empty();
    const int e = Step(ReplaceStep::kRename, target_, [&] {
        if (named) {
            return sys::NameAsNew(tempName_, target_);
        }
        errno = sys::NameUnnamed(fd_, target_);
        return errno == 0;
    });
    // Kept for another name when this one was taken.
    if (e != 0 && e != EEXIST && named) {
        CloseFile();
        sys::Remove(tempName_);
        tempGuard_.Forget();
        tempName_.clear();
    }
    if (e != 0) {
        exists = e == EEXIST;
        return Fail("cannot create",
                    exists ? "a file appeared at its name meanwhile" : sys::Reason(e));
    }
    committed_ = true;
    tempGuard_.Forget();
    tempName_.clear();
    CloseFile();
    return true;
}

bool PreparedReplacement::Rename(const std::u16string& path) {
    if (committed_ || existed_) {
        return Fail("cannot create", "only a new file not yet named can take another name");
    }
    shownPath_ = ShownPathUtf8(path);
    target_ = NativePath(path);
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
    errno = 0;
    if (!oldName_.empty()) {
        restored = sys::RenameOver(oldName_, target_);
    } else if (!existed_) {
        restored = sys::Remove(target_);
    } else {
        errno = ENOENT;
    }
    if (!restored) {
        return Fail("cannot put the old file back", errno != 0 ? errno : EIO);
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
    return sys::FolderOfTarget(a) == sys::FolderOfTarget(b);
}

}  // namespace detail

void SyncFolderHolding(const std::u16string& path) {
    FileError ignored;
    SyncFolderOf(NativePath(path), ignored, ShownPathUtf8(path));
}

bool StartCopyOf(PreparedReplacement& file, const std::u16string& path,
                 const std::u16string& source, const FileIdentity& expected) {
    const std::string shown = ShownPathUtf8(source);
    int error = 0;
    // Checked on the open file: what is copied is the state the caller knows.
    const int fd = sys::OpenAsItWas(source, expected, error);
    if (fd < 0) {
        return error != 0
                   ? file.Refuse(shown, "cannot read it to back it up", sys::Reason(error))
                   : file.Refuse(shown, "cannot back it up", "it changed while it was being read");
    }
    const bool started = file.StartCopy(path, fd, expected.size);
    sys::Close(fd);
    return started;
}

}  // namespace platform
