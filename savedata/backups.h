#pragma once
// Automatic backups: before a save replaces a file whose bytes differ from
// what is about to be written, the file as it is on disk is kept in the
// backup folder, unless those bytes are what this run itself last wrote
// there. A backup is a file of its own, a reflink or a copy, named before
// the file is replaced: never a second name of the file, which a program
// that holds it open (the game writes its saves in place) could write. So
// the first save of a loaded file keeps the state the user started from, a
// second save of the run's own file makes none, and a file another program
// changed since this run read or wrote it is always kept. The newest
// kBackupsKept backups of each file name stay; older ones go once the save
// has succeeded.
//
// A save cut short (killed between its renames, say) leaves the file it
// replaced beside its target as a kept old file; the next save of a file
// in that folder keeps it as a backup before doing anything else, and
// removes it only then, or where it only repeats the target or the newest
// backup; never otherwise.
//
// Every save of the data manager goes through here, the window's and the
// command-line tool's alike.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replacement.h"

namespace savedata {

inline constexpr std::size_t kBackupsKept = 20;

// $GAFFER_BACKUP_DIR when set, else gaffer/backups in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); none when no such folder is known.
std::optional<std::u16string> BackupFolder();

// A backup's file name: "<stem>-<YYYYMMDDTHHMMSSZ>[-<counter>].bin", the
// stem being the saved file's name without ".bin".
struct BackupName {
    std::string stem;
    std::string time;  // YYYYMMDDTHHMMSSZ, UTC
    unsigned counter = 0;
    std::string FileName() const;
};
std::optional<BackupName> ParseBackupName(std::string_view fileName);
// "ML_01.bin" and "ML_01" give "ML_01": what the backups of a file are named by.
std::string BackupStemOf(std::string_view fileName);

struct BackupFile {
    std::u16string path;
    BackupName name;
    std::uint64_t size = 0;
};
// The backups in folder, newest first; only those of stem when it is given.
// A folder that does not exist holds none.
std::optional<std::vector<BackupFile>> ListBackups(const std::u16string& folder,
                                                   std::string_view stem, std::string& error);

// What this run read from a path (a load), so a later save can tell the
// file from one another program has written since. identity is the file's
// as it was read, bytes what was read.
void RememberRead(const std::u16string& path, const platform::FileIdentity& identity,
                  std::span<const std::uint8_t> bytes);

// A target that another program had changed since this run read or wrote
// it, and the backup that keeps that version.
struct OutsideChange {
    std::u16string target, backup;
};

struct BackupOutcome {
    bool ok = true;
    std::string message;  // why a backup could not be made, and what was left as it was
    std::vector<std::u16string> made;
    std::vector<OutsideChange> outside;
};
// Makes the backups that replacing every target needs, all before any target
// is touched. On failure nothing may be replaced. Prunes nothing.
BackupOutcome BackUpBeforeReplacing(std::span<const platform::ReplaceTarget> targets);

// Removes the backups of made's names beyond the newest kBackupsKept. Only
// this program's own backups count: a regular file (not a link) of the
// user, named as a backup and of exactly the size of the one just made;
// "newest" by when each was made, not by the time in its name. Never
// removes one in made or in keep.
void PruneBackups(std::span<const std::u16string> made, std::span<const std::u16string> keep);

struct SaveResult {
    // Its message also says, a line each, what was done with the files a
    // save cut short left, whether or not this save succeeded.
    platform::ReplaceOutcome outcome;
    std::vector<std::u16string> made;  // those kept from such files first
    std::vector<OutsideChange> outside;
};
// Keeps what saves cut short left beside the targets, backs up (unless told
// not to), replaces every target as one unit, and only when that succeeded
// prunes, sparing keep (a backup being restored).
SaveResult SaveTogether(std::span<const platform::ReplaceTarget> targets, bool backUp,
                        std::span<const std::u16string> keep = {});

// Forgets what this run read and wrote, as if the program had just started:
// for tests that play several runs in one process.
void ForgetBackupsOfThisRun();

}  // namespace savedata
