#pragma once
// One program at a time on a pair of files, from the load to the save.
//
// The lock is taken on the folders that hold the files, not on the files:
// a save replaces a file by renaming a new one over it, so a lock on the
// file would stay with the old, replaced file and the next program would
// lock the new one unhindered. Locking the folder itself needs no lock file
// beside the user's saves, and the system drops it when the program ends,
// however it ends, so no stale lock can ever shut the user out.

#include <span>
#include <string>
#include <vector>

#include "platform/replacement.h"

namespace platform {

class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks the folder of every path (after following links), without
    // waiting; false, holding nothing, when one is held by another program
    // or cannot be locked. The error names that folder.
    bool Acquire(std::span<const std::u16string> paths);
    void Release();

    const FileError& Error() const { return error_; }
    // Set when Acquire succeeded on a file system that cannot lock folders
    // (some network file systems): the run goes on unprotected, and says so.
    const FileError& Warning() const { return warning_; }
    // True when Acquire failed because another program holds the lock.
    bool HeldElsewhere() const { return heldElsewhere_; }

  private:
    std::vector<int> fds_;
    FileError error_;
    FileError warning_;
    bool heldElsewhere_ = false;
};

}  // namespace platform
