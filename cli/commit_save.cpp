#include "cli/commit_save.h"

#include <ostream>

#include "cli/commit_report.h"
#include "cli/league_files.h"
#include "platform/native_path.h"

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
    data.SetMLPath(platform::PathFromNative(targets.mlOut));
    data.SetEditPath(platform::PathFromNative(targets.editOut));
    data.SetBackups(!targets.noBackup);
    if (!SaveLeague(data, out, err))
        return kExitFailed;
    out << targets.done << "wrote " << platform::ShownNativePath(targets.mlOut) << " and "
        << platform::ShownNativePath(targets.editOut) << '\n';
    return kExitOk;
}

}  // namespace cli
