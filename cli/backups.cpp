// gaffer-cli backups and restore: the backups every save makes, listed with
// their verdict, and one of them put back in place of a file.

#include "savedata/backups.h"

#include <ostream>

#include "cli/commands.h"
#include "cli/file_check.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace cli {
namespace {

// Writes the reason itself when there is no folder, so a caller that gets an empty result only has
// to return its failure status.
std::optional<std::u16string> FolderOrSayWhy(std::ostream& err) {
    auto folder = savedata::BackupFolder();
    if (!folder)
        err << "gaffer-cli: no folder for backups is known (set GAFFER_BACKUP_DIR or HOME)\n";
    return folder;
}

// "20240105T093000Z" as "2024-01-05 09:30:00 UTC".
std::string ReadableTime(const std::string& t) {
    // Cuts at fixed offsets: in "20240105T093000Z" the T sits at index 8, so the hours start at 9,
    // the minutes at 11 and the seconds at 13. The text must have at least 13 characters, or
    // substr throws.
    return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(9, 2) +
           ":" + t.substr(11, 2) + ":" + t.substr(13, 2) + " UTC";
}

// What the editor's own load says of the file: "ok (EDIT.bin, crc …)",
// "checksum mismatch (…)", "wrong size, …".
FileVerdict Check(const std::string& path, CSaveData& data) {
    // The failure is worded as "path: reason", the shape VerdictText knows how to shorten.
    if (data.Init() == 0)
        return {false, Kind::kUnknown, false, path + ": cannot initialise the data manager"};
    // Has to be set before LoadAndReport, which does the loading. What is loaded stays in the
    // caller's data, and RunRestore later saves from it.
    data.SetLoadForReadingOnly(true);
    return LoadAndReport(data, path, Access::kReadOnly);
}

// Drops the leading "path: " so the path is not printed twice. For path "a.bin" the first 5 + 2 =
// 7 characters go; a line without that prefix is kept whole, as the count is then 0.
std::string VerdictText(const FileVerdict& verdict, const std::string& path) {
    return verdict.line.substr(verdict.line.starts_with(path + ": ") ? path.size() + 2 : 0);
}

// A backup named as `gaffer-cli backups` lists it is looked for in the folder.
std::string BackupPath(const std::string& given) {
    const std::u16string path = platform::Utf8ToUtf16(given);
    // A path with a separator, or a name that exists as given, is used unchanged, so a file in the
    // working directory wins over one of the same name in the backup folder.
    if (path.find_first_of(platform::kPathSeparators) != std::u16string::npos ||
        platform::FileExists(path))
        return given;
    if (const auto folder = savedata::BackupFolder()) {
        const std::string inFolder = platform::Utf16ToUtf8(*folder) + "/" + given;
        if (platform::FileExists(platform::Utf8ToUtf16(inFolder)))
            return inFolder;
    }
    // A name found nowhere goes back as typed, so the failure that follows names what the user
    // wrote.
    return given;
}

// Judges by size alone and reads no content, so it can also classify a target whose checksum is
// bad.
Kind KindOfSize(std::uint64_t size) {
    if (size == savedata::edit::kFileSize)
        return Kind::kEdit;
    return size == savedata::ml::kFileSize ? Kind::kMasterLeague : Kind::kUnknown;
}

}  // namespace

int RunBackups(const std::optional<std::string>& name, std::ostream& out, std::ostream& err) {
    const auto folder = FolderOrSayWhy(err);
    if (!folder)
        return kExitFailed;
    const std::string shownFolder = platform::Utf16ToUtf8(*folder);
    // An empty stem stands for a listing that is not narrowed to one file name.
    const std::string stem = name ? savedata::BackupStemOf(*name) : std::string();
    std::string error;
    const auto backups = savedata::ListBackups(*folder, stem, error);
    // No list at all means the folder could not be read and is a failure; an empty list is a
    // normal result and exits with kExitOk.
    if (!backups) {
        err << shownFolder << ": cannot read the folder: " << error << '\n';
        return kExitFailed;
    }
    const std::string of = name ? " of " + stem + ".bin" : "";
    if (backups->empty()) {
        out << "no backups" << of << " in " << shownFolder << '\n';
        return kExitOk;
    }
    out << "backups" << of << " in " << shownFolder << ", newest first:\n";
    for (const auto& backup : *backups) {
        const std::string path = platform::Utf16ToUtf8(backup.path);
        // A fresh manager for each backup, so nothing loaded from one can colour the verdict on
        // the next.
        CSaveData data;
        // A backup that fails its check is still listed, with the reason, and does not change the
        // exit status.
        out << "  " << backup.name.FileName() << "  " << ReadableTime(backup.name.time) << "  "
            << backup.size << " bytes  " << VerdictText(Check(path, data), path) << '\n';
    }
    return kExitOk;
}

// Loads the backup into data, then points data at the target and saves it, rather than copying the
// file. The refusals all come before the save.
int RunRestore(const std::string& backupGiven, const std::string& target, std::ostream& out,
               std::ostream& err) {
    const std::string backup = BackupPath(backupGiven);
    const auto wideTarget = platform::Utf8ToUtf16(target);
    const auto refuse = [&](const std::string& why) {
        err << "gaffer-cli restore: " << why << ".\nNothing was written.\n";
        return kExitFailed;
    };
    if (platform::SameFile(platform::Utf8ToUtf16(backup), wideTarget))
        return refuse(target + " is the backup itself");
    CSaveData data;
    const FileVerdict verdict = Check(backup, data);
    if (!verdict.ok)
        return refuse(backup + ": " + VerdictText(verdict, backup) +
                      "; only a backup that loads is restored");
    const auto probe = platform::ProbeFile(wideTarget);
    // Only a regular file whose size is recognised can object. A missing target, or one damaged to
    // some other size, may still be replaced.
    if (probe.exists && probe.regular) {
        const Kind targetKind = KindOfSize(probe.size);
        if (targetKind != Kind::kUnknown && targetKind != verdict.kind)
            return refuse(target + " is " +
                          (targetKind == Kind::kEdit ? "EDIT.bin" : "a Master League save") +
                          ", but " + backup + " is a backup of " +
                          (verdict.kind == Kind::kEdit ? "EDIT.bin" : "a Master League save"));
    }
    // Lives until the function returns, so the lock covers the save and its report.
    platform::FolderLock lock;
    const std::u16string locked[] = {wideTarget};
    if (!lock.Acquire(locked))
        return refuse(lock.Error().Message());

    // Saved as any save is, so the file it replaces is backed up in turn;
    // the pruning that follows never takes the backup being put back.
    data.KeepBackup(platform::Utf8ToUtf16(backup));
    int saved = 0;
    // Check loaded just one kind of file, so only the matching path is set and only the matching
    // save is called.
    if (verdict.kind == Kind::kEdit) {
        data.SetEditPath(wideTarget);
        saved = data.SaveEdit();
    } else {
        data.SetMLPath(wideTarget);
        saved = data.SaveML();
    }
    // Printed before the result is tested, so backups made by a save that then failed are still
    // named.
    for (const auto& made : data.GetBackupsMade())
        out << "backup made: " << platform::Utf16ToUtf8(made) << '\n';
    if (saved == 0) {
        err << data.GetSaveMessage() << '\n';
        return kExitFailed;
    }
    // A save can succeed and still leave a message; that is shown as a warning and the exit status
    // stays kExitOk.
    if (!data.GetSaveMessage().empty())
        err << "warning: " << data.GetSaveMessage() << '\n';
    out << "restored " << target << " from " << backup << '\n';
    return kExitOk;
}

}  // namespace cli
