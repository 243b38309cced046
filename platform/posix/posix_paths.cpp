/*
 * Splits path names at their last slash, follows symbolic links, describes file types and writes
 * whole buffers to a descriptor. ResolveLinks uses ParentOf to place relative link targets; the
 * other functions stand alone, and none keeps state between calls.
 */
#include "platform/posix/posix_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform::posix {

std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // Cutting "/x" at slash 0 would leave an empty string, not the root.
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolveLinks(std::string path) {
    // The bound ends a loop of links; after 40 hops the last name is returned, though it may still
    // be a link.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that lstat cannot find also ends the walk, so a link to a missing file yields
        // that file's name.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
        if (n <= 0) {
            return path;
        }
        std::string next(target.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/l" pointing to "b/c" becomes
        // "/a/b/c".
        path = next.front() == '/' ? next : ParentOf(path) + "/" + next;
    }
    return path;
}

std::optional<std::string> RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return std::nullopt;
    }
    std::string result = real;
    std::free(real);
    return result;
}

std::string TypeOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return S_ISREG(mode) ? "a regular file" : "not a regular file";
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A zero return does not set errno, so the caller would otherwise read a stale value.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform::posix
