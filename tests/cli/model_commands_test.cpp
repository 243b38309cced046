// gaffer-cli dump, apply, info and demo on builder-made leagues with noise in
// every byte the model does not own.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>

#include "cli/commands.h"
#include "platform/text.h"
#include "savedata/league_builder.h"
#include "savedata/player_record_layout.h"
#include "tests/support/league_files.h"

namespace {

using nlohmann::json;
using savedata::LeagueBuilder;
using testsupport::kEditFileName;
using testsupport::kMLFileName;
using testsupport::Wide;

// Values no normalisation touches, so an encode changes only what is set.
savedata::PlayerValues Plain(std::uint8_t attack) {
    savedata::PlayerValues v;
    v.stats.fill(50);
    // The callers vary only this value, which makes a player recognisable by stat 0.
    v.stats[0] = attack;
    // Stored values, not shown ones: injury 1 is B, 3 and 4 are the weak foot values shown as 4
    // and 5, form 5 is shown as 6, and attack level 1 is Balance. The expected reports below rest
    // on these.
    v.basics = {25, 1, 3, 4, 5, 1, 0};
    v.positions[6] = 1;
    v.styleCards[2] = 1;
    // Set so that an edit can clear it; ApplyRenamesAndSetsEveryGroup turns this card off.
    v.skillCards[5] = 1;
    return v;
}

// Declared ahead because NoisyLeague calls it before its definition.
LeagueBuilder MakeNoisyLeague();

// Built once: filling two images with noise is the slow part of a test.
const LeagueBuilder& NoisyLeague() {
    // Initialised on the first call and shared by the tests after that. It is const because tests
    // must change only the files written from it, never the builder.
    static const LeagueBuilder league = MakeNoisyLeague();
    return league;
}

LeagueBuilder MakeNoisyLeague() {
    LeagueBuilder league(4242u);
    league.SetTitle(u"Test Season").SetClubId(10);
    // The fourth argument on slot 0 is the group word that the dump test expects back as 0x55.
    league.SetGroupSizes({2}).SetGroupOrder({0}).PutSlot(0, 10, 1, 0x55).PutSlot(1, 11, 2);
    league.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "S\xC3\xA3o Velmiro");
    // Record 0 carries id 900, which no player of this league has. It supplies the name of player
    // 3, whose own id has no name record.
    league.PutEditPlayer(0, 900, "Fallback Name");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto id = static_cast<std::uint32_t>(100 + i);
        // Stat 0 is 70, 69 and 68 for players 0, 1 and 2, so a value read from the wrong player
        // shows. Player 1 alone is in team 11.
        league.PutPlayer(i, id, i == 1 ? 11 : 10, Plain(static_cast<std::uint8_t>(70 - i)));
        // Records 1 to 3, since record 0 is taken by the fallback. Players 0 and 1 share a name,
        // and player 2 has one outside ASCII.
        league.PutEditPlayer(i + 1, id, i == 2 ? "\xE7\x8E\x8B\xE4\xBC\x9F" : "Aled Ashdown");
        league.AddTraining(static_cast<std::uint16_t>(i), {1, 2, 3, 4, 5, 6, 0, 0});
    }
    league.PutPlayer(3, 103, 10);  // no training record, named through the fallback
    return league;
}

// Each test gets its own folder with a fresh copy of the shared league, plus the bytes of both
// files as first written. Tests that apply edits compare against those bytes to show what changed
// and what did not.
class ModelCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::WriteLeague(NoisyLeague(), dir);
        edit = dir.File(kEditFileName).string();
        ml = dir.File(kMLFileName).string();
        // Read back from disk before any command runs; a later read would already contain the
        // edits.
        editBefore = testsupport::ReadBytes(edit);
        mlBefore = testsupport::ReadBytes(ml);
    }

    // Applies the edits in place: with no output paths given, the results replace edit and ml.
    // Calls in one test therefore build on each other unless an apply fails, and the streams hold
    // the last call's text only.
    int Apply(const std::string& edits) {
        const auto path = dir.File("edits.json");
        // The temporary stream closes at the end of the statement, so the edits are on disk before
        // RunApply reads them.
        std::ofstream(path) << edits;
        out.str("");
        err.str("");
        return cli::RunApply(
            {Wide(edit), Wide(ml), Wide(path.string()), std::nullopt, std::nullopt}, out, err);
    }

    testsupport::TempDir dir;
    std::string edit, ml;
    std::vector<std::uint8_t> editBefore, mlBefore;
    std::ostringstream out, err;
};

