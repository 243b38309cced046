// gaffer-cli: the command-line companion of the editor.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/commands.h"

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Gaffer's command-line companion: check, inspect and edit PES2011 Master League "
        "files."};
    app.require_subcommand(1);

    std::vector<std::string> verifyFiles;
    auto* verify = app.add_subcommand("verify", "Check size and checksum of each file");
    verify->add_option("FILE", verifyFiles, "EDIT.bin or Master League save")->required();

    PairArgs dumpArgs, infoArgs;
    auto* dump = AddPairCommand(app, "dump", "Print the loaded league as JSON", dumpArgs);
    auto* info = AddPairCommand(app, "info", "Summarise the loaded league", infoArgs);

    PairArgs applyPair;
    cli::ApplyOptions applyArgs;
    auto* apply = AddPairCommand(app, "apply", "Apply commits from a JSON file and save both files",
                                 applyPair);
    apply->add_option("EDITS", applyArgs.editsPath, "JSON list of commits")->required();
    apply->add_option("--out-edit", applyArgs.outEdit, "write EDIT.bin here instead of in place");
    apply->add_option("--out-ml", applyArgs.outML, "write the save here instead of in place");

    std::string demoFolder;
    auto* demo =
        app.add_subcommand("demo", "Write a made-up league: DIR/EDIT.bin, DIR/ML_DEMO.bin");
    demo->add_option("DIR", demoFolder, "folder to write into")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // A usage error shows what was wrong and the usage of the command at hand.
        std::cerr << "gaffer-cli: " << e.what() << "\n\n";
        const auto chosen = app.get_subcommands();
        std::cerr << (chosen.empty() ? app.help() : chosen.front()->help());
        return cli::kExitUsage;
    }

    if (verify->parsed())
        return cli::RunVerify(verifyFiles, std::cout, std::cerr);
    if (dump->parsed())
        return cli::RunDump(dumpArgs.edit, dumpArgs.ml, std::cout, std::cerr);
    if (info->parsed())
        return cli::RunInfo(infoArgs.edit, infoArgs.ml, std::cout, std::cerr);
    if (apply->parsed()) {
        applyArgs.editPath = applyPair.edit;
        applyArgs.mlPath = applyPair.ml;
        return cli::RunApply(applyArgs, std::cout, std::cerr);
    }
    if (demo->parsed())
        return cli::RunDemo(demoFolder, std::cout, std::cerr);
    return cli::kExitUsage;
}
