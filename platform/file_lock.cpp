// The parts of file_lock.h that are the same on every system.

#include "platform/file_lock.h"

namespace platform {

FolderLock::~FolderLock() {
    Release();
}

}  // namespace platform
