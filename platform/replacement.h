#pragma once
// Replacing whole files so that a failure never costs the old one. A new
// file is prepared completely beside its target (written, read back, given
// the old file's owner and mode, synced) before anything is replaced; the
// replacement itself is one rename, and a replaced file can be put back.
// Saving two files as one unit prepares both, then commits both, and puts
// the first back when the second cannot be replaced.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/temp_files.h"

namespace platform {

// Why a file operation failed, ready for a message:
// "…/ML_01.bin: cannot write: No space left on device".
struct FileError {
    std::string path;    // as the caller named the file
    std::string action;  // "cannot write", "cannot replace", …
    std::string reason;
    bool IsSet() const { return !action.empty(); }
    std::string Message() const { return path + ": " + action + ": " + reason; }
};

class PreparedReplacement {
  public:
    PreparedReplacement() = default;
    // Removes whatever was prepared and not committed, and the kept old file.
    ~PreparedReplacement();
    PreparedReplacement(const PreparedReplacement&) = delete;
    PreparedReplacement& operator=(const PreparedReplacement&) = delete;

    // Makes the new file for path. A link at path is followed to the
    // regular file it names; a link to nothing is refused, since the new
    // file would be made wherever it points. keepOld keeps the file being
    // replaced under a second name, so Rollback needs no space and no write.
    // False, with nothing changed at the target, on any failure.
    bool Prepare(const std::u16string& path, std::span<const std::uint8_t> data, bool keepOld);
    // Prepare for a copy of the first size bytes of the open file source:
    // a reflink where the file system has them, else a copy made by the
    // kernel; never a second name of source, so nothing written to source
    // afterwards reaches it. Checked by its length, not read back.
    bool PrepareCopy(const std::u16string& path, int source, std::uint64_t size);
    // Prepare in two halves, so that several files are written before any
    // is synced: Start makes, fills and checks the new file and sends it on
    // its way to the disk, Finish syncs it (and keeps the old file).
    bool Start(const std::u16string& path, std::span<const std::uint8_t> data, bool keepOld);
    bool StartCopy(const std::u16string& path, int source, std::uint64_t size);
    bool Finish();
    // Sets the error for a file that is not to be started at all; false.
    bool Refuse(std::string path, std::string action, std::string reason);
    // Puts the new file in the target's place; a target that did not exist
    // when prepared is created, never put over a name taken since. The
    // folder is not synced yet (SyncFolder).
    bool Commit();
    // After Commit: syncs the target's folder, so the new name survives a
    // crash; a failure is only a Warning.
    void SyncFolder();
    // Gives the new file its name only where no file has that name yet;
    // exists is set when one has. For a copy that must never replace
    // anything, prepared without keepOld.
    bool CommitAsNew(bool& exists, bool syncFolder = true);
    // After CommitAsNew found the name taken: the name to try next, in the
    // same folder. The file is not written again.
    bool Rename(const std::u16string& path);
    // After Commit: puts the replaced file back (or removes a file that did
    // not exist before). Needs keepOld when there was an old file.
    bool Rollback();
    const FileError& Error() const { return error_; }
    // Set when the new file is in place but the folder could not be synced.
    const FileError& Warning() const { return warning_; }
    const std::string& Path() const { return shownPath_; }

  private:
    bool StartWith(const std::u16string& path, bool keepOld, const std::function<bool(int)>& fill);
    bool Fail(std::string action, int error);
    bool Fail(std::string action, std::string reason);
    bool ReadBack();
    bool CreateNewFile();
    bool KeepOldFile();
    bool NameNewFile();
    bool CreateInPlace(bool& exists);
    void CloseFile();

    std::string shownPath_;
    std::string target_;
    std::string tempName_;
    std::string oldName_;
    int fd_ = -1;
    bool existed_ = false;
    bool keepOld_ = false;
    bool copied_ = false;  // filled by the kernel from another file
    std::span<const std::uint8_t> data_;
    std::uint64_t size_ = 0;
    bool committed_ = false;
    RemovedOnSignal tempGuard_;
    RemovedOnSignal oldGuard_;
    FileError error_;
    FileError warning_;
};

struct ReplaceTarget {
    std::u16string path;
    std::span<const std::uint8_t> data;
};

struct ReplaceOutcome {
    bool ok = false;
    // On failure: what went wrong and which files were left as they were.
    // On success: empty, or a warning (the data is in place, but …).
    std::string message;
};

// Replaces every target or, as far as the system allows, none: all are
// prepared first, then committed in order with interrupting signals held
// back; when a commit fails, the ones before it are put back. beforeCommit
// runs once all are prepared and before any is committed; a reason it
// returns stops the save with every target as it was. afterCommit runs once
// every target is in place and its folder synced, before the files kept to
// put them back are removed, so work of its own can go on meanwhile.
ReplaceOutcome ReplaceTogether(std::span<const ReplaceTarget> targets,
                               const std::function<std::string()>& beforeCommit = {},
                               const std::function<void()>& afterCommit = {});

// Syncs the folder that holds path, so a name made there survives a crash;
// a folder that cannot be synced is no error here.
void SyncFolderHolding(const std::u16string& path);

// "A and B were left as they were", for a message about a failed save.
std::string LeftAsTheyWere(std::span<const ReplaceTarget> targets);

enum class CreateResult { kCreated, kExists, kFailed };
// Writes a new file at path as a save is written (synced, read back, then
// named), but never over an existing file: kExists when path is taken.
CreateResult CreateFileAtomically(const std::u16string& path, std::span<const std::uint8_t> data,
                                  FileError& error);
// StartCopy of the file at source, only while it still is the state expected.
bool StartCopyOf(PreparedReplacement& file, const std::u16string& path,
                 const std::u16string& source, const FileIdentity& expected);
// The same for a copy of the file at source (as StartCopy makes it), and
// only while source still is the state expected.
CreateResult CreateCopyAtomically(const std::u16string& path, const std::u16string& source,
                                  const FileIdentity& expected, FileError& error);

}  // namespace platform
