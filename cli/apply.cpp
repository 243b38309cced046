// gaffer-cli apply: commits from a JSON file, applied as the editor's Done
// applies them, then both files saved as one unit.

#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/commit_save.h"
#include "cli/edits.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "platform/file_lock.h"
#include "platform/native_path.h"
#include "platform/text.h"

namespace cli {

// Works in stages: check the files, read the edits, lock, load, parse, save. Each stage that fails
// returns kExitFailed, and every such return comes before CommitAndSave, so a refused run never
// reaches the saving step.
int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto refusal = CheckApplyFiles(options); !refusal.empty()) {
        err << "gaffer-cli apply: " << refusal << ".\nNothing was written.\n";
        return kExitFailed;
    }
    // Read ahead of the lock, so slow input does not keep the folder locked while it arrives.
    const auto text = ReadInputFile(options.editsPath, err);
    if (!text)
        return kExitFailed;
    // An output path that is not given falls back to the input path, which makes saving in place
    // the default.
    const std::string mlOut = options.outML.value_or(options.mlPath);
    const std::string editOut = options.outEdit.value_or(options.editPath);
    // A dry run writes nothing, so it neither locks nor needs files it could save.
    platform::FolderLock lock;
    // Taken before the load and held until the function returns, so loading, parsing and saving
    // all happen under the one lock.
    if (!options.dryRun && !LockLeague(lock, options.editPath, options.mlPath, editOut, mlOut, err))
        return kExitFailed;

    CSaveData data;
    if (!LoadLeague(data, options.editPath, options.mlPath, err,
                    InputAccess(options, options.dryRun)))
        return kExitFailed;
    const std::string editsName =
        options.editsPath == "-" ? "standard input" : platform::ShownNativePath(options.editsPath);
    // Needs the loaded league, so it cannot move above LoadLeague.
    const ParsedEdits edits = ParseEdits(*text, data);
    if (!edits.error.empty()) {
        err << editsName << ": " << edits.error << "\nNothing was written.\n";
        return kExitFailed;
    }
    for (const auto& warning : edits.warnings)
        err << editsName << ": warning: " << warning << '\n';
    // Either output option alone sets the fifth field. With 3 commits the last one reads "applied
    // 3 commit(s); ".
    const SaveTargets targets{editOut,
                              mlOut,
                              options.dryRun,
                              options.noBackup,
                              options.outEdit || options.outML,
                              "applied " + std::to_string(edits.commits.size()) + " commit(s); "};
    return CommitAndSave(edits.commits, data, targets, out, err);
}

}  // namespace cli
