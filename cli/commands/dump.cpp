// gaffer-cli dump: the loaded model as JSON, for checking it from outside.
// Written as it goes; members stand in alphabetical order, as the dump has
// always written them.

#include <algorithm>
#include <array>
#include <ostream>
#include <span>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/league_files.h"
#include "platform/text.h"

namespace cli {
namespace {

// A flag is written as 0 or 1, whatever other bits its byte holds.
template <std::size_t N>
void Flags(JsonWriter& json, const std::array<std::uint8_t, N>& values) {
    std::array<std::uint8_t, N> flags;
    // The flags go into a copy, as the loaded values are const: bytes 0, 4, 1 are written as 0, 1,
    // 1.
    std::transform(values.begin(), values.end(), flags.begin(),
                   [](std::uint8_t v) { return static_cast<std::uint8_t>(v != 0 ? 1 : 0); });
    json.Numbers(flags);
}

// The keys here, as in the other writers, are in alphabetical order only because the calls are. A
// new key has to be put in its place by hand.
void WriteTeam(JsonWriter& json, const TeamEntry& team) {
    json.BeginObject();
    json.Key("editTeamId");
    json.Number(team.editTeamId);
    json.Key("name");
    json.String(team.Name());
    json.Key("players");
    json.BeginArray();
    // Only the first playerCount entries count as members of the team; what the array holds after
    // them is not written.
    for (std::size_t i = 0; i < team.playerCount; ++i) {
        json.Number(team.players[i]);
    }
    json.EndArray();
    json.Key("teamId");
    json.Number(team.teamId);
    json.Key("teamIndex");
    json.Number(team.teamIndex);
    json.EndObject();
}

void WriteGroups(JsonWriter& json, const CSaveData& data) {
    json.BeginArray();
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        json.BeginObject();
        json.Key("groupWord");
        json.Number(group.groupWord);
        json.Key("index");
        // The index is the group's position in the loaded data, the number GetGroup takes, while
        // groupWord is a value held in the group itself.
        json.Number(k);
        json.Key("teams");
        json.BeginArray();
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            WriteTeam(json, group.teams[t]);
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void WritePlayer(JsonWriter& json, std::uint16_t index, const CPlayerView& view) {
    const auto& v = view.Values();
    json.BeginObject();
    json.Key("basics");
    json.Numbers(v.basics);
    json.Key("index");
    json.Number(index);
    json.Key("name");
    json.String(std::u16string_view(view.GetName()));
    json.Key("playerId");
    json.Number(view.GetPlayerId());
    json.Key("positions");
    // Positions and both kinds of cards are flags and are reduced to 0 or 1; basics, stats and
    // training keep their numbers.
    Flags(json, v.positions);
    json.Key("skillCards");
    Flags(json, v.skillCards);
    json.Key("stats");
    json.Numbers(v.stats);
    json.Key("styleCards");
    Flags(json, v.styleCards);
    json.Key("teamId");
    json.Number(view.GetTeamId());
    json.Key("training");
    // The key is written either way. Null says that there is no record, which a list of zeros
    // could not.
    if (view.HasTrainingRecord()) {
        json.Numbers(v.training);
    } else {
        json.Null();
    }
    json.EndObject();
}

}  // namespace

int RunDump(const std::u16string& editPath, const std::u16string& mlPath, std::ostream& out,
            std::ostream& err) {
    CSaveData data;
    // The load is complete before the first byte is written, so a league that does not load leaves
    // the output empty.
    if (!LoadLeague(data, editPath, mlPath, err, Access::kReadOnly)) {
        return kExitFailed;
    }
    // Names from the file may hold malformed UTF-8 turned into U+FFFD; the
    // text is valid UTF-8 by then.
    JsonWriter json(out);
    json.BeginObject();
    json.Key("clubTeamId");
    json.Number(data.GetMyClubTeamId());
    json.Key("groups");
    WriteGroups(json, data);
    json.Key("players");
    json.BeginArray();
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i) {
        WritePlayer(json, i, *data.GetPlayerView(i));
    }
    json.EndArray();
    json.Key("title");
    // A missing title is written as an empty string, so the value is a string in both cases.
    json.String(platform::Utf16ToUtf8(data.GetMLTitle().value_or(u"")));
    json.EndObject();
    // As the document is written piece by piece, a failure is noticed only after part of it may
    // have gone out. The message and the exit status are then what tells a reader that the JSON is
    // incomplete.
    if (!json.Finish()) {
        err << "gaffer-cli dump: cannot write the output\n";
        return kExitFailed;
    }
    out << '\n';
    return kExitOk;
}

void SetupDump(CLI::App& app, CommandRun& run) {
    // RunDump matches the PairCommand signature, so the shared setup can take the two paths and no
    // options struct is needed.
    SetupPairCommand(app, run, "dump", "Print the loaded league as JSON", RunDump);
}

}  // namespace cli
