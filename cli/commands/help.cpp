// gaffer-cli help: the help of the program or of one subcommand.

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/command_setup.h"
#include "cli/subcommands.h"

namespace cli {
namespace {

int RunHelp(const CLI::App& app, const std::string& topic, std::ostream& out, std::ostream& err) {
    // Asked of the app, help() would explain the help subcommand itself.
    const auto formatter = app.get_formatter();
    if (topic.empty()) {
        out << formatter->make_help(&app, kProgram, CLI::AppFormatMode::Normal);
        return kExitOk;
    }
    if (ReportUnknownSubcommand(app, topic, err)) {
        return kExitUsage;
    }
    out << formatter->make_help(app.get_subcommand(topic), kProgram + (" " + topic),
                                CLI::AppFormatMode::Normal);
    return kExitOk;
}

}  // namespace

void SetupHelp(CLI::App& app, CommandRun& run) {
    auto topic = std::make_shared<std::string>();
    auto* help = app.add_subcommand("help", "Show the help of gaffer-cli or of one subcommand");
    help->add_option("SUBCOMMAND", *topic, "the subcommand to explain");
    const CLI::App* root = &app;
    RunWhenChosen(*help, run, topic,
                  [root](const std::string& topicGiven, std::ostream& out, std::ostream& err) {
                      return RunHelp(*root, topicGiven, out, err);
                  });
}

}  // namespace cli
