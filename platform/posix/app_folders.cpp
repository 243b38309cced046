/*
 * Works out where the program's settings, executable and installed data lie on Linux. The settings
 * folder comes from the environment or the user's home; the other two follow the real path behind
 * /proc/self/exe, so they move with the installation. The functions only compute paths, giving
 * none when the starting point is unknown, and do not check that the resulting folder exists.
 */
#include "platform/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/native_path.h"
#include "platform/posix/posix_paths.h"

namespace platform {
namespace {

constexpr const char* kProgramFolder = "gaffer";

std::string Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return {};
}

std::optional<std::string> Executable() {
    auto path = posix::RealPath("/proc/self/exe");
    if (!path || path->empty() || path->front() != '/') {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::u16string> ConfigFolder() {
    std::string base;
    // A relative or empty value is ignored, and the home folder is used instead.
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env != nullptr && env[0] == '/') {
        base = env;
    } else {
        const std::string home = Home();
        if (home.empty()) {
            return std::nullopt;
        }
        base = home + "/.config";
    }
    return PathFromNative(base + "/" + kProgramFolder);
}

std::optional<std::u16string> ExecutableFolder() {
    const auto exe = Executable();
    if (!exe) {
        return std::nullopt;
    }
    return PathFromNative(posix::ParentOf(*exe));
}

std::optional<std::u16string> InstalledDataFolder() {
    const auto exe = Executable();
    if (!exe) {
        return std::nullopt;
    }
    const std::string prefix = posix::ParentOf(posix::ParentOf(*exe));
    // Dropping a prefix of "/" gives /share/gaffer, not //share/gaffer.
    return PathFromNative((prefix == "/" ? "" : prefix) + "/share/" + kProgramFolder);
}

}  // namespace platform
