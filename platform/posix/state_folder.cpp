/*
 * Finds and makes the user's state folder, and creates, reads and lists files there that belong to
 * the user and that nobody else may write. Creating and reading first open the folder through
 * OpenPrivateFolder and then work relative to that descriptor, so the folder that was checked is
 * the one used, even if its name is changed meanwhile. A new file is first tried without a name
 * and, where that is not supported, made exclusively under its name. Failures come back as a
 * result value, with the text in error.
 */
#include "platform/state_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"

namespace platform {
namespace {

using posix::WriteAll;

// The umask can only take bits away from these modes, and a folder that already exists keeps its
// own.
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// An empty HOME counts as unset, and the password entry is asked next. An empty result means that
// neither gave a folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return {};
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every way out.
class Descriptor {
  public:
    // Takes over the descriptor. A negative one is accepted, so the result of a failed open can be
    // wrapped directly and tested through Get.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // A copy would close the same number twice, the second time perhaps after it had been given to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// The user's own, and nobody else may write it.
bool IsPrivate(const struct stat& info) {
    // Only write bits count, so others may still read: mode 0755 passes, 0775 does not.
    return info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder, opened without following a link at its own name, when it is
// private; -1 with the reason in error otherwise.
int OpenPrivateFolder(const std::string& path, std::string& error) {
    // O_NOFOLLOW concerns the last part of the path only; links in earlier parts are followed.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = ShownNativePath(path) + (errno == ELOOP || errno == ENOTDIR
                                             ? ": is not a folder (a link or a file stands there)"
                                             : ": cannot open the folder: " + Reason(errno));
        return -1;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer is about the very folder that is
    // returned.
    if (fstat(fd, &info) != 0 || !IsPrivate(info)) {
        error = ShownNativePath(path) +
                ": the folder is not the user's own or others may write in it; nothing is kept "
                "there";
        close(fd);
        return -1;
    }
    return fd;
}

// An unnamed file in the folder, named only once it is complete; a link at
// the name is never followed, since linkat fails on any existing name.
NewFileResult CreateUnnamed(int folder, const std::string& name, std::span<const std::uint8_t> data,
                            std::string& error, bool& unsupported) {
    unsupported = false;
    const Descriptor file(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kPrivateFile));
    if (file.Get() < 0) {
        // Any failure to open counts as unsupported and leaves error alone; CreateNamed then tries
        // and reports its own reason.
        unsupported = true;
        return NewFileResult::kFailed;
    }
    // Data is synced before linkat gives it a name, so a half-written file never appears under
    // that name. On failure the unnamed file vanishes when its descriptor closes.
    if (!WriteAll(file.Get(), data) || fsync(file.Get()) != 0) {
        error = "cannot write: " + Reason(errno);
        return NewFileResult::kFailed;
    }
    // The entry under /proc is itself a link, so AT_SYMLINK_FOLLOW is needed to reach the open
    // file behind it.
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return NewFileResult::kCreated;
    }
    if (errno == EEXIST) {
        return NewFileResult::kExists;
    }
    // These errors send the caller on to CreateNamed; ENOENT, for one, comes up where /proc is not
    // mounted.
    unsupported = errno == ENOENT || errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV;
    error = "cannot name the new file: " + Reason(errno);
    return NewFileResult::kFailed;
}

// Where unnamed files are not supported: made exclusively at the name,
// without following a link there, and removed again when it cannot be
// written whole.
NewFileResult CreateNamed(int folder, const std::string& name, std::span<const std::uint8_t> data,
                          std::string& error) {
    const Descriptor file(openat(
        folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile));
    if (file.Get() < 0) {
        if (errno == EEXIST) {
            return NewFileResult::kExists;
        }
        error = "cannot create: " + Reason(errno);
        return NewFileResult::kFailed;
    }
    if (!WriteAll(file.Get(), data) || fsync(file.Get()) != 0) {
        // The reason is taken before unlinkat, which may change errno. The name removed is the one
        // made above, since an existing file has already returned kExists.
        error = "cannot write: " + Reason(errno);
        unlinkat(folder, name.c_str(), 0);
        return NewFileResult::kFailed;
    }
    return NewFileResult::kCreated;
}

}  // namespace

