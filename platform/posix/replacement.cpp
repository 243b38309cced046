#include "platform/replacement.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"
#include "platform/replace_steps.h"

namespace platform {
namespace {

using posix::Reason;
using posix::WriteAll;

using detail::Injected;

// Runs a system call unless the step is faulted; errno as the result.
template <typename Call>
int Step(ReplaceStep step, const std::string& target, Call call) {
    if (const int injected = Injected(step, target)) {
        return injected;
    }
    return call() ? 0 : (errno != 0 ? errno : EIO);
}

// Whether fd now shares source's blocks: a reflink, which costs no data
// written and, unlike a second name, is a file of its own that a write
// through the source's name or an open descriptor of it leaves as it is.
// Only of a whole file, as the ioctl clones no less.
bool Cloned(int source, int fd, std::uint64_t size) {
    struct stat st {};
    return fstat(source, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size &&
           ioctl(fd, FICLONE, source) == 0;
}

// Copies size bytes of source from its start: a reflink where the file
// system has them, else in the kernel, else through memory where the file
// systems cannot copy between each other.
bool CopyAll(int source, int fd, std::uint64_t size) {
    if (Cloned(source, fd, size)) {
        return true;
    }
    off_t in = 0, out = 0;
    while (static_cast<std::uint64_t>(in) < size) {
        const ssize_t n =
            copy_file_range(source, &in, fd, &out, size - static_cast<std::uint64_t>(in), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
            break;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;  // the source is shorter than it was
            }
            return false;
        }
    }
    std::array<std::uint8_t, 1 << 16> chunk{};
    while (static_cast<std::uint64_t>(in) < size) {
        const ssize_t n = pread(source, chunk.data(), chunk.size(), in);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        const auto got = static_cast<std::size_t>(std::min<std::uint64_t>(
            static_cast<std::uint64_t>(n), size - static_cast<std::uint64_t>(in)));
        if (pwrite(fd, chunk.data(), got, out) != static_cast<ssize_t>(got)) {
            return false;
        }
        in += static_cast<off_t>(got);
        out += static_cast<off_t>(got);
    }
    return true;
}

// errno EIO with a mismatch: the reason is then given in words.
bool ReadBackMatches(int fd, std::span<const std::uint8_t> data, bool& mismatch) {
    mismatch = false;
    if (lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    // Large steps: a whole save is read back in a few calls.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::size_t done = 0;
    for (;;) {
        const std::size_t want = std::min(chunk.size(), data.size() - done + 1);
        const ssize_t n = read(fd, chunk.data(), want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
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
    const std::string folder = posix::ParentOf(target);
    const int error = Step(ReplaceStep::kSyncFolder, target, [&] {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some systems cannot
        const int saved = errno;
        close(fd);
        errno = saved;
        return synced;
    });
    if (error != 0) {
        warning = {shown, "replaced, but its folder could not be synced to disk", Reason(error)};
    }
}

// Owner and group as well as the permission bits: a save run as root must
// not hand the user's file to root. Without the right to give a file away,
// the group alone may still be kept.
void CopyOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) {
        return;
    }
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
}

}  // namespace

PreparedReplacement::~PreparedReplacement() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!committed_ && !tempName_.empty()) {
        unlink(tempName_.c_str());
    }
    if (!oldName_.empty()) {
        unlink(oldName_.c_str());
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
    return StartWith(path, keepOld, [&](int fd) { return WriteAll(fd, data); });
}

bool PreparedReplacement::StartCopy(const std::u16string& path, int source, std::uint64_t size) {
    data_ = {};
    size_ = size;
    copied_ = true;
    return StartWith(path, false, [&](int fd) { return CopyAll(source, fd, size); });
}

bool PreparedReplacement::StartWith(const std::u16string& path, bool keepOld,
                                    const std::function<bool(int)>& fill) {
    shownPath_ = ShownPathUtf8(path);
    keepOld_ = keepOld;
    if (path.empty()) {
        return Fail("cannot write", "no path given");
    }
    const std::string native = NativePath(path);
    target_ = posix::ResolveLinks(native);

    struct stat old {};
    const bool throughLink = target_ != native;
    if (stat(target_.c_str(), &old) == 0) {
        // Replacing a device node or a FIFO with a regular file would break
        // the system; a folder cannot be replaced at all.
        if (!S_ISREG(old.st_mode)) {
            return Fail("cannot write",
                        "is " + posix::TypeOf(old.st_mode) + ", not a regular file");
        }
        existed_ = true;
    } else if (errno != ENOENT) {
        return Fail("cannot write", errno);
    } else if (throughLink) {
        // A link planted where a new file is to go would send it anywhere
        // the link points; a new file is only ever made under its own name.
        return Fail("cannot create",
                    "is a symbolic link to a file that does not exist; no new file is made "
                    "through a link");
    }
    RemoveStaleTemporaries(posix::ParentOf(target_));

    if (!CreateNewFile()) {
        return false;
    }
    if (const int e = Step(ReplaceStep::kWrite, target_, [&] { return fill(fd_); })) {
        return Fail("cannot write", e);
    }
    if (existed_) {
        CopyOwner(fd_, old);
        if (fchmod(fd_, old.st_mode & 07777) != 0) {
            return Fail("cannot set the permissions of the new file", errno);
        }
    }
    // On its way to the disk now, so the files of one save are written
    // out together rather than one sync after another.
    (void)sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool PreparedReplacement::Finish() {
    if (fd_ < 0) {
        return Fail("cannot write", "nothing was started");
    }
    if (const int e = Step(ReplaceStep::kSync, target_, [&] { return fsync(fd_) == 0; })) {
        return Fail("cannot write", e);
    }
    bool mismatch = false;
    const int e = Step(ReplaceStep::kReadBack, target_, [&] {
        if (!copied_) {
            return ReadBackMatches(fd_, data_, mismatch);
        }
        // What the kernel copied is not read again; its length is checked.
        struct stat st {};
        if (fstat(fd_, &st) != 0) {
            return false;
        }
        mismatch = static_cast<std::uint64_t>(st.st_size) != size_;
        return !mismatch;
    });
    if (e != 0) {
        return mismatch
                   ? Fail("cannot read back", "the file read back differs from what was written")
                   : Fail("cannot read back", e);
    }
    return !(keepOld_ && existed_) || KeepOldFile();
}

bool PreparedReplacement::CreateNewFile() {
    const std::string folder = posix::ParentOf(target_);
    if (const int e = Injected(ReplaceStep::kCreate, target_)) {
        return Fail("cannot create a file in its folder", e);
    }
    // Without a name the new file cannot be left behind, whatever ends the
    // program; it gets one only when it is complete.
    if (Injected(ReplaceStep::kCreateUnnamed, target_) == 0) {
        fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            return true;
        }
    }
    tempName_ = TemporaryNameFor(target_, "tmp");
    tempGuard_ = RemovedOnSignal(tempName_);
    fd_ = open(tempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const int e = errno;
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot create a file in its folder", e);
    }
    return true;
}

// A second link to the old file costs no space, so putting it back can never
// fail for a full disk. Where links are not supported the old file is copied
// now, while a failure still leaves everything as it was.
bool PreparedReplacement::KeepOldFile() {
    oldName_ = TemporaryNameFor(target_, "old");
    oldGuard_ = RemovedOnSignal(oldName_);
    int e = Step(ReplaceStep::kKeepOld, target_,
                 [&] { return link(target_.c_str(), oldName_.c_str()) == 0; });
    if (e == EPERM || e == EXDEV || e == EOPNOTSUPP || e == EMLINK) {
        PreparedReplacement copy;
        const auto bytes = ReadWholeFile(PathFromNative(target_));
        e = EIO;
        struct stat old {};
        if (bytes && stat(target_.c_str(), &old) == 0 &&
            copy.Prepare(PathFromNative(oldName_), *bytes, false) && copy.Commit()) {
            e = 0;
            (void)chown(oldName_.c_str(), old.st_uid, old.st_gid);
            (void)chmod(oldName_.c_str(), old.st_mode & 07777);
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
    if (LinkUnnamed(tempName_) == 0) {
        return true;
    }
    const int e = errno;
    tempGuard_.Forget();
    tempName_.clear();
    return Fail("cannot replace", e);
}

// Gives the unnamed file the name; like link(), never over an existing
// name and never through a link that stands there.
int PreparedReplacement::LinkUnnamed(const std::string& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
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
                           [&] { return rename(tempName_.c_str(), target_.c_str()) == 0; })) {
        unlink(tempName_.c_str());
        tempGuard_.Forget();
        tempName_.clear();
        return Fail("cannot replace", e);
    }
    committed_ = true;
    tempGuard_.Forget();
    close(fd_);
    fd_ = -1;
    return true;
}

bool PreparedReplacement::CreateInPlace(bool& exists) {
    exists = false;
    int e = 0;
    if (tempName_.empty()) {
        e = Step(ReplaceStep::kRename, target_, [&] {
            errno = LinkUnnamed(target_);
            return errno == 0;
        });
    } else {
        // A second link, unlike a rename, fails where the name is taken.
        e = Step(ReplaceStep::kRename, target_,
                 [&] { return link(tempName_.c_str(), target_.c_str()) == 0; });
        // Kept for another name when this one was taken.
        if (e != EEXIST) {
            unlink(tempName_.c_str());
            tempGuard_.Forget();
            tempName_.clear();
        }
    }
    if (e != 0) {
        exists = e == EEXIST;
        return Fail("cannot create", exists ? "a file appeared at its name meanwhile" : Reason(e));
    }
    committed_ = true;
    close(fd_);
    fd_ = -1;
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
    if (!oldName_.empty()) {
        restored = rename(oldName_.c_str(), target_.c_str()) == 0;
    } else if (!existed_) {
        restored = unlink(target_.c_str()) == 0;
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
    return posix::ParentOf(posix::ResolveLinks(NativePath(a))) ==
           posix::ParentOf(posix::ResolveLinks(NativePath(b)));
}

}  // namespace detail

bool StartCopyOf(PreparedReplacement& file, const std::u16string& path,
                 const std::u16string& source, const FileIdentity& expected) {
    const std::string shown = ShownPathUtf8(source);
    const int fd = open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        const int e = errno;
        if (fd >= 0) {
            close(fd);
        }
        return file.Refuse(shown, "cannot read it to back it up", Reason(e));
    }
    const auto identity = IdentityOf(source);
    // Checked on the open file: what is copied is the state the caller knows.
    const bool started =
        identity && *identity == expected &&
                identity->inode == static_cast<std::uint64_t>(st.st_ino)
            ? file.StartCopy(path, fd, identity->size)
            : file.Refuse(shown, "cannot back it up", "it changed while it was being read");
    close(fd);
    return started;
}

void SyncFolderHolding(const std::u16string& path) {
    FileError ignored;
    SyncFolderOf(NativePath(path), ignored, ShownPathUtf8(path));
}

}  // namespace platform
