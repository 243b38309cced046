/*
 * Carries the file work around a command on a league: reading its input, locking the folders,
 * loading both saves and saving them, with results reported on the streams passed in. Failures
 * come back as false or an empty optional after the reason has been written to err, so callers
 * need not explain them again. LoadLeague must succeed before SaveLeague has anything sound to
 * save.
 */
#include "cli/league_files.h"

#include <ostream>

#include "cli/file_check.h"
#include "platform/files.h"
#include "platform/native_path.h"

namespace cli {
namespace {

// Far beyond any list of commits or any roster (a full league's is under
// 3 MiB), and small enough that a wrong file given cannot exhaust memory.
constexpr std::size_t kMaxEditsBytes = 64 * 1024 * 1024;

}  // namespace

std::string InputName(const std::u16string& path) {
    return IsStandardStream(path) ? "standard input" : platform::ShownPathUtf8(path);
}

std::optional<std::string> ReadInputFile(const std::u16string& path, std::ostream& err) {
    const auto bytes = ReadInputBytes(path, err);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ReadInputBytes(const std::u16string& path,
                                                        std::ostream& err) {
    std::string error;
    // Both sources get the same size limit and fill the same error text, so the report below
    // serves either.
    auto bytes = IsStandardStream(path) ? platform::ReadStandardInput(kMaxEditsBytes, error)
                                        : platform::ReadRegularFile(path, kMaxEditsBytes, error);
    if (!bytes) {
        err << InputName(path) << ": " << error << "\nNothing was written.\n";
        return std::nullopt;
    }
    return bytes;
}

bool LockLeague(platform::FolderLock& lock, const std::u16string& editPath,
                const std::u16string& mlPath, const std::u16string& editOut,
                const std::u16string& mlOut, std::ostream& err) {
    // The output paths are locked along with the inputs, since a run may write to other folders
    // than it reads from. The lock object is the caller's, so it can outlast this call.
    const std::u16string paths[] = {editPath, mlPath, editOut, mlOut};
    if (lock.Acquire(paths)) {
        if (lock.Warning().IsSet()) {
            err << "warning: " << lock.Warning().Message() << '\n';
        }
        return true;
    }
    if (lock.HeldElsewhere()) {
        err << platform::ShownPathUtf8(editPath) << " and " << platform::ShownPathUtf8(mlPath)
            << ": in use: another gaffer-cli run or the editor is working on the files in "
            << lock.Error().path << "; try again when it has finished.\n";
    } else {
        err << lock.Error().Message() << '\n';
    }
    err << "Nothing was written.\n";
    return false;
}

bool SaveLeague(CSaveData& data, std::ostream& out, std::ostream& err) {
    // SaveBoth runs before ReportSave's body, so the backups and message read there belong to this
    // save.
    return ReportSave(data, data.SaveBoth() != 0, out, err);
}

bool ReportSave(const CSaveData& data, bool saved, std::ostream& out, std::ostream& err) {
    // Listed before the result is looked at, so backups made by a save that then failed are still
    // named.
    for (const auto& backup : data.GetBackupsMade()) {
        out << "backup made: " << platform::ShownPathUtf8(backup) << '\n';
    }
    if (!saved) {
        err << data.GetSaveMessage() << '\n';
        return false;
    }
    if (!data.GetSaveMessage().empty()) {
        err << "warning: " << data.GetSaveMessage() << '\n';
    }
    return true;
}

bool LoadLeague(CSaveData& data, const std::u16string& editPath, const std::u16string& mlPath,
                std::ostream& err, Access access) {
    if (data.Init() == 0) {
        err << "gaffer-cli: cannot initialise the data manager\n";
        return false;
    }
    // Must come before the loads: LoadKnownKind ignores its access argument and relies on this
    // setting.
    data.SetLoadForReadingOnly(access == Access::kReadOnly);
    bool ok = true;
    // The second file is tried even when the first is refused, so one run reports what is wrong
    // with both. After a false result, data may therefore hold just one of the two.
    for (const auto& [path, kind] :
         {std::pair{editPath, Kind::kEdit}, {mlPath, Kind::kMasterLeague}}) {
        const FileVerdict verdict = LoadAs(data, path, kind, access);
        if (!verdict.ok) {
            err << verdict.line << '\n';
            ok = false;
        } else if (verdict.readOnly && access == Access::kReadOnly) {
            err << platform::ShownPathUtf8(path) << ": " << kReadOnlyNote << '\n';
        }
    }
    // The index is rebuilt once, after both files are in, and not at all for half a league.
    if (ok) {
        data.RebuildIndex();
    }
    return ok;
}

}  // namespace cli
