#pragma once
// What the commands' setups share: the pair of files most commands take, the
// options of the commands that save, and the hand-over of a parsed command.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"

namespace cli {

// Adds the subcommand with its EDIT and ML arguments.
CLI::App* AddPairCommand(CLI::App& app, const char* name, const char* what, std::string& edit,
                         std::string& ml);

// A command on the pair alone (dump, info, teams): the subcommand, and fn
// run on the two paths.
using PairCommand = int (*)(const std::string& editPath, const std::string& mlPath,
                            std::ostream& out, std::ostream& err);
void SetupPairCommand(CLI::App& app, CommandRun& run, const char* name, const char* what,
                      PairCommand fn);

// --out-edit, --out-ml, --no-backup and --dry-run, alike for every command
// that saves the pair.
void AddSaveOptions(CLI::App& command, std::optional<std::string>& outEdit,
                    std::optional<std::string>& outML, bool& noBackup, bool& dryRun);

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
