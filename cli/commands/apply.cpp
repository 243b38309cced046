// gaffer-cli apply: commits from a JSON file, applied as the editor's Done
// applies them, then both files saved as one unit.

#include <optional>
#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/commit_save.h"
#include "cli/edits.h"
#include "cli/edits_help.h"

namespace cli {

// Turns a JSON list of commits into a save of the pair: the options, a reader and the wording of
// the result go to RunWriteCommand, whose exit status is returned. The reader parses the input
// against the league data it is handed and gives back the commits, or nothing when the parse
// reports an error. The setup fills the same options object that the run later reads.
int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err) {
    const auto readCommits = [](std::string_view input, const std::string& inputName,
                                CSaveData& data,
                                std::ostream& errors) -> std::optional<std::vector<Commit>> {
        ParsedEdits edits = ParseEdits(input, data);
        // An error gives up the whole list, so no commit of it is handed on. Warnings are only
        // printed, and the commits still go through.
        if (!edits.error.empty()) {
            errors << inputName << ": " << edits.error << "\nNothing was written.\n";
            return std::nullopt;
        }
        for (const auto& warning : edits.warnings) {
            errors << inputName << ": warning: " << warning << '\n';
        }
        return std::move(edits.commits);
    };
    const auto done = [](std::size_t commits) {
        return "applied " + std::to_string(commits) + " commit(s); ";
    };
    return RunWriteCommand({"apply", options, readCommits, done}, out, err);
}

void SetupApply(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<ApplyOptions>();
    auto* command =
        AddPairCommand(app, "apply", "Apply commits from a JSON file and save both files",
                       options->editPath, options->mlPath);
    AddPathOption(*command, "EDITS", options->editsPath,
                  "JSON list of commits; - reads standard input")
        ->required();
    AddSaveOptions(*command, options->outEdit, options->outML, options->noBackup, options->dryRun);
    command->footer(EditsFormatHelp());
    RunWhenChosen(*command, run, options, RunApply);
}

}  // namespace cli
