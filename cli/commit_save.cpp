#include "cli/commit_save.h"

#include <ostream>

#include "cli/commit_report.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "platform/file_lock.h"
#include "platform/text.h"

namespace cli {

Access InputAccess(const ApplyOptions& options, bool dryRun) {
    return dryRun || (options.outEdit && options.outML) ? Access::kReadOnly : Access::kReadWrite;
}

int CommitAndSave(const std::vector<Commit>& commits, CSaveData& data, const SaveTargets& targets,
                  std::ostream& out, std::ostream& err) {
    CommitReport report(data, commits);
    ApplyCommits(commits, data);
    report.Compare(data);
    report.Print(out);
    if (targets.dryRun) {
        out << "dry run: nothing was written\n";
        return out ? kExitOk : kExitFailed;
    }
    // What is printed is what is written: with no value changed, nothing is.
    if (report.ChangeCount() == 0 && !targets.elsewhere) {
        out << "nothing to write: both files were left as they were\n";
        return out ? kExitOk : kExitFailed;
    }
    data.SetMLPath(platform::Utf8ToUtf16(targets.mlOut));
    data.SetEditPath(platform::Utf8ToUtf16(targets.editOut));
    data.SetBackups(!targets.noBackup);
    if (!SaveLeague(data, out, err))
        return kExitFailed;
    out << targets.done << "wrote " << targets.mlOut << " and " << targets.editOut << '\n';
    return kExitOk;
}

int RunWriteCommand(const WriteCommand& command, std::ostream& out, std::ostream& err) {
    const ApplyOptions& files = command.files;
    if (const auto refusal = CheckApplyFiles(files); !refusal.empty()) {
        err << "gaffer-cli " << command.name << ": " << refusal << ".\nNothing was written.\n";
        return kExitFailed;
    }
    const auto input = ReadInputBytes(files.editsPath, err);
    if (!input)
        return kExitFailed;
    const std::string mlOut = files.outML.value_or(files.mlPath);
    const std::string editOut = files.outEdit.value_or(files.editPath);
    // A dry run writes nothing, so it neither locks nor needs files it could save.
    platform::FolderLock lock;
    if (!files.dryRun && !LockLeague(lock, files.editPath, files.mlPath, editOut, mlOut, err))
        return kExitFailed;
    CSaveData data;
    if (!LoadLeague(data, files.editPath, files.mlPath, err, InputAccess(files, files.dryRun)))
        return kExitFailed;

    const std::string inputName = files.editsPath == "-" ? "standard input" : files.editsPath;
    const auto commits = command.readCommits(
        std::string_view(reinterpret_cast<const char*>(input->data()), input->size()), inputName,
        data, err);
    if (!commits)
        return kExitFailed;
    const SaveTargets targets{editOut,
                              mlOut,
                              files.dryRun,
                              files.noBackup,
                              files.outEdit || files.outML,
                              command.done ? command.done(commits->size()) : std::string()};
    return CommitAndSave(*commits, data, targets, out, err);
}

}  // namespace cli
