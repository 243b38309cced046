#pragma once
// The commands of gaffer-cli. Each writes its result to out, what went wrong
// to err, and returns the process exit status; each file of cli/commands/
// also adds its own subcommand to the command line. Paths are held from
// the line on in the form the platform's calls take (platform/native_path.h)
// and made into text only where a message shows them.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/roster_columns.h"

namespace CLI {
class App;
}

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The command a line names, set by its subcommand when the line is parsed
// and run once the whole line has been understood.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

// Each adds its subcommand, with its options and help, to app, and sets run
// when the line names it.
void SetupVerify(CLI::App& app, CommandRun& run);
void SetupDump(CLI::App& app, CommandRun& run);
void SetupInfo(CLI::App& app, CommandRun& run);
void SetupTeams(CLI::App& app, CommandRun& run);
void SetupApply(CLI::App& app, CommandRun& run);
void SetupExport(CLI::App& app, CommandRun& run);
void SetupImport(CLI::App& app, CommandRun& run);
void SetupDiff(CLI::App& app, CommandRun& run);
void SetupFind(CLI::App& app, CommandRun& run);
void SetupBackups(CLI::App& app, CommandRun& run);
void SetupRestore(CLI::App& app, CommandRun& run);
void SetupDemo(CLI::App& app, CommandRun& run);
void SetupHelp(CLI::App& app, CommandRun& run);

int RunVerify(const std::vector<std::u16string>& files, std::ostream& out, std::ostream& err);
int RunDump(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
            std::ostream& err);
int RunInfo(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
            std::ostream& err);
// The groups and their teams, each with its team id and name.
int RunTeams(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
             std::ostream& err);

struct ApplyOptions {
    std::u16string editPath, mlPath, editsPath;
    std::optional<std::u16string> outEdit, outML;  // in place when not given
    bool noBackup = false;
    bool dryRun = false;  // report what would be stored, write nothing
};
int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err);

struct ExportOptions {
    std::u16string editPath, mlPath;
    RosterSelection selection;
    std::optional<std::u16string> output;  // standard output when not given
    bool force = false;                    // -o may replace a file that is a save or EDIT.bin
    std::optional<std::string> team{};     // a team id or name, chosen in the league loaded
};
int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err);
// The roster of the players given, in that order, as CSV text.
std::string ExportRoster(const CSaveData& data, const std::vector<std::uint16_t>& players);

struct ImportOptions {
    std::u16string editPath, mlPath, csvPath;
    std::optional<std::u16string> outEdit, outML;  // in place when not given
    bool dryRun = false;
    bool noBackup = false;
    bool force = false;  // import a roster made from another state of the files
};
int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);

struct DiffOptions {
    std::u16string editA, mlA, editB, mlB;
    bool json = false;
};
// 0 when the two leagues hold the same players alike, 1 when they differ,
// 2 when a file cannot be loaded.
int RunDiff(const DiffOptions& options, std::ostream& out, std::ostream& err);

struct FindOptions {
    std::u16string editPath, mlPath;
    std::vector<std::string> text;   // words of the name and conditions, joined by spaces
    std::vector<std::string> where;  // conditions only
    std::optional<std::string> team;
    bool json = false;
};
// 0 when a player is found, 1 when none is, 2 for a query that cannot be
// read, a team not found or a file that does not load.
int RunFind(const FindOptions& options, std::ostream& out, std::ostream& err);

// Lists the backups (of one file name when given), newest first.
int RunBackups(const std::optional<std::string>& name, std::ostream& out, std::ostream& err);
// Puts a backup in place of target, backing target up first.
int RunRestore(const std::u16string& backup, const std::u16string& target, std::ostream& out,
               std::ostream& err);

// Writes DIR/EDIT.bin and DIR/ML_DEMO.bin, a made-up league to try the
// editor on; makes DIR when missing, and replaces neither file unless force.
int RunDemo(const std::u16string& folder, bool force, std::ostream& out, std::ostream& err);

}  // namespace cli
