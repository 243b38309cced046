// The parts of files.h that are the same on every system, written on the
// primitives each half supplies (platform/posix, platform/win32).

#include "platform/files.h"

#include <future>
#include <vector>

namespace platform {

void RemoveFilesTogether(std::span<const std::u16string> paths) {
    std::vector<std::future<bool>> others;
    for (std::size_t i = 1; i < paths.size(); ++i) {
        // Removed in turn instead when no thread can be had.
        others.push_back(std::async(std::launch::async | std::launch::deferred,
                                    [&paths, i] { return RemoveFile(paths[i]); }));
    }
    if (!paths.empty()) {
        RemoveFile(paths.front());
    }
    for (auto& removed : others) {
        removed.get();
    }
}

}  // namespace platform
