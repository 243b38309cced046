#pragma once
// Private to the platform core: what each half of it (platform/posix,
// platform/win32) supplies, and all the shared code of the core is written
// on. A half implements every function below; nothing else of a half is
// seen by the shared code. Names are the system's own ("native": bytes on
// Linux, UTF-8 of the UTF-16 path on Windows), descriptors those of the C
// runtime, and a call that fails sets errno (a Win32 error turned into its
// errno value), so both halves report, and tests inject faults, in one
// vocabulary.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "platform/files.h"

namespace platform::sys {

// The text of an errno value (shared, not a half's).
std::string Reason(int error);

// --- Names (platform/native_path.h turns paths into them) ---

// The folder that holds a native name ("." for a bare name).
std::string FolderOf(const std::string& name);

// --- The file a replacement replaces ---

// What a replacement needs to know of its target before it writes.
struct Target {
    std::string name;     // where the new file goes: links followed where the system has them
    bool exists = false;  // a regular file is there now
    // Where the target cannot be replaced: the action and reason of the
    // message ("cannot write", "is a FIFO, not a regular file").
    std::string action, reason;
    // What the new file takes over from the old one where the system has
    // owners and permission bits.
    std::uint32_t owner = 0, group = 0, mode = 0;
};
Target ExamineTarget(const std::u16string& path);

// The folder that holds the file path names, for telling whether two files
// share one (links followed where the system has them).
std::string FolderOfTarget(const std::u16string& path);

// --- New files ---

// A new file in folder that has no name yet and so cannot be left behind;
// -1 where the system has none (then a named one is made).
int CreateUnnamed(const std::string& folder);
// A new file under name, never over an existing one; -1 on failure.
int CreateExclusive(const std::string& name);
// Gives an unnamed file its name, never over an existing name: 0 or the errno.
int NameUnnamed(int fd, const std::string& name);

bool WriteAll(int fd, std::span<const std::uint8_t> data);
// Fills fd with the first size bytes of source, as a file of its own: a
// reflink where the file system has them, else a copy.
bool CopyInto(int source, int fd, std::uint64_t size);
// Gives the new file the old one's owner and permissions (nothing where
// the system has none of them).
bool TakeOwnerAndMode(int fd, const Target& old);
// Sends what was written on its way to the disk without waiting for it
// (nothing where the system cannot).
void StartWriteBack(int fd);
// Reads from offset on; the count read, 0 at the end, -1 on failure.
long long ReadAt(int fd, std::span<std::uint8_t> into, std::uint64_t offset);
std::optional<std::uint64_t> SizeOf(int fd);
bool Sync(int fd);
void Close(int fd);

// The open file at source, only while it is still in state expected: -1
// with error 0 when it changed, or the errno when it cannot be opened.
int OpenAsItWas(const std::u16string& source, const FileIdentity& expected, int& error);

// --- Names in folders ---

// A second name of the file at from, taking no space.
bool Link(const std::string& from, const std::string& to);
// Whether a Link failed because the file system has no second names (a
// copy does instead).
bool NoLinks(int error);
// After from was copied to to: to takes from's owner and permissions.
void TakeOwnerAndModeOf(const std::string& to, const std::string& from);
// The file at from takes the name to, never over an existing name (errno
// EEXIST); from is gone once it has.
bool NameAsNew(const std::string& from, const std::string& to);
// The file at from takes the name to, replacing what is there, for good.
bool RenameOver(const std::string& from, const std::string& to);
// No file is left at name (a read-only one included).
bool Remove(const std::string& name);
// The folder's entries are on disk (always, where renames are written
// through).
bool SyncFolder(const std::string& folder);

// --- Interruptions (platform/temp_files.h) ---

// The largest process id the system hands out.
extern const long long kLargestPid;
// Has name removed should an interruption end the program: the slot it
// takes, or -1 when none is left.
int RegisterForRemoval(const std::string& name);
void ForgetRemoval(int slot);

}  // namespace platform::sys