TEST_F(ModelCommands, DumpFollowsTheSchema) {
    ASSERT_EQ(cli::RunDump(Wide(edit), Wide(ml), out, err), cli::kExitOk) << err.str();
    const json model = json::parse(out.str());
    EXPECT_EQ(model["title"], "Test Season");
    EXPECT_EQ(model["clubTeamId"], 10);
    ASSERT_EQ(model["groups"].size(), 1u);
    const json& group = model["groups"][0];
    EXPECT_EQ(group["index"], 0);
    EXPECT_EQ(group["groupWord"], 0x55);
    ASSERT_EQ(group["teams"].size(), 2u);
    // Views 0, 2 and 3 belong to team 10; player 3 is listed although he has neither training nor
    // a name of his own.
    EXPECT_EQ(group["teams"][0], (json{{"teamIndex", 0},
                                       {"teamId", 10},
                                       {"editTeamId", 1},
                                       {"name", "Caskerry Town"},
                                       {"players", {0, 2, 3}}}));
    EXPECT_EQ(group["teams"][1]["name"], "S\xC3\xA3o Velmiro");

    ASSERT_EQ(model["players"].size(), 4u);
    const json& p = model["players"][2];
    EXPECT_EQ(p["index"], 2);
    EXPECT_EQ(p["playerId"], 102);
    EXPECT_EQ(p["teamId"], 10);
    EXPECT_EQ(p["name"], "\xE7\x8E\x8B\xE4\xBC\x9F");
    EXPECT_EQ(p["stats"].size(), 26u);
    // 70 - 2, from the builder's loop.
    EXPECT_EQ(p["stats"][0], 68);
    EXPECT_EQ(p["basics"], (json{25, 1, 3, 4, 5, 1, 0}));
    EXPECT_EQ(p["positions"][6], 1);
    EXPECT_EQ(p["styleCards"].size(), 19u);
    EXPECT_EQ(p["skillCards"].size(), 23u);
    EXPECT_EQ(p["training"], (json{1, 2, 3, 4, 5, 6, 0, 0}));
    // A missing training record is null in the document, which differs from a record of eight
    // zeros.
    EXPECT_TRUE(model["players"][3]["training"].is_null());
    EXPECT_EQ(model["players"][3]["name"], "Fallback Name");
}

// The dump as a document, the way it was built before it was streamed: the
// streamed text must be nlohmann's dump(2) of it, byte for byte.
json Document(const CSaveData& data) {
    // With flags set, any nonzero byte becomes 1, so a stored 4 would print as 1; otherwise the
    // number is kept as it is.
    const auto list = [](std::span<const std::uint8_t> values, bool flags) {
        // Starts as an array on purpose: a default json is null, and an empty list would then
        // print as null instead of []. The same holds for the other lists below.
        json l = json::array();
        for (const auto v : values) {
            l.push_back(flags ? (v != 0 ? 1 : 0) : int{v});
        }
        return l;
    };
    json groups = json::array();
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        json teams = json::array();
        // teamCount and playerCount bound the loops, so entries past them never reach the
        // document.
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            const TeamEntry& team = group.teams[t];
            json players = json::array();
            for (std::size_t i = 0; i < team.playerCount; ++i) {
                players.push_back(team.players[i]);
            }
            // Every element is a pair that begins with a string, which makes nlohmann build an
            // object here and not an array.
            teams.push_back({{"teamIndex", team.teamIndex},
                             {"teamId", team.teamId},
                             {"editTeamId", team.editTeamId},
                             {"name", platform::Utf16ToUtf8(team.Name())},
                             {"players", players}});
        }
        groups.push_back({{"index", k}, {"groupWord", group.groupWord}, {"teams", teams}});
    }
    // Players go in view order, so the position in this list equals the index field and the
    // numbers in a team's players list.
    json players = json::array();
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i) {
        const CPlayerView& view = *data.GetPlayerView(i);
        const auto& v = view.Values();
        players.push_back(
            {{"index", i},
             {"playerId", view.GetPlayerId()},
             {"teamId", view.GetTeamId()},
             {"name", platform::Utf16ToUtf8(view.GetName())},
             {"stats", list(v.stats, false)},
             {"basics", list(v.basics, false)},
             {"positions", list(v.positions, true)},
             {"styleCards", list(v.styleCards, true)},
             {"skillCards", list(v.skillCards, true)},
             {"training", view.HasTrainingRecord() ? list(v.training, false) : json(nullptr)}});
    }
    // This json type keeps its keys sorted, so the text runs clubTeamId, groups, players, title
    // whatever the order written here. The streamed dump has to write its keys in that same order.
    // A title that cannot be read counts as empty.
    return {{"title", platform::Utf16ToUtf8(data.GetMLTitle().value_or(u""))},
            {"clubTeamId", data.GetMyClubTeamId()},
            {"groups", groups},
            {"players", players}};
}

