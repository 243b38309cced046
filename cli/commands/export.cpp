// gaffer-cli export: the players of a league as CSV, one row per player
// with every value the editor changes, for a spreadsheet or a script.

#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/file_check.h"
#include "cli/league_files.h"
#include "cli/roster_columns.h"
#include "cli/team_choice.h"
#include "cli/terminal_text.h"
#include "platform/files.h"
#include "platform/native_path.h"

namespace cli {

// Turns a loaded league into CSV text and sends it to standard output or into a file. RunExport
// checks the output path before it loads anything, then picks the players as a list of indices,
// has ExportRoster build the whole text in memory, and writes last, so an earlier failure leaves
// an existing output file as it was. The list of indices decides both which rows appear and their
// order. One table of columns drives the header and the rows, which keeps them in step.
std::string ExportRoster(const CSaveData& data, const std::vector<std::uint16_t>& players) {
    const auto columns = RosterColumns();
    std::string text;
    // About 300 bytes a row; reserved so a full league is built in one block.
    text.reserve((players.size() + 1) * 320);
    std::string cell;
    // The mark must be the very first bytes; spreadsheet programs take it as the sign that the
    // text is UTF-8.
    text.append(kUtf8ByteOrderMark);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            text.push_back(',');
        }
        // Names go in without quoting, so a column name must not hold a comma, a quote or a line
        // break.
        text.append(columns[c].name);
    }
    text.append(kCsvLineEnd);
    for (const auto index : players) {
        const RosterRow row = MakeRosterRow(data, index);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                text.push_back(',');
            }
            // AppendCellText adds to what is there, so without this the previous cell's text would
            // run into the next one.
            cell.clear();
            AppendCellText(cell, columns[c], row);
            // The formula guard comes before the CSV quoting, so that what it changes is quoted as
            // well. Cells of other columns skip the guard and go in as they were made.
            AppendCsvField(text, IsTextColumn(columns[c].kind) ? ProtectFromFormula(cell) : cell);
        }
        text.append(kCsvLineEnd);
    }
    return text;
}

namespace {

// A roster written over a league file would destroy the file with no
// backup: an output of a save's or EDIT.bin's size is taken for one.
std::string LeagueFileRefusal(const std::u16string& output) {
    const auto probe = platform::ProbeFile(output);
    // Something missing, or not a regular file, such as a device, is not taken for a league file.
    // An empty text means no objection.
    if (!probe.exists || !probe.regular) {
        return {};
    }
    const Kind kind = KindBySize(probe.size);
    if (kind == Kind::kUnknown) {
        return {};
    }
    return std::string("-o ") + platform::ShownPathUtf8(output) + " is " +
           (kind == Kind::kEdit ? "an " : "a ") + KindName(kind) + " by its size (" +
           std::to_string(probe.size) +
           " bytes), which writing the roster would destroy; give --force to replace it";
}

}  // namespace

int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
    // "-" is standard output, as it is standard input for apply and import.
    const std::optional<std::u16string> output =
        options.output && IsStandardStream(*options.output) ? std::nullopt : options.output;
    if (output) {
        // This test holds even with --force, which lifts only the test by size below: the roster
        // must not replace the files it is made from.
        for (const auto* input : {&options.editPath, &options.mlPath}) {
            if (platform::SameFile(*output, *input)) {
                err << "gaffer-cli export: -o " << platform::ShownPathUtf8(*output)
                    << " is the same file as " << platform::ShownPathUtf8(*input)
                    << ", which writing the roster would destroy.\nNothing was written.\n";
                return kExitFailed;
            }
        }
    }
    if (output && !options.force) {
        if (const auto refusal = LeagueFileRefusal(*output); !refusal.empty()) {
            err << "gaffer-cli export: " << refusal << ".\nNothing was written.\n";
            return kExitFailed;
        }
    }
    CSaveData data;
    if (!LoadLeague(data, options.editPath, options.mlPath, err, Access::kReadOnly)) {
        return kExitFailed;
    }
    std::string error;
    RosterSelection selection = options.selection;
    // A team can be looked up only once the league is loaded, and options is const, so the id goes
    // into a copy of the selection. If the lookup sets error, RosterOrder is skipped and the test
    // below reports it.
    if (options.team) {
        selection.teamId = ChooseTeam(data, *options.team, error);
    }
    const auto players =
        error.empty() ? RosterOrder(data, selection, error) : std::vector<std::uint16_t>();
    if (!error.empty()) {
        err << "gaffer-cli export: " << error << ".\n";
        return kExitFailed;
    }
    const std::string text = ExportRoster(data, players);
    // Standard output gets the CSV alone, without the count printed for a file, so that it can be
    // piped onwards.
    if (!output) {
        out << text;
        return FlushOutput(out, "export", err) ? kExitOk : kExitFailed;
    }
    // Only a view of the text's bytes, so text must stay alive and unchanged until the file is
    // written.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string message;
    if (!platform::ReplaceFileAtomically(*output, bytes, &message)) {
        err << message << '\n';
        return kExitFailed;
    }
    // The same string serves both ends: after a failure it holds the error, after a success a
    // possible warning, which leaves the exit status at 0.
    if (!message.empty()) {
        err << "warning: " << message << '\n';
    }
    out << "exported " << players.size() << " player(s) to " << platform::ShownPathUtf8(*output)
        << '\n';
    return kExitOk;
}

void SetupExport(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<ExportOptions>();
    auto* command = AddPairCommand(
        app, "export", "Write the players as CSV, one row each with every editable value",
        options->editPath, options->mlPath);
    // Kept so that --team can exclude it: a line that gives both is rejected as it is parsed.
    auto* clubFlag =
        command->add_flag("--club", options->selection.clubOnly, "only the user's club");
    command
        ->add_option("--team", options->team,
                     "only this team: its team id, or its name (any letter case; "
                     "gaffer-cli teams lists them)")
        ->type_name("TEAM")
        ->excludes(clubFlag);
    AddPathOption(*command, "-o,--output", options->output,
                  "write here instead of standard output (- is standard output)");
    command->add_flag("--force", options->force,
                      "let -o replace a file that is an EDIT.bin or a Master League save");
    RunWhenChosen(*command, run, options, RunExport);
}

}  // namespace cli
