// gaffer-cli apply: commits from a JSON file, applied as the editor's Done
// applies them, then both files saved as one unit.

#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/edits.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace cli {
namespace {

// Far beyond any list of commits a person writes, and small enough that a
// wrong file given as EDITS cannot exhaust memory.
constexpr std::size_t kMaxEditsBytes = 64 * 1024 * 1024;

std::optional<std::string> ReadEdits(const std::string& path, std::ostream& err) {
    std::string error;
    const auto bytes =
        path == "-" ? platform::ReadStandardInput(kMaxEditsBytes, error)
                    : platform::ReadRegularFile(platform::Utf8ToUtf16(path), kMaxEditsBytes, error);
    if (!bytes) {
        err << (path == "-" ? "standard input" : path) << ": " << error
            << "\nNothing was written.\n";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// Held from before the load until after the save, so a second run on the
// same files cannot load them in between and undo this run's edits.
bool LockFiles(platform::FolderLock& lock, const ApplyOptions& options, const std::string& editOut,
               const std::string& mlOut, std::ostream& err) {
    const std::u16string paths[] = {platform::Utf8ToUtf16(options.editPath),
                                    platform::Utf8ToUtf16(options.mlPath),
                                    platform::Utf8ToUtf16(editOut), platform::Utf8ToUtf16(mlOut)};
    if (lock.Acquire(paths)) {
        if (lock.Warning().IsSet())
            err << "warning: " << lock.Warning().Message() << '\n';
        return true;
    }
    if (lock.HeldElsewhere())
        err << options.editPath << " and " << options.mlPath
            << ": in use: another gaffer-cli run or the editor is working on the files in "
            << lock.Error().path << "; try again when it has finished.\n";
    else
        err << lock.Error().Message() << '\n';
    err << "Nothing was written.\n";
    return false;
}

}  // namespace

int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto refusal = CheckApplyFiles(options); !refusal.empty()) {
        err << "gaffer-cli apply: " << refusal << ".\nNothing was written.\n";
        return kExitFailed;
    }
    const auto text = ReadEdits(options.editsPath, err);
    if (!text)
        return kExitFailed;
    const std::string mlOut = options.outML.value_or(options.mlPath);
    const std::string editOut = options.outEdit.value_or(options.editPath);
    platform::FolderLock lock;
    if (!LockFiles(lock, options, editOut, mlOut, err))
        return kExitFailed;

    CSaveData data;
    if (!LoadLeague(data, options.editPath, options.mlPath, err))
        return kExitFailed;
    const std::string editsName = options.editsPath == "-" ? "standard input" : options.editsPath;
    const ParsedEdits edits = ParseEdits(*text, data);
    if (!edits.error.empty()) {
        err << editsName << ": " << edits.error << "\nNothing was written.\n";
        return kExitFailed;
    }
    for (const auto& warning : edits.warnings)
        err << editsName << ": warning: " << warning << '\n';
    ApplyCommits(edits.commits, data);

    data.SetMLPath(platform::Utf8ToUtf16(mlOut));
    data.SetEditPath(platform::Utf8ToUtf16(editOut));
    if (data.SaveBoth() == 0) {
        err << data.GetSaveMessage() << '\n';
        return kExitFailed;
    }
    if (!data.GetSaveMessage().empty())
        err << "warning: " << data.GetSaveMessage() << '\n';
    out << "applied " << edits.commits.size() << " commit(s); wrote " << mlOut << " and " << editOut
        << '\n';
    return kExitOk;
}

}  // namespace cli
