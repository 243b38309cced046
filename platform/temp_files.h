#pragma once
// Temporary files of a save: their recognisable names, their removal when
// the program is interrupted, and the removal of those that a program killed
// outright left behind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ".<name>.gaffer-<pid>-<n>.tmp" beside target (kind "tmp"), or ".old" for a
// kept copy of the replaced file. The pid tells a later run whether the
// writer is still alive.
std::string TemporaryNameFor(const std::string& target, const char* kind);

// What a name of exactly that form tells: the file it was made beside and
// the process that made it. None for any other name.
struct TemporaryName {
    std::string target;
    long pid = 0;
};
std::optional<TemporaryName> ParseTemporaryName(std::string_view name);

// Whether the file name in folder is a temporary file this program left
// behind and may remove. Only when all of these hold can the file be none
// but ours: its name has exactly our form; the file it was made beside is a
// regular file in the same folder; it is a regular file (not a link) that
// belongs to the user running now; and the process named in it no longer
// runs. Anything else, however alike, belongs to someone else and stays.
bool IsStaleTemporary(const std::string& folder, const std::string& name);

// Whether a temporary name is that of a kept old file (".old"): the file a
// save replaced, kept until the save is done. One left by a run that ended
// meanwhile may be the only copy of what its target held before, so it is
// never removed as a stale temporary; the next save of a file beside it
// keeps it as a backup (savedata/backups.h).
constexpr bool IsKeptOldName(std::string_view name) {
    return name.ends_with(".old");
}

// Removes the stale temporary files in folder (IsStaleTemporary), but no
// kept old file.
void RemoveStaleTemporaries(const std::string& folder);

// A path that an interruption removes before the program ends: SIGINT,
// SIGTERM and SIGHUP, or on Windows Ctrl-C, Ctrl-Break and the console's
// closing. The handler only removes files, so it is safe at any moment.
class RemovedOnSignal {
  public:
    RemovedOnSignal() = default;
    explicit RemovedOnSignal(const std::string& path);
    ~RemovedOnSignal();
    RemovedOnSignal(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // The file is gone or has its final name: a signal leaves it alone.
    void Forget();

  private:
    int slot_ = -1;
};

// Holds back those interruptions for its lifetime; one that arrives
// meanwhile takes effect when it ends.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    // What the system needs to restore when the hold ends (a signal mask).
    alignas(std::max_align_t) unsigned char previous_[128] = {};
};

}  // namespace platform
