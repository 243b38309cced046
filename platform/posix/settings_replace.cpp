#include "platform/settings_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/posix/posix_paths.h"
#include "platform/temp_files.h"

namespace platform {
namespace {

PathKind KindOf(const std::string& path, struct stat& st) {
    if (lstat(path.c_str(), &st) == 0) {
        return S_ISREG(st.st_mode) ? PathKind::kRegular : PathKind::kOther;
    }
    return errno == ENOENT ? PathKind::kMissing : PathKind::kOther;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

}  // namespace

PathKind KindOf(const std::string& path) {
    struct stat st {};
    return KindOf(path, st);
}

// A new file beside the old one, then a rename over it. A rename replaces
// the name itself, never what a link there points to, so a link that
// appears at the path after the check below is replaced, not written
// through. The old file's owner and mode are kept.
bool ReplaceWithoutFollowing(const std::string& path, std::string_view data) {
    struct stat old {};
    const PathKind kind = KindOf(path, old);
    if (kind == PathKind::kOther) {
        return false;
    }
    const std::string temp = TemporaryNameFor(path, "tmp");
    RemovedOnSignal guard(temp);
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        guard.Forget();
        return false;
    }
    bool ok = WriteAll(fd, data);
    if (ok && kind == PathKind::kRegular) {
        (void)fchown(fd, old.st_uid, old.st_gid);
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
    }
    guard.Forget();
    if (ok) {
        SyncFolder(posix::ParentOf(path));
    }
    return ok;
}

}  // namespace platform