// Names with every character JSON escapes (quote, backslash, the control
// characters with and without a short form), DEL, malformed UTF-8 and text
// outside ASCII; a team without players and a group without teams.
TEST_F(ModelCommands, DumpIsTheDocumentsTextByteForByte) {
    LeagueBuilder league(99u);
    league.SetTitle(u"Tab\t \"quoted\" \u00e9t\u00e9").SetClubId(10);
    // The sizes give three teams over three groups, the last group with none. Team 12 in slot 2
    // gets no players, so both kinds of empty list occur.
    league.SetGroupSizes({2, 1, 0}).SetGroupOrder({0, 2, 1}).PutSlot(0, 10, 1).PutSlot(1, 11, 2);
    league.PutSlot(2, 12, 3);
    // The second name consists of DEL and two control characters without a short escape.
    league.PutTeamRecord(0, 1, "Back\\slash \"United\"").PutTeamRecord(1, 2, "\x7F\x01\x1F");
    // These names reach the document by way of UTF-16. nlohmann's dump throws on invalid UTF-8 by
    // default, so the expected text exists only if the malformed bytes were replaced by something
    // valid on the way.
    const std::string names[] = {"Line\nFeed\rReturn\tTab", "\b\f\x02\x10\x1E",
                                 "Bad \xC3 UTF-8 \xFF", "\xE7\x8E\x8B \xF0\x9F\x98\x80"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const auto id = static_cast<std::uint32_t>(200 + i);
        league.PutPlayer(i, id, 10, Plain(60));
        league.PutEditPlayer(i, id, names[i]);
    }
    // Player 1 alone has training, so the text holds both a list and null for that key.
    league.AddTraining(1, {7, 6, 5, 4, 3, 2, 1, 0});
    testsupport::TempDir other;
    testsupport::WriteLeague(league, other);
    // The expected document is built from a separate load of the same files, while RunDump does
    // its own.
    const auto data = testsupport::LoadWrittenLeague(other);
    ASSERT_TRUE(data);
    ASSERT_EQ(cli::RunDump(other.Wide(kEditFileName), other.Wide(kMLFileName), out, err),
              cli::kExitOk)
        << err.str();
    // The command ends its text with a newline, which dump(2) does not add.
    EXPECT_EQ(out.str(), Document(*data).dump(2) + "\n");
}

