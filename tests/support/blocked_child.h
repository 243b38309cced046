#pragma once
// A child process that runs an action and stops inside it at one step of a
// file replacement, so a test can act while a save is under way: send a
// signal, start a second save, then let the child go on.

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/files_fault.h"

namespace testsupport {

class BlockedChild {
  public:
    // The child stops before `step` of the replacement whose target path
    // ends in targetEnd, and runs on when released; every other step is
    // answered by faults (none when empty). Its exit status is the action's
    // result.
    BlockedChild(platform::ReplaceStep step, std::string targetEnd,
                 const std::function<int()>& action, platform::ReplaceSeam faults = {});
    ~BlockedChild();
    BlockedChild(const BlockedChild&) = delete;
    BlockedChild& operator=(const BlockedChild&) = delete;

    // False when the child ended (or took 20 s) without reaching the step.
    bool WaitUntilBlocked();
    void Signal(int signal) const;
    void Release();
    // The wait status (see waitpid).
    int Wait();

  private:
    pid_t pid_ = -1;
    int ready_ = -1;  // the child writes a byte here when blocked
    int go_ = -1;     // the parent writes a byte here to release it
};

}  // namespace testsupport
