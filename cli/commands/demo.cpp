// gaffer-cli demo: writes the demo league's pair of files.

#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/demo_league.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/replacement.h"
#include "savedata/backups.h"

namespace cli {

// Builds a made-up league in memory and writes its two files into one folder as a unit. The order
// matters: without force, an existing file ends the run before anything is created; then the
// folder is made, the lock is taken for both paths, and only after that are the bytes produced and
// saved together. A step that fails prints its reason and ends the run with kExitFailed.
int RunDemo(const std::u16string& folder, bool force, std::ostream& out, std::ostream& err) {
    // A separator is added only where one is needed: with / as separator, "demo" and "demo/" both
    // give demo/EDIT.bin. An empty folder gets none, as "/EDIT.bin" would point at the root.
    const bool ended =
        !folder.empty() && (folder.back() == u'/' || folder.back() == platform::kPathSeparator);
    const std::u16string base =
        folder.empty() || ended ? folder : folder + platform::kPathSeparator;
    const std::u16string paths[] = {base + u"EDIT.bin", base + u"ML_DEMO.bin"};
    // A user's own EDIT.bin may well sit in the folder named.
    if (!force) {
        // Both paths are checked before either is written, so one existing file keeps the other
        // from being written too.
        for (const auto& path : paths) {
            if (platform::ProbeFile(path).exists) {
                err << platform::ShownPathUtf8(path)
                    << ": already exists; nothing was written (--force replaces it)\n";
                return kExitFailed;
            }
        }
    }
    std::string error;
    if (!folder.empty() && !platform::CreateFolders(folder, error)) {
        err << platform::ShownPathUtf8(folder) << ": cannot make the folder: " << error << '\n';
        return kExitFailed;
    }
    platform::FolderLock lock;
    if (!lock.Acquire(paths)) {
        err << lock.Error().Message() << "\nNothing was written.\n";
        return kExitFailed;
    }

    const auto league = MakeDemoLeague();
    const auto edit = league.FinishEdit();
    const auto ml = league.FinishML();
    const platform::ReplaceTarget targets[] = {{paths[0], edit}, {paths[1], ml}};
    // With --force the files replaced may be the user's own: backed up first.
    const auto result = savedata::SaveTogether(targets, true);
    // Reported before the outcome is looked at, so the user learns of the backups even when the
    // replacing failed.
    for (const auto& made : result.made) {
        out << "backup made: " << platform::ShownPathUtf8(made) << '\n';
    }
    if (!result.outcome.ok) {
        err << result.outcome.message << '\n';
        return kExitFailed;
    }
    for (const auto& path : paths) {
        out << "wrote " << platform::ShownPathUtf8(path) << '\n';
    }
    return kExitOk;
}

void SetupDemo(CLI::App& app, CommandRun& run) {
    struct Options {
        std::u16string folder;
        bool force = false;
    };
    auto options = std::make_shared<Options>();
    auto* demo = app.add_subcommand(
        "demo", "Write a made-up league: DIR/EDIT.bin, DIR/ML_DEMO.bin (DIR is made if missing)");
    AddPathOption(*demo, "DIR", options->folder, "folder to write into")->required();
    demo->add_flag("--force", options->force, "replace EDIT.bin and ML_DEMO.bin when DIR has them");
    RunWhenChosen(*demo, run, options,
                  [](const Options& given, std::ostream& out, std::ostream& err) {
                      return RunDemo(given.folder, given.force, out, err);
                  });
}

}  // namespace cli