// A full-size league (7,500 players): the text runs through many spills of
// the writer's buffer, so every kind of name and value meets a boundary.
// Names cycle through every escape, malformed UTF-8, text outside ASCII and
// 46 bytes of control characters (the longest escaped name); values span
// one to three digits.
TEST_F(ModelCommands, DumpOfAFullSizeLeagueIsTheDocumentsText) {
    constexpr std::size_t kPlayers = 7'500;
    constexpr std::size_t kTeams = 40;
    // Eight names against 40 teams and 7,500 players, so each is used for both. Teams take the
    // name bare, which includes the empty one; players get i % 1000 appended, so theirs is never
    // empty. The longest case first comes at player 102: 102 % 8 is 6, and 43 bytes plus "102"
    // make 46.
    const std::string names[] = {
        "Plain Name",
        "Quote \" and \\ back",
        "Line\nFeed\rReturn\tTab\b\f",
        "\x01\x02\x1E\x1F\x7F",
        "Bad \xC3 UTF-8 \xFF\xE7\x8E",
        "\xE7\x8E\x8B\xE4\xBC\x9F \xF0\x9F\x98\x80 \xC3\x91\xC3\xBA",
        std::string(43, '\x01'),  // 46 bytes with the number after it
        "",
    };
    LeagueBuilder league(7u);
    league.SetTitle(u"Full \"size\"").SetClubId(10);
    league.SetGroupSizes({kTeams / 2, kTeams / 2});
    for (std::size_t t = 0; t < kTeams; ++t) {
        const auto id = static_cast<std::uint16_t>(10 + t);
        league.PutSlot(t, id, static_cast<std::uint16_t>(1 + t));
        league.PutTeamRecord(t, static_cast<std::uint16_t>(1 + t), names[t % std::size(names)]);
    }
    // One object is reused for all players, so whatever the loop does not set again carries over
    // from the player before.
    savedata::PlayerValues values;
    for (std::size_t i = 0; i < kPlayers; ++i) {
        const auto id = static_cast<std::uint32_t>(1'000 + i);
        for (std::size_t s = 0; s < values.stats.size(); ++s) {
            // Runs over 0 to 99 and wraps: player 14 has 98 in stat 0, 99 in stat 1 and 0 in stat
            // 2.
            values.stats[s] = static_cast<std::uint8_t>((i * 7 + s) % 100);
        }
        // Age runs from 15 to 46. The sixth value is 255 for every fourth player (3, 7, 11) and 0
        // to 2 for the others, so the three-digit case appears throughout.
        values.basics = {static_cast<std::uint8_t>(15 + i % 32),
                         1,
                         3,
                         4,
                         5,
                         static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i % 3),
                         0};
        // Clears the position of the previous player; without this the flags would pile up until
        // all were set.
        values.positions.fill(0);
        values.positions[i % values.positions.size()] = 1;
        // 7,500 over 40 teams gives 188 players to each of the first 20 and 187 to the rest.
        league.PutPlayer(i, id, static_cast<std::uint16_t>(10 + i % kTeams), values);
        league.PutEditPlayer(i, id, names[i % std::size(names)] + std::to_string(i % 1'000));
        // Every fifth player goes without, which leaves 1,500 nulls spread among 6,000 lists.
        if (i % 5 != 0) {
            league.AddTraining(static_cast<std::uint16_t>(i),
                               {static_cast<std::uint8_t>(i % 8), 1, 2, 3, 4, 5, 6, 7});
        }
    }
    testsupport::TempDir full;
    testsupport::WriteLeague(league, full);
    const auto data = testsupport::LoadWrittenLeague(full);
    ASSERT_TRUE(data);
    // Checked first, because both texts come from the same files and would still agree if the
    // league loaded with fewer players.
    ASSERT_EQ(data->GetViewCount(), kPlayers);
    ASSERT_EQ(cli::RunDump(full.Wide(kEditFileName), full.Wide(kMLFileName), out, err),
              cli::kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), Document(*data).dump(2) + "\n");
}

// Offsets of the bytes an edit of stat 0 may touch: the stat's byte and the
// checksum field of the file.
std::vector<std::size_t> Differences(const std::vector<std::uint8_t>& a,
                                     const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> at;
    // b must be at least as long as a, since only the length of a bounds the loop. Offsets come
    // out in rising order, which the caller's expected list relies on.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (i < 392 || i >= 396)) {
            at.push_back(i);
        }
    }
    return at;
}

TEST_F(ModelCommands, ApplyChangesOnlyTheBitsOfWhatWasSet) {
    // Player 1 is left out between the two listed ones, so a write that ran over a whole range
    // would show.
    ASSERT_EQ(Apply(R"([{"players": [0, 2], "set": {"stats": {"0": 80}}}])"), cli::kExitOk)
        << err.str();
    const auto mlAfter = testsupport::ReadBytes(ml);
    // The byte offset of stat 0 in the save, from the start of the player's record.
    const auto stat0 = [](std::size_t player) {
        return LeagueBuilder::PlayerRecordOffset(player) + savedata::player::kStatsOffset;
    };
    // The values go from 70 and 68 to 80, so both bytes must differ. A change anywhere else
    // outside the checksum adds an offset and fails the comparison.
    EXPECT_EQ(Differences(mlBefore, mlAfter), (std::vector<std::size_t>{stat0(0), stat0(2)}));
    EXPECT_EQ(mlAfter[stat0(0)] & 0x7F, 80);
    // Stat 0 fills the low seven bits of its byte, so 80 leaves the top bit to another value.
    // Writing the whole byte would clear that bit wherever it was set.
    EXPECT_EQ(mlAfter[stat0(0)] & 0x80, mlBefore[stat0(0)] & 0x80) << "the GK flag bit is kept";
    EXPECT_EQ(testsupport::ReadBytes(edit), editBefore) << "unchanged names rewrite nothing";

    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data) << "both written files load: their checksums are right";
    EXPECT_EQ(data->GetPlayerView(1)->GetStat(0), 69) << "a player not listed keeps his value";
}

