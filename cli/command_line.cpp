#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/subcommands.h"
#include "cli/terminal_text.h"

#ifndef GAFFER_VERSION
#define GAFFER_VERSION "unknown"
#endif

namespace cli {
namespace {

using Setup = void (*)(CLI::App&, CommandRun&);
constexpr Setup kSetups[] = {SetupVerify,  SetupDump,   SetupInfo, SetupTeams, SetupApply,
                             SetupExport,  SetupImport, SetupDiff, SetupFind,  SetupBackups,
                             SetupRestore, SetupDemo,   SetupHelp};

// A usage error says what was wrong and how the command at hand is used,
// and where its whole help is; the help itself would bury the error.
int ReportUsageError(const CLI::App& app, const CLI::App& at, const std::string& what,
                     std::ostream& err) {
    const bool top = &at == &app;
    const std::string name = top ? kProgram : kProgram + (" " + at.get_name());
    err << kProgram << ": " << what << '\n'
        << CLI::Formatter().make_usage(&at, name) << "Run '" << kProgram << " help"
        << (top ? "' for the subcommands" : " " + at.get_name() + "' for its arguments and options")
        << ".\n";
    return kExitUsage;
}

int ReportUsageError(const CLI::App& app, const CLI::ParseError& error, int argc,
                     const char* const* argv, std::ostream& err) {
    if (const auto unknown = FindUnknownOption(app, argc, argv)) {
        return ReportUsageError(app, *unknown->command, unknown->message, err);
    }
    const auto chosen = app.get_subcommands();
    // CLI11's words may quote the line's: shown as any echo is.
    return ReportUsageError(app, chosen.empty() ? app : *chosen.front(), TerminalText(error.what()),
                            err);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Gaffer's command-line companion: check, inspect, edit, export, import and compare "
        "PES2011 Master League files."};
    app.name(kProgram);
    app.allow_windows_style_options(false);  // "/x" is a path on every system, never an option
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string(kProgram) + " " GAFFER_VERSION);
    CommandRun run;
    for (const Setup setup : kSetups) {
        setup(app, run);
    }

    if (argc > 1 && argv[1][0] != '-' && ReportUnknownSubcommand(app, argv[1], err)) {
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        return ReportUsageError(app, e, argc, argv, err);
    }
    return run ? run(out, err) : kExitUsage;
}

}  // namespace cli
