// gaffer-cli backups and restore: the backups every save makes, listed with
// their verdict, and one of them put back in place of a file.

#include "savedata/backups.h"

#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/file_check.h"
#include "cli/league_files.h"
#include "cli/write_course.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/native_path.h"

namespace cli {
namespace {

// Lists the backups and puts one of them back. The listing loads each backup in turn, only to show
// its verdict. The restore is written as steps of a WriteCourse that share the local data, verdict
// and lock: readInput loads the backup into data, and save writes that same data to the target, so
// the reading has to come before the saving. Both commands find the backup folder through
// savedata::BackupFolder, but only the listing fails when none is known.
std::optional<std::u16string> FolderOrSayWhy(std::ostream& err) {
    auto folder = savedata::BackupFolder();
    if (!folder) {
        err << "gaffer-cli: no folder for backups is known (set GAFFER_BACKUP_DIR or HOME)\n";
    }
    return folder;
}

// "20240105T093000Z" as "2024-01-05 09:30:00 UTC".
std::string ReadableTime(const std::string& t) {
    // The offsets are fixed: they step over the T at position 8 and ignore the Z at 15. A text
    // shorter than 13 characters makes substr throw std::out_of_range.
    return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(9, 2) +
           ":" + t.substr(11, 2) + ":" + t.substr(13, 2) + " UTC";
}

// What the editor's own load says of the file: "ok (EDIT.bin, crc …)",
// "checksum mismatch (…)", "wrong size, …".
FileVerdict Check(const std::u16string& path, CSaveData& data) {
    if (data.Init() == 0) {
        // The shown path leads this line too, so that VerdictText can cut it off.
        return {false, Kind::kUnknown, false,
                platform::ShownPathUtf8(path) + ": cannot initialise the data manager"};
    }
    data.SetLoadForReadingOnly(true);
    return LoadAndReport(data, path, Access::kReadOnly);
}

// Cuts the leading path from a verdict's line, because the callers print the name or path
// themselves. A line that starts in another way comes back whole.
std::string VerdictText(const FileVerdict& verdict, const std::u16string& path) {
    const std::string prefix = platform::ShownPathUtf8(path) + ": ";
    return verdict.line.substr(verdict.line.starts_with(prefix) ? prefix.size() : 0);
}

// A backup named as `gaffer-cli backups` lists it is looked for in the folder.
std::u16string BackupPath(const std::u16string& given) {
    // Anything with a separator in it, or that exists as given, is taken as it stands, so a file
    // in the current folder wins over a backup of the same name.
    if (given.find_first_of(platform::kPathSeparators) != std::u16string::npos ||
        platform::FileExists(given)) {
        return given;
    }
    if (const auto folder = savedata::BackupFolder()) {
        const std::u16string inFolder = *folder + u"/" + given;
        if (platform::FileExists(inFolder)) {
            return inFolder;
        }
    }
    // Found nowhere, the name goes back unchanged, and the failed load then reports what the user
    // typed.
    return given;
}

}  // namespace

int RunBackups(const std::optional<std::string>& name, std::ostream& out, std::ostream& err) {
    const auto folder = FolderOrSayWhy(err);
    if (!folder) {
        return kExitFailed;
    }
    const std::string shownFolder = platform::ShownPathUtf8(*folder);
    const std::string stem = name ? savedata::BackupStemOf(*name) : std::string();
    std::string error;
    const auto backups = savedata::ListBackups(*folder, stem, error);
    if (!backups) {
        err << shownFolder << ": cannot read the folder: " << error << '\n';
        return kExitFailed;
    }
    const std::string of = name ? " of " + platform::ShownNativePath(stem) + ".bin" : "";
    // Having no backups is an ordinary answer with exit status 0, unlike a folder that cannot be
    // read.
    if (backups->empty()) {
        out << "no backups" << of << " in " << shownFolder << '\n';
        return kExitOk;
    }
    out << "backups" << of << " in " << shownFolder << ", newest first:\n";
    for (const auto& backup : *backups) {
        // A new object for each backup, so nothing from the previous load can affect the next
        // verdict. A backup that fails its check is still listed and does not change the exit
        // status.
        CSaveData data;
        out << "  " << platform::ShownNativePath(backup.name.FileName()) << "  "
            << ReadableTime(backup.name.time) << "  " << backup.size << " bytes  "
            << VerdictText(Check(backup.path, data), backup.path) << '\n';
    }
    return kExitOk;
}

// The steps below capture this function's locals by reference, so they may run only while this
// call lasts and must not be kept for later.
int RunRestore(const std::u16string& backupGiven, const std::u16string& target, std::ostream& out,
               std::ostream& err) {
    const std::u16string backup = BackupPath(backupGiven);
    // Gives false in every case, so a step can print its reason and fail in one return statement.
    const auto refuse = [](const std::string& why, std::ostream& errors) {
        Refuse("restore", why, errors);
        return false;
    };
    CSaveData data;
    FileVerdict verdict;
    // Declared here and not inside the lock step, so that it outlives that step and is still there
    // during the save.
    platform::FolderLock lock;
    WriteCourse course{"restore"};
    course.checkOutputs = [&] {
        // The text is the objection, and is empty when there is none.
        if (platform::SameFile(backup, target)) {
            return platform::ShownPathUtf8(target) + " is the backup itself";
        }
        return std::string();
    };
    // The backup is read as a load reads it, and is then what is saved.
    course.readInput = [&](std::ostream& errors) {
        verdict = Check(backup, data);
        if (!verdict.ok) {
            return refuse(platform::ShownPathUtf8(backup) + ": " + VerdictText(verdict, backup) +
                              "; only a backup that loads is restored",
                          errors);
        }
        // The kinds are compared only when the target is a regular file whose size fits one of
        // them. A missing target, or one of some other size such as a truncated save, passes, so a
        // lost or damaged file can still be restored.
        const auto probe = platform::ProbeFile(target);
        if (probe.exists && probe.regular) {
            const Kind targetKind = KindBySize(probe.size);
            if (targetKind != Kind::kUnknown && targetKind != verdict.kind) {
                return refuse(
                    platform::ShownPathUtf8(target) + " is " +
                        (targetKind == Kind::kEdit ? "EDIT.bin" : "a Master League save") +
                        ", but " + platform::ShownPathUtf8(backup) + " is a backup of " +
                        (verdict.kind == Kind::kEdit ? "EDIT.bin" : "a Master League save"),
                    errors);
            }
        }
        return true;
    };
    course.lock = [&](std::ostream& errors) {
        const std::u16string locked[] = {target};
        return lock.Acquire(locked) || refuse(lock.Error().Message(), errors);
    };
    // Saved as any save is, so the file it replaces is backed up in turn;
    // the pruning that follows never takes the backup being put back.
    course.save = [&](std::ostream& output, std::ostream& errors) {
        data.KeepBackup(backup);
        int saved = 0;
        // The kind found by readInput picks the half to save. Only that half is given a path, so
        // the other file of the pair takes no part.
        if (verdict.kind == Kind::kEdit) {
            data.SetEditPath(target);
            saved = data.SaveEdit();
        } else {
            data.SetMLPath(target);
            saved = data.SaveML();
        }
        if (!ReportSave(data, saved != 0, output, errors)) {
            return false;
        }
        output << "restored " << platform::ShownPathUtf8(target) << " from "
               << platform::ShownPathUtf8(backup) << '\n';
        return true;
    };
    return RunWriteCourse(course, out, err);
}

void SetupBackups(CLI::App& app, CommandRun& run) {
    auto name = std::make_shared<std::optional<std::string>>();
    auto* backups = app.add_subcommand(
        "backups", "List the backups saves have made, newest first, with their check");
    backups->add_option("NAME", *name, "only the backups of this file name (EDIT.bin)");
    backups->footer(
        R"help(Every save that replaces a file with other bytes first copies the old file into
the backup folder: $GAFFER_BACKUP_DIR, else the user's data folder's
gaffer/backups. A backup is named NAME-YYYYMMDDTHHMMSSZ.bin (UTC); the newest 20
of each file name are kept. Each is listed with its time, its size and the
editor's load verdict (ok, checksum mismatch, ...).)help");
    RunWhenChosen(*backups, run, name, RunBackups);
}

void SetupRestore(CLI::App& app, CommandRun& run) {
    // RunWhenChosen hands over one options object while RunRestore takes two paths, so this struct
    // carries both and the lambda below unpacks them.
    struct Options {
        std::u16string backup, target;
    };
    auto options = std::make_shared<Options>();
    auto* restore = app.add_subcommand(
        "restore", "Put a backup in place of a file (the file is backed up first)");
    AddPathOption(*restore, "BACKUP", options->backup,
                  "a backup's path, or its name as backups lists it")
        ->required();
    AddPathOption(*restore, "TARGET", options->target, "the file to replace")->required();
    restore->footer(
        R"help(The backup is checked as a load checks a file, TARGET is backed up in turn, and
the backup is put in its place as a save replaces a file. A backup that does not
load, a target of the other kind and the backup itself as target are refused.)help");
    RunWhenChosen(*restore, run, options,
                  [](const Options& given, std::ostream& out, std::ostream& err) {
                      return RunRestore(given.backup, given.target, out, err);
                  });
}

}  // namespace cli
