// gaffer-cli apply: commits from a JSON file, applied as the editor's Done
// applies them, then both files written.

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/edits.h"
#include "cli/league_files.h"
#include "platform/text.h"

namespace cli {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err) {
    CSaveData data;
    if (!LoadLeague(data, options.editPath, options.mlPath, err))
        return kExitFailed;
    const auto text = ReadText(options.editsPath);
    if (!text) {
        err << options.editsPath << ": cannot open\n";
        return kExitFailed;
    }
    const ParsedEdits edits = ParseEdits(*text, data);
    if (!edits.error.empty()) {
        err << options.editsPath << ": " << edits.error << "\nNothing was written.\n";
        return kExitFailed;
    }
    ApplyCommits(edits.commits, data);

    const std::string mlOut = options.outML.value_or(options.mlPath);
    const std::string editOut = options.outEdit.value_or(options.editPath);
    data.SetMLPath(platform::Utf8ToUtf16(mlOut));
    data.SetEditPath(platform::Utf8ToUtf16(editOut));
    int status = kExitOk;
    if (data.SaveML() == 0) {
        err << mlOut << ": cannot write the Master League save\n";
        status = kExitFailed;
    }
    if (data.SaveEdit() == 0) {
        err << editOut << ": cannot write EDIT.bin\n";
        status = kExitFailed;
    }
    if (status == kExitOk)
        out << "applied " << edits.commits.size() << " commit(s); wrote " << mlOut << " and "
            << editOut << '\n';
    return status;
}

}  // namespace cli
