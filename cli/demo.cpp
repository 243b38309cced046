// gaffer-cli demo: writes the demo league's pair of files.

#include <ostream>

#include "cli/commands.h"
#include "cli/demo_league.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/replacement.h"
#include "platform/text.h"
#include "savedata/backups.h"

namespace cli {

int RunDemo(const std::string& folder, bool force, std::ostream& out, std::ostream& err) {
    // "out" becomes "out/", while an empty folder stays empty, so the names are then relative to
    // the current folder.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::u16string paths[] = {platform::Utf8ToUtf16(base + "EDIT.bin"),
                                    platform::Utf8ToUtf16(base + "ML_DEMO.bin")};
    // A user's own EDIT.bin may well sit in the folder named.
    if (!force) {
        // Both paths are probed before anything is created, so finding either file leaves the
        // folder untouched.
        for (const auto& path : paths) {
            if (platform::ProbeFile(path).exists) {
                err << platform::Utf16ToUtf8(path)
                    << ": already exists; nothing was written (--force replaces it)\n";
                return kExitFailed;
            }
        }
    }
    std::string error;
    if (!folder.empty() && !platform::CreateFolders(platform::Utf8ToUtf16(folder), error)) {
        err << folder << ": cannot make the folder: " << error << '\n';
        return kExitFailed;
    }
    // Held until the function returns, and so across the whole save.
    platform::FolderLock lock;
    if (!lock.Acquire(paths)) {
        err << lock.Error().Message() << "\nNothing was written.\n";
        return kExitFailed;
    }

    const auto league = MakeDemoLeague();
    const auto edit = league.FinishEdit();
    const auto ml = league.FinishML();
    // Both files go to SaveTogether in one call rather than being written in turn, because the
    // league is only usable as a matching pair.
    const platform::ReplaceTarget targets[] = {{paths[0], edit}, {paths[1], ml}};
    // With --force the files replaced may be the user's own: backed up first.
    const auto result = savedata::SaveTogether(targets, true);
    // Listed before the outcome is checked, so the user learns of backups that were made even when
    // the save then failed.
    for (const auto& made : result.made)
        out << "backup made: " << platform::Utf16ToUtf8(made) << '\n';
    if (!result.outcome.ok) {
        err << result.outcome.message << '\n';
        return kExitFailed;
    }
    for (const auto& path : paths)
        out << "wrote " << platform::Utf16ToUtf8(path) << '\n';
    return kExitOk;
}

}  // namespace cli
