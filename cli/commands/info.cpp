// gaffer-cli info: a short human summary of a loaded league.

#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/league_files.h"
#include "cli/terminal_text.h"
#include "platform/text.h"

namespace cli {
namespace {

// A null team is a normal case, not an error: the id is still shown, so the reader can tell which
// club was looked for. groupIndex counts from zero and is printed one higher, so index 0 reads
// "group 1", the same numbering PrintGroups uses.
std::string TeamLabel(const TeamEntry* team, std::uint16_t teamId) {
    std::string label = "team id " + std::to_string(teamId);
    if (team == nullptr) {
        return label + " (in no group)";
    }
    return TerminalText(platform::Utf16ToUtf8(team->Name())) + " (" + label + ", group " +
           std::to_string(team->groupIndex + 1) + ")";
}

void PrintGroups(const CSaveData& data, std::ostream& out) {
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        std::size_t players = 0;
        // Only the first teamCount entries of the teams array are read; the group's player figure
        // is the sum of its teams' own counts.
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            players += group.teams[t].playerCount;
        }
        out << "  Group " << (k + 1) << ": " << group.teamCount << " teams, " << players
            << " players\n";
    }
}

void PrintPlayerList(const char* heading, const std::vector<std::uint16_t>& indexes,
                     const CSaveData& data, std::ostream& out) {
    constexpr std::size_t kShown = 10;
    out << heading << ": " << indexes.size() << '\n';
    for (std::size_t i = 0; i < indexes.size() && i < kShown; ++i) {
        // The view is dereferenced unchecked, so each index must be a view index of this same
        // data; RunInfo collects them from below GetViewCount.
        const auto& view = *data.GetPlayerView(indexes[i]);
        out << "  " << indexes[i] << "  id " << view.GetPlayerId() << "  "
            << TerminalText(platform::Utf16ToUtf8(view.GetName())) << '\n';
    }
    // Twelve indexes give ten lines and "... and 2 more"; exactly ten give no such line.
    if (indexes.size() > kShown) {
        out << "  ... and " << (indexes.size() - kShown) << " more\n";
    }
}

}  // namespace

int RunInfo(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
            std::ostream& err) {
    CSaveData data;
    if (!LoadLeague(data, editPath, mlPath, err, Access::kReadOnly)) {
        return kExitFailed;
    }
    const auto club = data.GetMyClubTeamId();
    out << "Title: " << TerminalText(platform::Utf16ToUtf8(data.GetMLTitle().value_or(u"")))
        << '\n';
    // The id is passed beside the entry because the lookup may find no team, and the label then
    // has nothing else to show.
    out << "Your club: " << TeamLabel(data.FindTeamEntry(club), club) << '\n';
    out << "Groups: " << data.GetGroupCount() << '\n';
    PrintGroups(data, out);
    out << "Players: " << data.GetViewCount() << '\n';

    // One pass fills both lists. The two tests are independent, so a player can be in both, and
    // each list keeps view order.
    std::vector<std::uint16_t> untrained, borrowed;
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i) {
        if (!data.GetPlayerView(i)->HasTrainingRecord()) {
            untrained.push_back(i);
        }
        if (data.GetPlayerView(i)->IsNameBorrowed()) {
            borrowed.push_back(i);
        }
    }
    out << "Players without a training record: " << untrained.size() << '\n';
    PrintPlayerList("Players named through the fallback record", borrowed, data, out);
    // The exit status depends on the flush too, so a summary that could not be written out does
    // not end as a success.
    return FlushOutput(out, "info", err) ? kExitOk : kExitFailed;
}

void SetupInfo(CLI::App& app, CommandRun& run) {
    SetupPairCommand(app, run, "info", "Summarise the loaded league", RunInfo);
}

}  // namespace cli
