// gaffer-cli: the command-line companion of the editor.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Gaffer's command-line companion: check and inspect PES2011 Master League files."};
    app.require_subcommand(1);

    std::vector<std::string> verifyFiles;
    auto* verify = app.add_subcommand("verify", "Check size and checksum of each file");
    verify->add_option("FILE", verifyFiles, "EDIT.bin or Master League save")->required();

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
    return cli::kExitUsage;
}
