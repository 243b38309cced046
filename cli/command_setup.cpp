/*
 * Builds the parts of a CLI11 subcommand that several commands share. The options are bound to
 * variables the caller owns, which CLI11 fills during parsing, and the command's function runs
 * only later, through the CommandRun that RunWhenChosen sets.
 */
#include "cli/command_setup.h"

namespace cli {

// CLI11 keeps references to edit and ml, so both must outlive the parse, not just this call.
CLI::App* AddPairCommand(CLI::App& app, const char* name, const char* what, std::string& edit,
                         std::string& ml) {
    auto* command = app.add_subcommand(name, what);
    command->add_option("EDIT", edit, "EDIT.bin")->required();
    command->add_option("ML", ml, "Master League save (ML*.bin)")->required();
    return command;
}

void SetupPairCommand(CLI::App& app, CommandRun& run, const char* name, const char* what,
                      PairCommand fn) {
    struct Pair {
        std::string edit, ml;
    };
    // Shared with the callback, which keeps the two strings alive after this setup returns.
    auto pair = std::make_shared<Pair>();
    auto* command = AddPairCommand(app, name, what, pair->edit, pair->ml);
    RunWhenChosen(*command, run, pair,
                  [fn](const Pair& files, std::ostream& out, std::ostream& err) {
                      return fn(files.edit, files.ml, out, err);
                  });
}

void AddSaveOptions(CLI::App& command, std::optional<std::string>& outEdit,
                    std::optional<std::string>& outML, bool& noBackup, bool& dryRun) {
    command.add_option("--out-edit", outEdit, "write EDIT.bin here instead of in place");
    command.add_option("--out-ml", outML, "write the save here instead of in place");
    command.add_flag("--no-backup", noBackup, "save without backing up the files replaced");
    command.add_flag("--dry-run", dryRun, "check and list what would be stored, write nothing");
}

}  // namespace cli
