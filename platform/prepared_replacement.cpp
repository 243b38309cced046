// The parts of a prepared replacement that are the same on every system:
// how a failure is recorded, and the order of the steps; the steps
// themselves are each system's own (platform/posix, platform/win32).

#include <string>
#include <utility>

#include "platform/replacement.h"

namespace platform {

bool PreparedReplacement::Refuse(std::string path, std::string action, std::string reason) {
    error_ = {std::move(path), std::move(action), std::move(reason)};
    return false;
}

bool PreparedReplacement::Fail(std::string action, std::string reason) {
    error_ = {shownPath_, std::move(action), std::move(reason)};
    return false;
}

bool PreparedReplacement::Prepare(const std::u16string& path, std::span<const std::uint8_t> data,
                                  bool keepOld) {
    return Start(path, data, keepOld) && Finish();
}

bool PreparedReplacement::PrepareCopy(const std::u16string& path, int source, std::uint64_t size) {
    return StartCopy(path, source, size) && Finish();
}

bool PreparedReplacement::CommitAsNew(bool& exists, bool syncFolder) {
    exists = false;
    if (fd_ < 0 || committed_ || existed_) {
        return Fail("cannot create", existed_ ? "the file exists" : "nothing was prepared");
    }
    if (!CreateInPlace(exists)) {
        return false;
    }
    if (syncFolder) {
        SyncFolder();
    }
    return true;
}

}  // namespace platform
