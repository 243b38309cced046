// gaffer-cli teams: the groups and their teams, each with the team id and
// name that export's --team takes.

#include <iomanip>
#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/league_files.h"
#include "cli/terminal_text.h"
#include "platform/text.h"

namespace cli {
namespace {

void PrintTeam(const TeamEntry& team, std::uint16_t club, std::ostream& out) {
    // The width set by setw holds for the next item only, so just the id is padded: id 42 gets
    // three spaces before it and the names line up.
    out << "  " << std::setw(5) << team.teamId << "  "
        << (team.Name().empty() ? std::string("(no name in EDIT.bin)")
                                : TerminalText(platform::Utf16ToUtf8(team.Name())))
        << "  (" << team.playerCount << " players" << (team.teamId == club ? ", your club" : "")
        << ")\n";
}

}  // namespace

// Loads the pair read-only and prints group by group, in index order. A failed load returns before
// anything goes to out; what LoadLeague has to say goes to err.
int RunTeams(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
             std::ostream& err) {
    CSaveData data;
    if (!LoadLeague(data, editPath, mlPath, err, Access::kReadOnly)) {
        return kExitFailed;
    }
    const auto club = data.GetMyClubTeamId();
    // k counts from zero for GetGroup, while the heading shows k + 1, so the numbers agree with
    // those the info command prints.
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        out << "Group " << (k + 1) << ": " << group.teamCount << " teams (team id, name)\n";
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            PrintTeam(group.teams[t], club, out);
        }
    }
    return FlushOutput(out, "teams", err) ? kExitOk : kExitFailed;
}

void SetupTeams(CLI::App& app, CommandRun& run) {
    SetupPairCommand(app, run, "teams",
                     "List the groups and their teams with team id and name (for export --team)",
                     RunTeams);
}

}  // namespace cli