std::optional<std::u16string> StateHomeFolder() {
    // A relative value is ignored, as the XDG base directory rules ask.
    if (const char* env = std::getenv("XDG_STATE_HOME"); env != nullptr && env[0] == '/') {
        return PathFromNative(env);
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        return std::nullopt;
    }
    return PathFromNative(home + "/.local/state");
}

bool MakePrivateFolders(const std::u16string& folder, std::string& error) {
    const std::string path = NativePath(folder);
    // Searching from index 1 skips the leading slash: "/a/b" makes "/a", then "/a/b", where end is
    // npos and the loop stops. EEXIST is accepted whatever stands there; the closing check
    // examines the last folder only, not its parents.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && mkdir(part.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
            error = ShownNativePath(part) + ": cannot make the folder: " + Reason(errno);
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    return CheckPrivateFolder(folder, error);
}

// The descriptor is closed again on return, so the answer holds for this moment only; the
// functions that create and read open and check the folder anew.
bool CheckPrivateFolder(const std::u16string& folder, std::string& error) {
    const Descriptor dir(OpenPrivateFolder(NativePath(folder), error));
    return dir.Get() >= 0;
}

NewFileResult CreateNewPrivateFile(const std::u16string& folder, const std::u16string& name,
                                   std::span<const std::uint8_t> data, std::string& error) {
    const std::string folderPath = NativePath(folder);
    const std::string fileName = NativePath(name);
    const std::string shown = ShownNativePath(folderPath + "/" + fileName);
    // A slash could lead out of the folder that is checked below.
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        error = shown + ": not a file name";
        return NewFileResult::kFailed;
    }
    const Descriptor dir(OpenPrivateFolder(folderPath, error));
    if (dir.Get() < 0) {
        return NewFileResult::kFailed;
    }
    bool unsupported = false;
    std::string why;
    NewFileResult result = CreateUnnamed(dir.Get(), fileName, data, why, unsupported);
    // A failed write is not retried, as unsupported stays false there. On kExists error is left
    // untouched.
    if (result == NewFileResult::kFailed && unsupported) {
        result = CreateNamed(dir.Get(), fileName, data, why);
    }
    if (result == NewFileResult::kFailed) {
        error = shown + ": " + why;
        return result;
    }
    if (result == NewFileResult::kCreated) {
        (void)fsync(dir.Get());  // some systems cannot sync a folder; the file is synced
    }
    return result;
}

std::optional<std::vector<std::uint8_t>> ReadPrivateFile(const std::u16string& folder,
                                                         const std::u16string& name,
                                                         std::size_t maxBytes, std::string& error) {
    const std::string shown = ShownNativePath(NativePath(folder) + "/" + NativePath(name));
    const Descriptor dir(OpenPrivateFolder(NativePath(folder), error));
    if (dir.Get() < 0) {
        return std::nullopt;
    }
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the type check
    // below could turn it down.
    const Descriptor file(openat(dir.Get(), NativePath(name).c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
        error = shown + ": cannot open: " + Reason(errno);
        return std::nullopt;
    }
    // The size is compared before the buffer is allocated, so maxBytes also bounds the memory
    // used. A file that is too large gets this same message.
    if (!S_ISREG(info.st_mode) || !IsPrivate(info) ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = shown + ": not a file of the user's own that only the user may write";
        return std::nullopt;
    }
    // The length is fixed here: bytes appended later are not read, and a file that shrinks
    // meanwhile ends in EIO. An empty file gives an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = shown + ": cannot read: " + Reason(n < 0 ? errno : EIO);
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

// A folder that cannot be opened gives an empty list, just like one without matching files.
// Entries come in readdir's order, unsorted.
std::vector<DatedFile> ListDatedFiles(const std::u16string& folder) {
    std::vector<DatedFile> files;
    const std::string path = NativePath(folder);
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        return files;
    }
    while (const dirent* entry = readdir(dir)) {
        struct stat info {};
        // Links are judged as links and so dropped, as are "." and "..", which are folders. An
        // entry removed since readdir saw it is skipped too.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || !IsPrivate(info)) {
            continue;
        }
        // Whole seconds and nanoseconds are added separately, since from_time_t alone would lose
        // the fraction; the cast cuts it to the clock's own precision.
        const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
                             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::nanoseconds(info.st_mtim.tv_nsec));
        files.push_back({PathFromNative(entry->d_name), written});
    }
    closedir(dir);
    return files;
}

}  // namespace platform
