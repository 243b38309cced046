// gaffer-cli dump: the loaded model as JSON, for checking it from outside.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/league_files.h"
#include "platform/text.h"

namespace cli {
namespace {

using nlohmann::json;

// With flags set, every nonzero value is written as 1, so the output tells only set from unset.
// Starting from json::array() makes an empty span come out as [] rather than null.
json FlagsOrValues(std::span<const std::uint8_t> values, bool flags) {
    json list = json::array();
    for (const auto v : values)
        list.push_back(flags ? (v != 0 ? 1 : 0) : int{v});
    return list;
}

json TeamJson(const TeamEntry& team) {
    json players = json::array();
    // Only the first playerCount entries of players belong to the team, so the loop stops there
    // instead of running over the whole container.
    for (std::size_t i = 0; i < team.playerCount; ++i)
        players.push_back(team.players[i]);
    // The JSON library makes an object of a braced list when each element is a pair that begins
    // with a string; otherwise it would be an array.
    return {{"teamIndex", team.teamIndex},
            {"teamId", team.teamId},
            {"editTeamId", team.editTeamId},
            {"name", platform::Utf16ToUtf8(team.Name())},
            {"players", players}};
}

json GroupsJson(const CSaveData& data) {
    json groups = json::array();
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        // Dereferenced without a check, relying on k staying below GetGroupCount.
        const TeamGroup& group = *data.GetGroup(k);
        json teams = json::array();
        for (std::size_t t = 0; t < group.teamCount; ++t)
            teams.push_back(TeamJson(group.teams[t]));
        groups.push_back({{"index", k}, {"groupWord", group.groupWord}, {"teams", teams}});
    }
    return groups;
}

json PlayerJson(std::uint16_t index, const CPlayerView& view) {
    const auto& v = view.Values();
    // A player without a training record gets null for training, which keeps him apart from one
    // whose levels are all zero.
    return {
        {"index", index},
        {"playerId", view.GetPlayerId()},
        {"teamId", view.GetTeamId()},
        {"name", platform::Utf16ToUtf8(view.GetName())},
        {"stats", FlagsOrValues(v.stats, false)},
        {"basics", FlagsOrValues(v.basics, false)},
        {"positions", FlagsOrValues(v.positions, true)},
        {"styleCards", FlagsOrValues(v.styleCards, true)},
        {"skillCards", FlagsOrValues(v.skillCards, true)},
        {"training", view.HasTrainingRecord() ? FlagsOrValues(v.training, false) : json(nullptr)}};
}

}  // namespace

int RunDump(const std::string& editPath, const std::string& mlPath, std::ostream& out,
            std::ostream& err) {
    CSaveData data;
    // Read-only access is enough, as nothing is saved. A failed load returns before anything
    // reaches out, so a consumer never sees partial JSON.
    if (!LoadLeague(data, editPath, mlPath, err, Access::kReadOnly))
        return kExitFailed;
    json players = json::array();
    // The view's index is written along with the player, so an entry can be matched to its place
    // in the loaded data.
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i)
        players.push_back(PlayerJson(i, *data.GetPlayerView(i)));
    // A league without a title gives an empty string, so the key is present and holds text either
    // way.
    const json model = {{"title", platform::Utf16ToUtf8(data.GetMLTitle().value_or(u""))},
                        {"clubTeamId", data.GetMyClubTeamId()},
                        {"groups", GroupsJson(data)},
                        {"players", players}};
    // Names from the file may hold malformed UTF-8 turned into U+FFFD; the
    // text is valid UTF-8 by then, so strict dumping cannot throw.
    out << model.dump(2) << '\n';
    return kExitOk;
}

}  // namespace cli