TEST_F(ModelCommands, ApplyRenamesAndSetsEveryGroup) {
    // Player 1 appears in two commits and must end with the values of both. Player 0 is in the
    // second only, so his name has to stay. Player 3 gets stats and basics, which need no training
    // or name record.
    const char* edits = R"([
        {"players": [1], "set": {"name": "Zo\u00eb \u00c6rdal", "basics": {"0": 31, "5": 255},
                                "positions": {"0": 1}, "styleCards": {"18": 1},
                                "skillCards": {"5": 0}, "training": {"7": 5}}},
        {"players": [0, 1], "set": {"stats": {"25": 99}}},
        {"players": [3], "set": {"stats": {"3": 88}, "basics": {"6": 1}}}])";
    ASSERT_EQ(Apply(edits), cli::kExitOk) << err.str();
    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data);
    const CPlayerView& view = *data->GetPlayerView(1);
    EXPECT_EQ(view.GetName(), u"Zo\u00EB \u00C6rdal");
    EXPECT_EQ(view.GetBasic(0), 31);
    EXPECT_EQ(view.GetBasic(5), 255);
    EXPECT_NE(view.GetPosition(0), 0);
    EXPECT_NE(view.GetStyleCard(18), 0);
    // Plain set this card, so the test sees a flag go from 1 to 0 and not just stay at 0.
    EXPECT_EQ(view.GetSkillCard(5), 0);
    EXPECT_EQ(view.GetTraining(7), 5);
    EXPECT_EQ(view.GetStat(25), 99);
    EXPECT_EQ(data->GetPlayerView(0)->GetStat(25), 99);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"Aled Ashdown");
    EXPECT_EQ(data->GetPlayerView(3)->GetStat(3), 88) << "a player of no training is written too";
    EXPECT_EQ(data->GetPlayerView(3)->GetBasic(6), 1);
}

