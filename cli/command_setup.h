#pragma once
// What the commands' setups share: the paths on the line, the pair of files
// most commands take, the options of the commands that save, and the
// hand-over of a parsed command.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

// A path on the line, taken into the form the platform's calls take as the
// line is parsed: the one conversion of its bytes (platform/native_path.h),
// so whatever bytes name the file reach the call that opens it.
CLI::Option* AddPathOption(CLI::App& command, const std::string& name, std::u16string& path,
                           const std::string& what);
CLI::Option* AddPathOption(CLI::App& command, const std::string& name,
                           std::optional<std::u16string>& path, const std::string& what);
CLI::Option* AddPathOption(CLI::App& command, const std::string& name,
                           std::vector<std::u16string>& paths, const std::string& what);

// Adds the subcommand with its EDIT and ML arguments.
CLI::App* AddPairCommand(CLI::App& app, const char* name, const char* what, std::u16string& edit,
                         std::u16string& ml);

// A command on the pair alone (dump, info, teams): the subcommand, and fn
// run on the two paths.
using PairCommand = int (*)(const std::u16string& editPath, const std::u16string& mlPath,
                            std::ostream& out, std::ostream& err);
void SetupPairCommand(CLI::App& app, CommandRun& run, const char* name, const char* what,
                      PairCommand fn);

// --out-edit, --out-ml, --no-backup and --dry-run, alike for every command
// that saves the pair.
void AddSaveOptions(CLI::App& command, std::optional<std::u16string>& outEdit,
                    std::optional<std::u16string>& outML, bool& noBackup, bool& dryRun);

// When the line names command, run becomes fn on the options parsed. The
// options live as long as the app, so the setup may give them to CLI11.
template <typename Options, typename Fn>
void RunWhenChosen(CLI::App& command, CommandRun& run, std::shared_ptr<Options> options, Fn fn) {
    command.callback([&run, options, fn] {
        run = [options, fn](std::ostream& out, std::ostream& err) {
            return fn(*options, out, err);
        };
    });
}

}  // namespace cli
