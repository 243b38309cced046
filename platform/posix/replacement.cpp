// The POSIX half of a replacement (platform/system_half.h): unnamed new
// files (O_TMPFILE), reflinks and kernel copies, owners and permission
// bits, and folders synced by their own fsync.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"
#include "platform/system_half.h"

namespace platform::sys {
namespace {

// Whether fd now shares source's blocks: a reflink, which costs no data
// written and, unlike a second name, is a file of its own that a write
// through the source's name or an open descriptor of it leaves as it is.
// Only of a whole file, as the ioctl clones no less.
bool Cloned(int source, int fd, std::uint64_t size) {
    struct stat st {};
    return fstat(source, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size &&
           ioctl(fd, FICLONE, source) == 0;
}

// Owner and group as well as the permission bits: a save run as root must
// not hand the user's file to root. Without the right to give a file away,
// the group alone may still be kept.
void CopyOwner(int fd, uid_t owner, gid_t group) {
    struct stat now {};
    if (fstat(fd, &now) != 0 || (now.st_uid == owner && now.st_gid == group)) {
        return;
    }
    if (fchown(fd, owner, group) != 0) {
        (void)fchown(fd, static_cast<uid_t>(-1), group);
    }
}

}  // namespace

std::string FolderOf(const std::string& name) {
    return posix::ParentOf(name);
}

Target ExamineTarget(const std::u16string& path) {
    const std::string native = NativePath(path);
    Target target;
    target.name = posix::ResolveLinks(native);
    struct stat old {};
    if (stat(target.name.c_str(), &old) == 0) {
        // Replacing a device node or a FIFO with a regular file would break
        // the system; a folder cannot be replaced at all.
        if (!S_ISREG(old.st_mode)) {
            target.action = "cannot write";
            target.reason = "is " + posix::TypeOf(old.st_mode) + ", not a regular file";
        }
        target.exists = true;
        target.owner = old.st_uid;
        target.group = old.st_gid;
        target.mode = old.st_mode;
    } else if (errno != ENOENT) {
        target.action = "cannot write";
        target.reason = Reason(errno);
    } else if (target.name != native) {
        // A link planted where a new file is to go would send it anywhere
        // the link points; a new file is only ever made under its own name.
        target.action = "cannot create";
        target.reason =
            "is a symbolic link to a file that does not exist; no new file is made through a link";
    }
    return target;
}

std::string FolderOfTarget(const std::u16string& path) {
    return posix::ParentOf(posix::ResolveLinks(NativePath(path)));
}

int CreateUnnamed(const std::string& folder) {
    return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

int CreateExclusive(const std::string& name) {
    return open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Like link(), never over an existing name and never through a link that
// stands there.
int NameUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    return posix::WriteAll(fd, data);
}

// A reflink where the file system has them, else in the kernel, else
// through memory where the file systems cannot copy between each other.
bool CopyInto(int source, int fd, std::uint64_t size) {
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

bool TakeOwnerAndMode(int fd, const Target& old) {
    CopyOwner(fd, old.owner, old.group);
    return fchmod(fd, old.mode & 07777) == 0;
}

void StartWriteBack(int fd) {
    (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

long long ReadAt(int fd, std::span<std::uint8_t> into, std::uint64_t offset) {
    for (;;) {
        const ssize_t n = pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

std::optional<std::uint64_t> SizeOf(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(st.st_size);
}

bool Sync(int fd) {
    return fsync(fd) == 0;
}

void Close(int fd) {
    close(fd);
}

int OpenAsItWas(const std::u16string& source, const FileIdentity& expected, int& error) {
    error = 0;
    const int fd = open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        error = errno;
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    const auto identity = IdentityOf(source);
    if (identity && *identity == expected &&
        identity->inode == static_cast<std::uint64_t>(st.st_ino)) {
        return fd;
    }
    close(fd);
    return -1;
}

bool Link(const std::string& from, const std::string& to) {
    return link(from.c_str(), to.c_str()) == 0;
}

bool NoLinks(int error) {
    return error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == EMLINK;
}

void TakeOwnerAndModeOf(const std::string& to, const std::string& from) {
    struct stat old {};
    if (stat(from.c_str(), &old) != 0) {
        return;
    }
    (void)chown(to.c_str(), old.st_uid, old.st_gid);
    (void)chmod(to.c_str(), old.st_mode & 07777);
}

// A second name, unlike a rename, fails where the name is taken.
bool NameAsNew(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    unlink(from.c_str());
    return true;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::string& name) {
    return unlink(name.c_str()) == 0;
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some systems cannot
    const int saved = errno;
    close(fd);
    errno = saved;
    return synced;
}

}  // namespace platform::sys
