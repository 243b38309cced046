#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <ostream>

#include "cli/commands.h"
#include "cli/edits_help.h"
#include "cli/roster_help.h"

#ifndef GAFFER_VERSION
#define GAFFER_VERSION "unknown"
#endif

namespace cli {
namespace {

struct PairArgs {
    std::string edit, ml;
};

CLI::App* AddPairCommand(CLI::App& app, const char* name, const char* what, PairArgs& args) {
    auto* command = app.add_subcommand(name, what);
    command->add_option("EDIT", args.edit, "EDIT.bin")->required();
    command->add_option("ML", args.ml, "Master League save (ML*.bin)")->required();
    return command;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// CLI11 takes an unknown word for a stray argument and asks for a
// subcommand; a user who typed one deserves to hear which ones there are.
bool ReportUnknownSubcommand(const CLI::App& app, const std::string& word, std::ostream& err) {
    std::string names, close;
    for (const auto* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (sub->get_name() == word)
            return false;
        names += (names.empty() ? "" : ", ") + sub->get_name();
        if (Lower(sub->get_name()) == Lower(word))
            close = sub->get_name();
    }
    err << "gaffer-cli: unknown subcommand '" << word << "'";
    if (!close.empty())
        err << " (did you mean '" << close << "'?)";
    err << "\nSubcommands: " << names << ".\nRun 'gaffer-cli --help' for what each does.\n";
    return true;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Gaffer's command-line companion: check, inspect, edit, export, import and compare "
        "PES2011 Master League files."};
    app.name("gaffer-cli");
    app.allow_windows_style_options(false);  // "/x" is a path on every system, never an option
    app.require_subcommand(1);
    app.set_version_flag("--version", "gaffer-cli " GAFFER_VERSION);

    std::vector<std::string> verifyFiles;
    auto* verify = app.add_subcommand("verify", "Check size and checksum of each file");
    verify->add_option("FILE", verifyFiles, "EDIT.bin or Master League save")->required();

    PairArgs dumpArgs, infoArgs;
    auto* dump = AddPairCommand(app, "dump", "Print the loaded league as JSON", dumpArgs);
    auto* info = AddPairCommand(app, "info", "Summarise the loaded league", infoArgs);

    PairArgs applyPair;
    ApplyOptions applyArgs;
    auto* apply = AddPairCommand(app, "apply", "Apply commits from a JSON file and save both files",
                                 applyPair);
    apply->add_option("EDITS", applyArgs.editsPath, "JSON list of commits; - reads standard input")
        ->required();
    apply->add_option("--out-edit", applyArgs.outEdit, "write EDIT.bin here instead of in place");
    apply->add_option("--out-ml", applyArgs.outML, "write the save here instead of in place");
    apply->add_flag("--no-backup", applyArgs.noBackup,
                    "save without backing up the files replaced");
    apply->add_flag("--dry-run", applyArgs.dryRun,
                    "check and list what would be stored, write nothing");
    apply->footer(EditsFormatHelp());

    PairArgs exportPair;
    ExportOptions exportArgs;
    std::uint16_t exportTeam = 0;
    auto* exportCommand = AddPairCommand(
        app, "export", "Write the players as CSV, one row each with every editable value",
        exportPair);
    auto* clubFlag =
        exportCommand->add_flag("--club", exportArgs.selection.clubOnly, "only the user's club");
    exportCommand->add_option("--team", exportTeam, "only the team with this team id")
        ->excludes(clubFlag);
    exportCommand->add_option("-o,--output", exportArgs.output, "write here instead of stdout");
    exportCommand->add_flag("--force", exportArgs.force,
                            "let -o replace a file that is an EDIT.bin or a Master League save");

    PairArgs importPair;
    ImportOptions importArgs;
    auto* importCommand = AddPairCommand(
        app, "import", "Commit the values changed in a CSV roster made by export", importPair);
    importCommand
        ->add_option("CSV", importArgs.csvPath, "the edited roster; - reads standard input")
        ->required();
    importCommand->add_flag("--dry-run", importArgs.dryRun,
                            "check and list what would be stored, write nothing");
    importCommand->add_option("--out-edit", importArgs.outEdit,
                              "write EDIT.bin here instead of in place");
    importCommand->add_option("--out-ml", importArgs.outML,
                              "write the save here instead of in place");
    importCommand->add_flag("--no-backup", importArgs.noBackup,
                            "save without backing up the files replaced");
    importCommand->add_flag("--force", importArgs.force,
                            "import a roster exported from another state of the files, or one "
                            "without a save_checksum column (it may undo later changes)");
    importCommand->footer(RosterFormatHelp());

    DiffOptions diffArgs;
    auto* diff = app.add_subcommand(
        "diff", "List what differs between two leagues, player by player (exit 1 if anything)");
    diff->add_option("EDIT_A", diffArgs.editA, "EDIT.bin of the first league")->required();
    diff->add_option("ML_A", diffArgs.mlA, "Master League save of the first league")->required();
    diff->add_option("EDIT_B", diffArgs.editB, "EDIT.bin of the second league")->required();
    diff->add_option("ML_B", diffArgs.mlB, "Master League save of the second league")->required();
    diff->add_flag("--json", diffArgs.json, "print the differences as JSON");

    std::optional<std::string> backupsName;
    auto* backups = app.add_subcommand(
        "backups", "List the backups saves have made, newest first, with their check");
    backups->add_option("NAME", backupsName, "only the backups of this file name (EDIT.bin)");

    std::string restoreBackup, restoreTarget;
    auto* restore = app.add_subcommand(
        "restore", "Put a backup in place of a file (the file is backed up first)");
    restore->add_option("BACKUP", restoreBackup, "a backup's path, or its name as backups lists it")
        ->required();
    restore->add_option("TARGET", restoreTarget, "the file to replace")->required();

    std::string demoFolder;
    bool demoForce = false;
    auto* demo = app.add_subcommand(
        "demo", "Write a made-up league: DIR/EDIT.bin, DIR/ML_DEMO.bin (DIR is made if missing)");
    demo->add_option("DIR", demoFolder, "folder to write into")->required();
    demo->add_flag("--force", demoForce, "replace EDIT.bin and ML_DEMO.bin when DIR has them");

    std::string helpTopic;
    auto* help = app.add_subcommand("help", "Show the help of gaffer-cli or of one subcommand");
    help->add_option("SUBCOMMAND", helpTopic, "the subcommand to explain");

    if (argc > 1 && argv[1][0] != '-' && ReportUnknownSubcommand(app, argv[1], err))
        return kExitUsage;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        // A usage error shows what was wrong and the usage of the command at hand.
        err << "gaffer-cli: " << e.what() << "\n\n";
        const auto chosen = app.get_subcommands();
        err << (chosen.empty() ? app.help() : chosen.front()->help());
        return kExitUsage;
    }

