#pragma once
// Automatic backups: before a save replaces a file whose bytes differ from
// what is about to be written, the file as it is on disk is copied into the
// backup folder. The first replacement of a path in a program run keeps the
// state the user started from; later saves of that path in the same run are
// not backed up again. The newest kBackupsKept backups of each file name
// stay; older ones go once a new backup is safely written.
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

struct BackupOutcome {
    bool ok = true;
    std::string message;  // why a backup could not be made, and what was left as it was
    std::vector<std::u16string> made;
};
// Makes the backups that replacing every target needs, all before any target
// is touched. On failure nothing may be replaced.
BackupOutcome BackUpBeforeReplacing(std::span<const platform::ReplaceTarget> targets);

// Backs up (unless told not to), then replaces every target as one unit.
platform::ReplaceOutcome SaveTogether(std::span<const platform::ReplaceTarget> targets, bool backUp,
                                      std::vector<std::u16string>* made = nullptr);

// Forgets which paths this run has backed up, as if the program had just
// started: for tests that play several runs in one process.
void ForgetBackupsOfThisRun();

}  // namespace savedata
