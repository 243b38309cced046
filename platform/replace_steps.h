#pragma once
// Private to the platform core: the seam both halves of the replacement
// pass through before each step.

#include <string>

#include "platform/files_fault.h"

namespace platform::detail {

// 0, or the errno value a test wants this step to fail with.
int Injected(ReplaceStep step, const std::string& target);

// Whether two files' folders are one, so syncing it once does for both
// (links resolved where the system has them).
bool SameFolder(const std::u16string& a, const std::u16string& b);

}  // namespace platform::detail