    if (verify->parsed())
        return RunVerify(verifyFiles, out, err);
    if (dump->parsed())
        return RunDump(dumpArgs.edit, dumpArgs.ml, out, err);
    if (info->parsed())
        return RunInfo(infoArgs.edit, infoArgs.ml, out, err);
    if (apply->parsed()) {
        applyArgs.editPath = applyPair.edit;
        applyArgs.mlPath = applyPair.ml;
        return RunApply(applyArgs, out, err);
    }
    if (exportCommand->parsed()) {
        exportArgs.editPath = exportPair.edit;
        exportArgs.mlPath = exportPair.ml;
        if (exportCommand->count("--team") > 0)
            exportArgs.selection.teamId = exportTeam;
        return RunExport(exportArgs, out, err);
    }
    if (importCommand->parsed()) {
        importArgs.editPath = importPair.edit;
        importArgs.mlPath = importPair.ml;
        return RunImport(importArgs, out, err);
    }
    if (diff->parsed()) {
        // A usage error of diff is 2, as for any command here.
        return RunDiff(diffArgs, out, err);
    }
    if (backups->parsed())
        return RunBackups(backupsName, out, err);
    if (restore->parsed())
        return RunRestore(restoreBackup, restoreTarget, out, err);
    if (demo->parsed())
        return RunDemo(demoFolder, demoForce, out, err);
    if (help->parsed()) {
        // Asked of the app, help() would explain the help subcommand itself.
        const auto formatter = app.get_formatter();
        if (helpTopic.empty()) {
            out << formatter->make_help(&app, "gaffer-cli", CLI::AppFormatMode::Normal);
            return kExitOk;
        }
        if (ReportUnknownSubcommand(app, helpTopic, err))
            return kExitUsage;
        out << formatter->make_help(app.get_subcommand(helpTopic), "gaffer-cli " + helpTopic,
                                    CLI::AppFormatMode::Normal);
        return kExitOk;
    }
    return kExitUsage;
}

}  // namespace cli
