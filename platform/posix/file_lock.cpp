#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"

namespace platform {
namespace {

// The folder as the message names it: "a/b/.." says less than its real path.
std::string RealFolderOf(const std::u16string& path) {
    const std::string folder = posix::ParentOf(posix::ResolveLinks(NativePath(path)));
    return posix::RealPath(folder).value_or(folder);
}

}  // namespace

void FolderLock::Release() {
    for (const int fd : fds_) {
        close(fd);  // closing the only descriptor drops its lock
    }
    fds_.clear();
}

bool FolderLock::Acquire(std::span<const std::u16string> paths) {
    Release();
    heldElsewhere_ = false;
    warning_ = {};
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const auto& path : paths) {
        const std::string folder = RealFolderOf(path);
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0) {
            error_ = {ShownNativePath(folder), "cannot lock the folder", posix::Reason(errno)};
            if (fd >= 0) {
                close(fd);
            }
            Release();
            return false;
        }
        const std::pair id{st.st_dev, st.st_ino};
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            close(fd);
            continue;
        }
        seen.push_back(id);
        fds_.push_back(fd);
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            continue;
        }
        const int error = errno;
        if (error == ENOLCK || error == EBADF || error == EOPNOTSUPP || error == EINVAL) {
            // Refusing every run there would make the tool useless on such a
            // system; going on unlocked is what it did before locks existed.
            warning_ = {
                ShownNativePath(folder), "cannot be locked on this file system",
                posix::Reason(error) + "; another run at the same time would not be noticed"};
            continue;
        }
        heldElsewhere_ = error == EWOULDBLOCK;
        error_ = {
            ShownNativePath(folder), "cannot lock the folder",
            heldElsewhere_ ? "another program is working on its files" : posix::Reason(error)};
        Release();
        return false;
    }
    return true;
}

}  // namespace platform
