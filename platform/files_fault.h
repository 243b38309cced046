#pragma once
// Fault injection for file replacement, so tests can prove that a failure at
// any step leaves the previous files untouched, and can hold a save at a
// step while another process acts. Production code never sets it.

#include <functional>
#include <string>

namespace platform {

// In the order a replacement runs them; kCreateUnnamed fails over to a
// named temporary file, as on a file system without unnamed files.
enum class ReplaceStep {
    kNone,
    kCreate,
    kWrite,
    kSync,
    kReadBack,
    kRename,
    kCreateUnnamed,
    kKeepOld,
    kSyncFolder,
};

// The next replacement fails at this step with an I/O error (then the fault
// clears).
void InjectReplaceFault(ReplaceStep step);

// Called before each step of every replacement with the target's resolved
// path; returns 0 to go on, or the errno value the step then fails with.
// An empty function removes the seam.
using ReplaceSeam = std::function<int(ReplaceStep step, const std::string& target)>;
void SetReplaceSeam(ReplaceSeam seam);

}  // namespace platform
