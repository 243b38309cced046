// Where the user's documents live on Linux. Players run the game through
// Wine, which keeps its saves in the prefix's Windows documents folder, so a
// prefix whose documents folder holds the game's folder wins over the XDG one.

#include "platform/documents_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/native_path.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable path count as no folder instead of
// throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A non-empty $HOME wins over the password database. An empty result means the home is unknown,
// and callers have to test for it.
std::string Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return {};
}

std::string UserName() {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) {
        return pw->pw_name;
    }
    return {};
}

// The prefix's user folders, the current user's first.
std::vector<fs::path> WineUserFolders(const fs::path& users) {
    std::vector<fs::path> found;
    std::error_code ec;
    // With error_code a missing users folder throws nothing: the loop does not run and the list
    // stays empty.
    for (fs::directory_iterator it(users, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsFolder(it->path())) {
            found.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting makes the choice repeatable. The stable partition
    // then moves the current user's folder to the front and keeps the others sorted: for bob,
    // {Public, alice, bob} becomes {bob, Public, alice}.
    std::sort(found.begin(), found.end());
    const std::string me = UserName();
    std::stable_partition(found.begin(), found.end(),
                          [&me](const fs::path& p) { return p.filename() == me; });
    return found;
}

std::optional<std::string> WineDocuments(const std::string& home) {
    std::string prefix;
    // When WINEPREFIX is set it is the only prefix searched; ~/.wine is not tried after it.
    if (const char* env = std::getenv("WINEPREFIX"); env != nullptr && *env != '\0') {
        prefix = env;
    } else if (!home.empty()) {
        prefix = home + "/.wine";
    } else {
        return std::nullopt;
    }
    for (const fs::path& user : WineUserFolders(fs::path(prefix) / "drive_c" / "users")) {
        for (const char* name : {"Documents", "My Documents"}) {
            const fs::path docs = user / name;
            // The game's folder is only the test; what is returned is the documents folder around
            // it. A prefix without it yields none, and DocumentsFolder goes on to the XDG setting.
            if (IsFolder(docs / "KONAMI")) {
                return docs.string();
            }
        }
    }
    return std::nullopt;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" from the user-dirs file.
std::optional<std::string> XdgDocuments(const std::string& home) {
    std::string config;
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env != nullptr && *env != '\0') {
        config = env;
    } else if (!home.empty()) {
        config = home + "/.config";
    } else {
        return std::nullopt;
    }
    // A file that cannot be opened yields no lines, so the result is none, as when the key is
    // absent.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line, so commented-out settings
        // are skipped.
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading $HOME is expanded, and 5 is its length: with home /home/ann,
        // "$HOME/Papers" becomes /home/ann/Papers.
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

// Only the Wine folder is known to exist when it is returned. The XDG folder and the last resort,
// Documents under the home, are not looked up on disk, so callers must allow for a missing folder.
std::optional<std::u16string> DocumentsFolder() {
    const std::string home = Home();
    if (auto wine = WineDocuments(home)) {
        return PathFromNative(*wine);
    }
    if (auto xdg = XdgDocuments(home)) {
        return PathFromNative(*xdg);
    }
    if (home.empty()) {
        return std::nullopt;
    }
    return PathFromNative(home + "/Documents");
}

// The first folder that exists wins: preferred, the game's folder inside the documents folder, the
// documents folder, then the home. None when all of them fail.
std::optional<std::u16string> DialogStartFolder(const std::u16string& preferred) {
    if (!preferred.empty() && IsFolder(fs::path(NativePath(preferred)))) {
        return preferred;
    }
    std::vector<std::string> candidates;
    if (const auto documents = DocumentsFolder()) {
        const std::string folder = NativePath(*documents);
        candidates = {folder + "/KONAMI", folder};
    }
    // Home may be empty here; the loop skips such an entry.
    candidates.push_back(Home());
    for (const std::string& folder : candidates) {
        if (!folder.empty() && IsFolder(folder)) {
            return PathFromNative(folder);
        }
    }
    return std::nullopt;
}

std::optional<std::u16string> DataHomeFolder() {
    if (const char* env = std::getenv("XDG_DATA_HOME"); env != nullptr && env[0] == '/') {
        return PathFromNative(env);
    }
    const std::string home = Home();
    if (home.empty()) {
        return std::nullopt;
    }
    return PathFromNative(home + "/.local/share");
}

}  // namespace platform
