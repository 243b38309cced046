#pragma once
// The user's state folder ($XDG_STATE_HOME, else ~/.local/state): what a
// program keeps between runs that is neither settings nor documents. Files
// made here hold the user's own work, so they are private to the user and
// made only as new files, never over or through anything already there.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// $XDG_STATE_HOME when it is an absolute path (a relative one is ignored, as
// the XDG rules say), else ~/.local/state; none without a home folder.
std::optional<std::u16string> StateHomeFolder();

// Makes the folder and any missing folders above it, each only for the user
// (0700), then checks it as CheckPrivateFolder does; false with the reason
// in error when it cannot be made or is not private.
bool MakePrivateFolders(const std::u16string& folder, std::string& error);

// Whether folder is a folder itself (not a link to one) that belongs to the
// user and that nobody else may write in (no group or other write
// permission): only then is what it holds the user's own. On Windows the
// folder is checked to be a folder, not a link; the profile's permissions
// keep it the user's.
bool CheckPrivateFolder(const std::u16string& folder, std::string& error);

enum class NewFileResult { kCreated, kExists, kFailed };

// Writes a new file named name in folder, for the user alone (0600): written
// and synced before it has its name, so it is never seen half written; never
// over an existing file and never through a symbolic link standing at the
// name; the folder is synced afterwards. kExists when the name is taken;
// kFailed also when the folder is not private (CheckPrivateFolder).
NewFileResult CreateNewPrivateFile(const std::u16string& folder, const std::u16string& name,
                                   std::span<const std::uint8_t> data, std::string& error);

// The file name in folder when it is a regular file (no link is followed)
// of at most maxBytes that belongs to the user and that nobody else may
// write; none with the reason in error otherwise.
std::optional<std::vector<std::uint8_t>> ReadPrivateFile(const std::u16string& folder,
                                                         const std::u16string& name,
                                                         std::size_t maxBytes, std::string& error);

// The regular files of a folder (links are not followed) with the time each
// was last written; only those of the user that nobody else may write (on
// Windows: every regular file); empty when the folder cannot be read.
struct DatedFile {
    std::u16string name;
    std::chrono::system_clock::time_point written;
};
std::vector<DatedFile> ListDatedFiles(const std::u16string& folder);

}  // namespace platform