TEST_F(ModelCommands, BadEditsNameTheCommitAndFieldAndWriteNothing) {
    const struct {
        const char* edits;
        // A piece of the expected message, not all of it. Some cases give only the start of the
        // range text.
        const char* message;
    } cases[] = {
        {R"([{"players": [0], "set": {"speed": {"0": 1}}}])", "set.speed: unknown key"},
        {R"([{"players": [0], "set": {"stats": {"26": 1}}}])", "set.stats.26: index out of range"},
        {R"([{"players": [0], "set": {"stats": {"x": 1}}}])", "set.stats.x: index out of range"},
        {R"([{"players": [0], "set": {"stats": {"0": 100}}}])", "set.stats.0: 100 is out of range"},
        {R"([{"players": [0], "set": {"basics": {"0": 14}}}])", "set.basics.0: 14 is out of range"},
        {R"([{"players": [0], "set": {"basics": {"5": 3}}}])", "set.basics.5: 3 is out of range"},
        {R"([{"players": [0], "set": {"positions": {"0": 2}}}])", "set.positions.0: 2 is out"},
        {R"([{"players": [0], "set": {"training": {"0": 8}}}])", "set.training.0: 8 is out"},
        {R"([{"players": [0]}, {"players": [4], "set": {}}])", "commit 2 of 2: players: 4 is not"},
        {R"([{"players": [0, 1], "set": {"name": "Two"}}])", "set.name: a name can be given"},
        {R"([{"players": [0, 3], "set": {"training": {"0": 1}}}])",
         "set.training: player 3 has no training record"},
        {R"([{"players": [3], "set": {"name": "New"}}])", "player 3 has no name record"},
        {R"([{"players": [], "set": {}}])", "players: a non-empty list"},
        {R"([{"players": [0], "sett": {}}])", "sett: unknown key"},
        {R"({"players": [0]})", "expected a list of commits"},
        {R"([{"players": [0], )", "not valid JSON"},
        {"[{\"players\": [0],\n  \"set\": }]", "not valid JSON at line 2, column 10: syntax error"},
        {R"([{"players": [0], "set": {"stats": {"0": "80"}}}])",
         R"(set.stats.0: "80" is a string, not a number (0 to 99))"},
        {R"([{"players": [0], "set": {"basics": {"5": 1.5}}}])",
         "set.basics.5: 1.5 is not a whole number (0 to 2, or 255; the raw form takes stored "
         "values: \"attack_level\" takes Attack, Balance, Defence or none)"},
        {R"([{"players": [0], "set": {"positions": {"0": true}}}])",
         "set.positions.0: true is a boolean, not a number (0 to 1)"},
        {R"([{"players": ["0"], "set": {}}])", R"(players: "0" is a string, not a view index)"},
        // Values by name take what the window shows.
        {R"([{"players": [0], "set": {"form": 9}}])", "set.form: 9 is out of range (1 to 8)"},
        {R"([{"players": [0], "set": {"weak_foot_accuracy": 0}}])",
         "set.weak_foot_accuracy: 0 is out of range (1 to 8)"},
        {R"([{"players": [0], "set": {"injury": 2}}])",
         "set.injury: 2 is a number, not one of C, B or A"},
        {R"([{"players": [0], "set": {"injury": "D"}}])",
         R"(set.injury: "D" is not one of C, B or A)"},
        {R"([{"players": [0], "set": {"attack_level": "Forward"}}])",
         R"(set.attack_level: "Forward" is not one of Attack, Balance, Defence or none)"},
        {R"([{"players": [0], "set": {"attack": "80"}}])",
         R"(set.attack: "80" is a string, not a number (0 to 99))"},
        {R"([{"players": [0], "set": {"position_gk": true}}])",
         "set.position_gk: true is a boolean, not a number (0 or 1)"},
        {R"([{"players": [0], "set": {"attack": 18446744073709551615}}])",
         "set.attack: 18446744073709551615 is out of range (0 to 99)"},
        {R"([{"players": [0], "set": {"attack": 80, "stats": {"0": 81}}}])",
         "set.stats.0: is the same value as set.attack; give it once"},
        {R"([{"players": [3], "set": {"training_pass": 3}}])",
         "set.training: player 3 has no training record"},
        {R"([{"players": [0], "set": {"stats": {"attack": 80}}}])",
         R"(set.stats.attack: a value's name, not an index: give it in "set" itself, as the )"
         "window shows it, or here as index 0 with the stored value"},
        {R"([{"players": [0], "set": {"basics": {"4": 8}}}])",
         R"(set.basics.4: 8 is out of range (0 to 7; the raw form takes stored values: "form" )"
         "takes 1 to 8)"},
        // Past a limit of the reader, with where.
        {R"([{"players": [0], "set": {"stats": [[[[[[0]]]]]]}}])",
         "commit 1: set.stats: lists and objects nested more than 8 deep"},
        // Found by fuzzing: the parser threw past the caller.
        {R"([{"players": [0], "set": {"stats": {"0": 1e400}}}])",
         "not valid JSON: number overflow parsing '1e400'"},
    };
    // The cases share one pair of files. That works only because a refused list writes nothing, so
    // every case starts from the same league.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edits);
        // Covers lists whose first commit is valid too, such as the one where commit 2 names
        // player 4: the views end at 3, and the good commit must not be written alone.
        EXPECT_EQ(Apply(c.edits), cli::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Nothing was written"), std::string::npos);
    }
    // One comparison after the loop is enough, as a write by any case would have stayed in the
    // files.
    EXPECT_EQ(testsupport::ReadBytes(ml), mlBefore);
    EXPECT_EQ(testsupport::ReadBytes(edit), editBefore);
}

