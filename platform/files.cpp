/*
 * Reads, probes, removes and replaces files through POSIX calls, turning UTF-16 paths into UTF-8
 * on the way in. Replacement carries the most rules: links are resolved, the data goes to a
 * temporary file in the target's folder, is synced and compared, and only then renamed over the
 * target. Until that rename the old file is untouched, so a step that fails before it costs only
 * the temporary file, which is removed. An injected fault makes one chosen step of this sequence
 * fail.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "platform/files_fault.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string Native(const std::u16string& path) {
    return Utf16ToUtf8(path);
}

ReplaceStep g_fault = ReplaceStep::kNone;

// Clears the fault as it reports it, so one injection fails one step once and later replacements
// run normally.
bool Faulted(ReplaceStep step) {
    if (g_fault != step)
        return false;
    g_fault = ReplaceStep::kNone;
    return true;
}

std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the file they finally name, which
// need not exist yet. Gives up (keeping the last name) on a loop.
std::string ResolveLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        // lstat looks at the link itself; stat would follow it and never report one.
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::array<char, PATH_MAX> target{};
        const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
        if (n <= 0)
            return path;
        std::string next(target.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/b pointing to c/d gives /a/c/d.
        path = next.front() == '/' ? next : ParentOf(path) + "/" + next;
    }
    return path;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero written bytes count as failure, since retrying could loop forever.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadBackMatches(int fd, std::span<const std::uint8_t> data) {
    // Writing left the descriptor's offset at the end, so reading has to start over.
    if (lseek(fd, 0, SEEK_SET) != 0)
        return false;
    std::array<std::uint8_t, 1 << 16> chunk{};
    std::size_t done = 0;
    while (done < data.size()) {
        const std::size_t want = std::min(chunk.size(), data.size() - done);
        const ssize_t n = read(fd, chunk.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (std::memcmp(chunk.data(), data.data() + done, static_cast<std::size_t>(n)) != 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The file must hold nothing beyond the data.
    std::uint8_t extra = 0;
    return read(fd, &extra, 1) == 0;
}

// A new file beside the target, with a name no other writer uses.
int CreateTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The temporary file sits in the target's folder because rename cannot cross file systems.
        tempPath = ParentOf(target) + "/." + BaseOf(target) + ".tmp" + std::to_string(getpid()) +
                   "-" + std::to_string(counter++) + "-" + std::to_string(random());
        // O_EXCL refuses a name already taken, so no existing file is overwritten; only that case
        // earns another name, any other error returns at once.
        const int fd = open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

void InjectReplaceFault(ReplaceStep step) {
    g_fault = step;
}

bool FileExists(const std::u16string& path) {
    struct stat st {};
    return !path.empty() && stat(Native(path).c_str(), &st) == 0;
}

FileProbe ProbeFile(const std::u16string& path) {
    FileProbe probe;
    struct stat st {};
    if (path.empty() || stat(Native(path).c_str(), &st) != 0) {
        // stat is not called for an empty path, so errno would say nothing about it.
        probe.error = path.empty() ? "no path given" : std::strerror(errno);
        return probe;
    }
    probe.exists = true;
    probe.regular = S_ISREG(st.st_mode);
    probe.size = static_cast<std::uint64_t>(st.st_size);
    return probe;
}

bool RemoveFile(const std::u16string& path) {
    return unlink(Native(path).c_str()) == 0 || errno == ENOENT;
}

ReadWriteFile::~ReadWriteFile() {
    Close();
}

bool ReadWriteFile::Open(const std::u16string& path) {
    Close();
    struct stat st {};
    const std::string native = Native(path);
    // Only regular files are save files; a folder opens on some systems.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    file_ = std::fopen(native.c_str(), "r+b");
    return file_ != nullptr;
}

// Leaves the position at the start, so a Read after it begins with the first byte.
std::optional<std::uint64_t> ReadWriteFile::Length() {
    if (file_ == nullptr || fseeko(file_, 0, SEEK_END) != 0)
        return std::nullopt;
    const off_t end = ftello(file_);
    if (end < 0 || fseeko(file_, 0, SEEK_SET) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

std::size_t ReadWriteFile::Read(std::span<std::uint8_t> into) {
    if (file_ == nullptr)
        return 0;
    return std::fread(into.data(), 1, into.size(), file_);
}

void ReadWriteFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::u16string& path) {
    std::FILE* f = std::fopen(Native(path).c_str(), "rb");
    if (f == nullptr)
        return std::nullopt;
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 1 << 16> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart, and must be asked
    // before the stream is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return data;
}

bool ReplaceFileAtomically(const std::u16string& path, std::span<const std::uint8_t> data) {
    if (path.empty())
        return false;
    const std::string target = ResolveLinks(Native(path));

    std::string tempPath;
    const int fd = Faulted(ReplaceStep::kCreate) ? -1 : CreateTemporary(target, tempPath);
    if (fd < 0)
        return false;

    bool ok = !Faulted(ReplaceStep::kWrite) && WriteAll(fd, data);
    // Synced before the rename, so that a crash does not leave the target's name on data still
    // waiting to reach the disk.
    ok = ok && !Faulted(ReplaceStep::kSync) && fsync(fd) == 0;
    ok = ok && !Faulted(ReplaceStep::kReadBack) && ReadBackMatches(fd, data);
    struct stat old {};
    // A replaced file's permission bits carry over, so 0640 stays 0640; a new file keeps those it
    // was created with.
    if (ok && stat(target.c_str(), &old) == 0) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    // close stands on the left so that it runs even after a failed step; otherwise the descriptor
    // would leak.
    ok = (close(fd) == 0) && ok;
    ok = ok && !Faulted(ReplaceStep::kRename) && rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    // Helps the new name itself last through a crash. Its failure is not reported, as the target
    // has already been replaced.
    SyncFolder(ParentOf(target));
    return true;
}

std::optional<std::u16string> WorkingDirectory() {
    std::array<char, PATH_MAX> buffer{};
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return std::nullopt;
    return Utf8ToUtf16(buffer.data());
}

}  // namespace platform
