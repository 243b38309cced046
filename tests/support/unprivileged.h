#pragma once
// Root may open any file for writing, so a test that needs a read-only file
// to stay unwritable runs its action, as root, in a child process that has
// given up its privileges. The child's exit status (at most 255) is the
// result; 254 means the privileges could not be dropped, 255 that the child
// did not exit normally.

#include <functional>

namespace testsupport {

int RunUnprivileged(const std::function<int()>& action);

}  // namespace testsupport