TEST_F(ModelCommands, ValuesByNameInTheShownFormWriteWhatTheRawFormWrites) {
    // Stored before: age 25, injury 1 (B), weak foot 3 and 4, form 5,
    // attack level 1 (Balance); shown form 8 is stored 7, and so on.
    const char* named = R"([
        {"players": [0, 2], "set": {"attack": 80, "form": 8, "injury": "A", "age": 31,
                                    "attack_level": "none", "weak_foot_frequency": 1,
                                    "will_retire": 1, "position_gk": 1, "s05_1_touch_play": 0,
                                    "training_goalkeeper": 5}},
        {"players": [1], "set": {"name": "Zo\u00eb", "p19_fox_in_the_box": 1,
                                 "attack_level": "defence", "stats": {"1": 66}}}])";
    // The same edits by index with stored values: form 8 becomes 7, weak_foot_frequency 1 becomes
    // 0, injury A becomes 2, none becomes 255 and defence becomes 2. Names numbered from 1 drop by
    // one, so s05 is skill card 4 and p19 is style card 18.
    const char* raw = R"([
        {"players": [0, 2], "set": {"stats": {"0": 80},
                                    "basics": {"4": 7, "1": 2, "0": 31, "5": 255, "3": 0, "6": 1},
                                    "positions": {"0": 1}, "skillCards": {"4": 0},
                                    "training": {"7": 5}}},
        {"players": [1], "set": {"name": "Zo\u00eb", "styleCards": {"18": 1},
                                 "basics": {"5": 2}, "stats": {"1": 66}}}])";
    // Filled with the save and then EDIT.bin on each pass: 0 and 1 come from the named form, 2 and
    // 3 from the raw form.
    std::vector<std::vector<std::uint8_t>> written;
    std::vector<std::string> reports;
    for (const char* edits : {named, raw}) {
        const auto path = dir.File("edits.json");
        std::ofstream(path) << edits;
        const auto outEdit = dir.File("out-EDIT.bin").string();
        const auto outML = dir.File("out-ML.bin").string();
        out.str("");
        err.str("");
        // Both passes read the untouched inputs and write to the same output paths, so each result
        // has to be read before the next pass replaces it.
        ASSERT_EQ(
            cli::RunApply({Wide(edit), Wide(ml), Wide(path.string()), Wide(outEdit), Wide(outML)},
                          out, err),
            cli::kExitOk)
            << err.str();
        written.push_back(testsupport::ReadBytes(outML));
        written.push_back(testsupport::ReadBytes(outEdit));
        reports.push_back(out.str());
    }
    // Guards the comparison below, which would also hold if neither form had changed anything.
    EXPECT_NE(written[0], mlBefore);
    EXPECT_NE(written[1], editBefore) << "the name";
    EXPECT_TRUE(written[0] == written[2]) << "the saves differ";
    EXPECT_TRUE(written[1] == written[3]) << "the EDIT.bin files differ";
    EXPECT_EQ(reports[0], reports[1]);
    // The report reads as the window shows the values, whichever form asked.
    for (const char* line : {"0 (Aled Ashdown): injury B -> A\n", "0 (Aled Ashdown): form 6 -> 8\n",
                             "0 (Aled Ashdown): weak_foot_frequency 5 -> 1\n",
                             "0 (Aled Ashdown): attack_level Balance -> none\n",
                             "1 (Aled Ashdown): attack_level Balance -> Defence\n"}) {
        // The old values are the shown form of Plain's basics: 5 reads as form 6, and 4 as
        // weak_foot_frequency 5. Attack levels print with a capital even when the edit gave
        // "defence".
        EXPECT_NE(reports[0].find(line), std::string::npos) << line << reports[0];
    }
}

TEST_F(ModelCommands, ApplyWritesToTheOutPathsAndLeavesTheInputs) {
    const auto path = dir.File("edits.json");
    std::ofstream(path) << R"([{"players": [0], "set": {"stats": {"1": 77}}}])";
    const auto outEdit = dir.File("out-EDIT.bin").string();
    const auto outML = dir.File("out-ML.bin").string();
    ASSERT_EQ(cli::RunApply({Wide(edit), Wide(ml), Wide(path.string()), Wide(outEdit), Wide(outML)},
                            out, err),
              cli::kExitOk)
        << err.str();
    EXPECT_EQ(testsupport::ReadBytes(ml), mlBefore);
    // EDIT.bin is written to its output path even though no name changed, and then equals the
    // input byte for byte.
    EXPECT_EQ(testsupport::ReadBytes(outEdit), editBefore);
    EXPECT_NE(testsupport::ReadBytes(outML), mlBefore);
}

