#pragma once
// Temporary files of a save: their recognisable names, their removal when
// the program is interrupted, and the removal of those that a program killed
// outright left behind.

#include <csignal>
#include <string>

namespace platform::posix {

// ".<name>.gaffer-<pid>-<n>.tmp" beside target (kind "tmp"), or ".old" for a
// kept copy of the replaced file. The pid tells a later run whether the
// writer is still alive.
std::string TemporaryNameFor(const std::string& target, const char* kind);

// The process that made a temporary file of ours, or 0 when name is none.
// Also knows the "<name>.tmp<pid>-<n>-<r>" names of earlier versions.
long TemporaryOwner(const std::string& name);

// Removes the temporary files in folder whose process no longer runs.
void RemoveStaleTemporaries(const std::string& folder);

// A path that SIGINT, SIGTERM and SIGHUP remove before the program ends.
// The handler only unlinks and re-raises, so it is safe at any moment.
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

// Holds back SIGINT, SIGTERM and SIGHUP for its lifetime; a signal that
// arrives meanwhile is delivered when it ends.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

}  // namespace platform::posix
