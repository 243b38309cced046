/*
 * Answers questions about files, reads them within limits, manages folders and supplies the
 * system-specific half of ReadWriteFile, all on POSIX calls. Paths arrive as UTF-16 and are turned
 * into bytes for the system, while names coming back pass through PathFromNative. Failures are
 * told by the return value, and the functions that take an error text fill it from errno or with
 * their own reason. Only ReadWriteFile keeps a file open between calls; the other functions work
 * on the path afresh each time.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"
#include "platform/replacement.h"

namespace platform {
namespace {

std::string Native(const std::u16string& path) {
    return NativePath(path);
}

// The absolute path a file has or would have: a missing file is placed in
// its folder's real path.
std::string Resolved(const std::string& path) {
    const std::string target = posix::ResolveLinks(path);
    if (auto real = posix::RealPath(target)) {
        return *real;
    }
    if (auto folder = posix::RealPath(posix::ParentOf(target))) {
        return *folder + "/" + posix::BaseOf(target);
    }
    // With no real folder to build on, the link-resolved text is returned as it stands, and it may
    // be relative.
    return target;
}

// Reads fd to its end, refusing more than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadBounded(int fd, std::size_t maxBytes,
                                                     std::string& error, std::size_t expected = 0) {
    std::vector<std::uint8_t> data;
    // A file's length is known: its buffer is sized once.
    data.reserve(std::min(expected, maxBytes) + 1);
    std::array<std::uint8_t, 1 << 16> chunk{};
    for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        // A signal arrived before any byte was read; nothing is lost, so the read is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::string("cannot read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) {
            return data;
        }
        // Tested before the append, so data never holds more than maxBytes, while exactly maxBytes
        // is accepted: with a limit of 10, 8 bytes held and 3 more read are refused. The count is
        // needed even for files, which may grow after their length was taken, and standard input
        // has no known length at all.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
}

}  // namespace

// Follows links, so a link to nothing does not exist here although NameTaken reports it. A folder
// or device counts as existing.
bool FileExists(const std::u16string& path) {
    struct stat st {};
    return !path.empty() && stat(Native(path).c_str(), &st) == 0;
}

namespace {

FileIdentity IdentityOfStat(const struct stat& st) {
    constexpr std::int64_t kNs = 1'000'000'000;
    // The values are matched to FileIdentity's fields by position, so the order here must follow
    // the declaration. Times are joined into one count: 5 s and 7 ns give 5000000007.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::u16string& path) {
    struct stat st {};
    if (path.empty() || stat(Native(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return IdentityOfStat(st);
}

std::optional<EntryFacts> ExamineEntry(const std::u16string& path) {
    struct statx st {};
    // AT_SYMLINK_NOFOLLOW makes a link describe itself, so it is not reported as regular. The
    // birth time is only requested; stx_mask tells whether the file system supplied it.
    if (statx(AT_FDCWD, Native(path).c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
              &st) != 0) {
        return std::nullopt;
    }
    const auto ns = [](const struct statx_timestamp& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    const std::int64_t born = ns((st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime : st.stx_mtime);
    return EntryFacts{S_ISREG(st.stx_mode), st.stx_uid == geteuid(), st.stx_size,
                      std::max(born, ns(st.stx_ctime))};
}

bool NameTaken(const std::u16string& path) {
    struct stat st {};
    // Any failure other than ENOENT counts as taken, since a name that cannot be examined may
    // still exist. errno is read only when lstat has failed.
    return lstat(Native(path).c_str(), &st) == 0 || errno != ENOENT;
}

FileProbe ProbeFile(const std::u16string& path) {
    FileProbe probe;
    struct stat st {};
    if (path.empty() || stat(Native(path).c_str(), &st) != 0) {
        // With an empty path stat was never called and errno would be left over from something
        // else, hence the separate text.
        probe.error = path.empty() ? "no path given" : std::strerror(errno);
        return probe;
    }
    probe.exists = true;
    probe.regular = S_ISREG(st.st_mode);
    probe.size = static_cast<std::uint64_t>(st.st_size);
    if (!probe.regular) {
        probe.type = posix::TypeOf(st.st_mode);
    }
    return probe;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
    struct stat sa {
    }, sb{};
    const std::string na = Native(a), nb = Native(b);
    // Inode numbers are unique only within one device, so both are compared. If either file is
    // missing the resolved paths decide, which lets two spellings of a file not yet created still
    // match.
    if (stat(na.c_str(), &sa) == 0 && stat(nb.c_str(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    return Resolved(na) == Resolved(nb);
}

std::u16string AbsolutePath(const std::u16string& path) {
    return PathFromNative(Resolved(Native(path)));
}

bool CanSaveInPlace(const std::u16string& path) {
    const std::string target = posix::ResolveLinks(Native(path));
    // A replacement puts a new file into the folder, so the folder needs write and search
    // permission as well as the file being writable. AT_EACCESS asks for the effective user, the
    // one file operations run as. A missing target gives false.
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 &&
           faccessat(AT_FDCWD, posix::ParentOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::u16string& path,
                                                         std::size_t maxBytes, std::string& error) {
    // Non-blocking, so opening a FIFO returns at once and is refused below.
    const int fd = open(Native(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::vector<std::uint8_t>> data;
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the name is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "is " + posix::TypeOf(st.st_mode) + ", not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    } else {
        // Non-blocking mode served only the open; the reads that follow run in the ordinary
        // blocking mode.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        data = ReadBounded(fd, maxBytes, error, static_cast<std::size_t>(st.st_size));
    }
    close(fd);
    return data;
}

std::optional<std::vector<std::uint8_t>> ReadStandardInput(std::size_t maxBytes,
                                                           std::string& error) {
    return ReadBounded(STDIN_FILENO, maxBytes, error);
}

bool CreateFolders(const std::u16string& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder(Native(path));
    std::filesystem::create_directories(folder, ec);
    // The second test confirms that a folder really stands at path. When it says no without
    // setting ec, the reason becomes "not a folder".
    if (!ec && std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    error = ec ? ec.message() : "not a folder";
    return false;
}

bool RemoveFile(const std::u16string& path) {
    // unlink removes a link itself, not its target.
    return unlink(Native(path).c_str()) == 0 || errno == ENOENT;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::u16string& folder, std::string& error,
                                                   bool missingIsEmpty) {
    const std::string native = Native(folder);
    DIR* dir = opendir(native.c_str());
    if (dir == nullptr) {
        // Only a missing folder may pass as empty; a refused permission or a file in its place is
        // still an error.
        if (errno == ENOENT && missingIsEmpty) {
            return std::vector<FolderEntry>{};
        }
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // An entry that stat cannot follow, such as a link to nothing, stays in the list with
        // these values: not regular, size 0.
        FolderEntry e{PathFromNative(name), false, 0};
        struct stat st {};
        // Uses the name's original bytes, so the lookup does not depend on the conversion to
        // UTF-16.
        if (stat((native + "/" + name).c_str(), &st) == 0) {
            e.regular = S_ISREG(st.st_mode);
            e.size = static_cast<std::uint64_t>(st.st_size);
        }
        entries.push_back(std::move(e));
    }
    closedir(dir);
    return entries;
}

bool ReadWriteFile::OpenRegular(const std::u16string& path, const char* mode) {
    // Closing first lets one object open several files in turn, and leaves it closed when this
    // open fails.
    Close();
    struct stat st {};
    const std::string native = Native(path);
    // Only regular files are save files; a folder opens on some systems.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    file_ = std::fopen(native.c_str(), mode);
    return file_ != nullptr;
}

// Measures by seeking to the end and then returns to the start. The earlier position is lost, so a
// Read after it begins at byte 0.
std::optional<std::uint64_t> ReadWriteFile::Length() {
    if (file_ == nullptr || fseeko(file_, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const off_t end = ftello(file_);
    if (end < 0 || fseeko(file_, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(end);
}

std::size_t ReadWriteFile::Read(std::span<std::uint8_t> into) {
    if (file_ == nullptr) {
        return 0;
    }
    // A count below into.size() means the end of the file or a read error; the count alone does
    // not tell which.
    return std::fread(into.data(), 1, into.size(), file_);
}

// None when opening, examining or reading fails; an empty file gives an empty vector instead.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::u16string& path) {
    const int fd = open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::vector<std::uint8_t>> data;
    if (fstat(fd, &st) == 0) {
        // One byte of room beyond the length: the read that ends a file of
        // that length then needs no second buffer, and one that grew shows.
        data.emplace(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            // A 100-byte file gets a buffer of 101: one read can fill 100, the next returns 0 into
            // the spare byte, and the buffer is cut back to 100. If the file has grown and the
            // buffer is full, 64 KiB are added, because a read of zero bytes would look like the
            // end.
            if (done == data->size()) {
                data->resize(done + (1 << 16));
            }
            const ssize_t n = read(fd, data->data() + done, data->size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                // The bytes read so far are dropped, so a caller never takes part of a file for
                // the whole.
                data.reset();
                break;
            }
            if (n == 0) {
                data->resize(done);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    return data;
}

std::optional<std::u16string> WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    // Fails when the folder has been removed or its path does not fit the buffer; the result is
    // then none.
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::nullopt;
    }
    return PathFromNative(buffer.data());
}

}  // namespace platform