TEST_F(ModelCommands, AnUnusableFileGetsVerifysLine) {
    // Both files are checked before the command gives up, so the report has a line for each, in
    // the order they were passed.
    EXPECT_EQ(cli::RunDump(Wide(ml), Wide(edit), out, err), cli::kExitFailed)
        << "the files swapped";
    EXPECT_EQ(err.str(), ml + ": is a Master League save, not EDIT.bin\n" + edit +
                             ": is EDIT.bin, not a Master League save\n");
    // The next check compares the whole text, so the two lines from the swap must go first.
    err.str("");
    auto shorter = mlBefore;
    // One byte short is enough to be refused: 7415072 - 1 = 7415071.
    shorter.pop_back();
    testsupport::WriteBytes(dir.File(kMLFileName), shorter);
    EXPECT_EQ(cli::RunInfo(Wide(edit), Wide(ml), out, err), cli::kExitFailed);
    EXPECT_EQ(err.str(), ml + ": wrong size, 7415071 bytes (EDIT.bin has 6902664, a Master "
                              "League save 7415072)\n");
}

TEST_F(ModelCommands, InfoSummarisesTheLeague) {
    ASSERT_EQ(cli::RunInfo(Wide(edit), Wide(ml), out, err), cli::kExitOk) << err.str();
    const auto text = out.str();
    // Groups count from 1 in this text, while the dump numbers the same group 0. The four players
    // are the three made in the loop plus player 3, who is also the one without training and the
    // one under the fallback name.
    for (const char* line :
         {"Title: Test Season\n", "Your club: Caskerry Town (team id 10, group 1)\n",
          "  Group 1: 2 teams, 4 players\n", "Players without a training record: 1\n",
          "Players named through the fallback record: 1\n  3  id 103  Fallback Name\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
}

TEST(DemoCommand, WritesTheSameLoadableLeagueEveryTime) {
    // Two separate folders, so the second run cannot pick up or overwrite anything from the first.
    testsupport::TempDir first, second;
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunDemo(Wide(first.Path().string()), false, out, err), cli::kExitOk)
        << err.str();
    ASSERT_EQ(cli::RunDemo(Wide(second.Path().string()), false, out, err), cli::kExitOk)
        << err.str();
    EXPECT_EQ(testsupport::ReadBytes(first.File("ML_DEMO.bin")),
              testsupport::ReadBytes(second.File("ML_DEMO.bin")));

    CSaveData data;
    // The loading steps go in this order: Init, the two paths, EDIT.bin, the save, then
    // RebuildIndex. They are asserts because the checks after them mean nothing on data that did
    // not load.
    ASSERT_EQ(data.Init(), 1);
    data.SetEditPath(first.Wide("EDIT.bin"));
    data.SetMLPath(first.Wide("ML_DEMO.bin"));
    ASSERT_EQ(data.LoadEdit(), 1);
    ASSERT_EQ(data.LoadML(), 1);
    // Groups, teams and players are looked up only after this call.
    data.RebuildIndex();
    ASSERT_GE(data.GetGroupCount(), 2);
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const auto& group = *data.GetGroup(k);
        EXPECT_GE(group.teamCount, 18);
        EXPECT_LE(group.teamCount, 20);
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            EXPECT_GE(group.teams[t].playerCount, 22);
            EXPECT_LE(group.teams[t].playerCount, 30);
            EXPECT_FALSE(group.teams[t].Name().empty());
        }
    }
    const auto* club = data.FindTeamEntry(data.GetMyClubTeamId());
    // An assert, since the loop below dereferences the pointer.
    ASSERT_NE(club, nullptr);
    for (std::size_t i = 0; i < club->playerCount; ++i) {
        // Training is required of the user's own club only; the other teams are not checked for
        // it.
        EXPECT_TRUE(data.GetPlayerView(club->players[i])->HasTrainingRecord());
    }
    // A regular file cannot have a folder below it, so creating plain-file/demo has to fail and
    // the command must report that in its status.
    testsupport::WriteBytes(first.File("plain-file"), {1});
    EXPECT_EQ(cli::RunDemo(first.Wide("plain-file/demo"), false, out, err), cli::kExitFailed)
        << "a file stands where the folder would be made";
}

}  // namespace
