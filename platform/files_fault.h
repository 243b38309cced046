#pragma once
// Fault injection for the atomic replace, so tests can prove that a failure at
// any step leaves the previous file untouched. Production code never sets it.

namespace platform {

enum class ReplaceStep { kNone, kCreate, kWrite, kSync, kReadBack, kRename };

// The next ReplaceFileAtomically fails at this step (then the fault clears).
void InjectReplaceFault(ReplaceStep step);

}  // namespace platform
