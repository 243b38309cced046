// gaffer-cli find from the command line: the lines and the JSON it prints,
// --where and --team, and its exit status (0 found, 1 none, 2 trouble).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "savedata/league_builder.h"
#include "tests/support/league_files.h"

namespace {

using nlohmann::json;

// The tests run the whole command line against a small league on disk and compare status, output
// and errors. Find puts the program name, the command and the two paths before a test's own
// arguments, so a case lists only what follows them. The three players differ in attack, injury,
// team and training, which lets each condition pick out a known subset. Stored injury 0 shows as C
// and 2 as A. Expected text depends on those values and on the order of the team slots, so change
// them together.
savedata::PlayerValues Values(std::uint8_t attack, std::uint8_t injury) {
    savedata::PlayerValues v;
    v.stats.fill(50);
    v.stats[0] = attack;
    v.basics = {25, injury, 3, 4, 5, 1, 0};
    return v;
}

// Team 10 "Caskerry Town" (views 1 and 2), team 11 "São Velmiro" (view 0).
savedata::LeagueBuilder MakeLeague() {
    savedata::LeagueBuilder league;
    league.SetClubId(10).SetGroupSizes({2}).SetGroupOrder({0}).PutSlot(0, 10, 1).PutSlot(1, 11, 2);
    league.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "São Velmiro");
    const struct {
        std::uint16_t team;
        const char* name;
        savedata::PlayerValues values;
    } players[] = {
        {11, "Diego Nuñez", Values(91, 2)},
        {10, "Luis Nunez", Values(70, 2)},
        {10, "Aled Ashdown", Values(93, 0)},
    };
    // View i uses name record i, starting at 0, and gets id 100 + i.
    for (std::size_t i = 0; i < std::size(players); ++i) {
        const auto id = static_cast<std::uint32_t>(100 + i);
        league.PutPlayer(i, id, players[i].team, players[i].values);
        league.PutEditPlayer(i, id, players[i].name);
    }
    // Only view 2 has training, with 4 in its first entry. A condition on training_shoot therefore
    // matches nobody else, even when it is as wide as >=0.
    league.AddTraining(2, {4, 0, 0, 0, 0, 0, 0, 0});
    return league;
}

struct Outcome {
    int status;
    std::string out, err;
};

class FindCommand : public ::testing::Test {
  protected:
    void SetUp() override { files.Write(MakeLeague()); }

    Outcome Find(std::vector<std::string> args) {
        args.insert(args.begin(), {"gaffer-cli", "find", files.edit, files.ml});
        std::vector<const char*> argv;
        // The pointers are taken after the insert, since growing the vector would move the strings
        // and leave earlier pointers dangling. args outlives the call, so they stay valid while it
        // runs.
        for (const auto& arg : args) {
            argv.push_back(arg.c_str());
        }
        std::ostringstream out, err;
        const int status =
            cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }

    testsupport::LeagueOnDisk files;
};

TEST_F(FindCommand, PrintsEachMatchInLeagueOrder) {
    // League order goes by team slot, not by view index: Luis (view 1) of team 10 comes before
    // Diego (view 0) of team 11. Texts and conditions all have to hold, so "nunez" with "diego"
    // leaves one player, and "ashdown" with injury=A leaves none because his injury is C.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;
    } cases[] = {
        {{"NUNEZ"},
         0,
         "1 (Luis Nunez): Caskerry Town\n"
         "0 (Diego Nuñez): São Velmiro\n"},
        {{"nunez", "diego"}, 0, "0 (Diego Nuñez): São Velmiro\n"},
        {{"attack>=90"}, 0, "2 (Aled Ashdown): Caskerry Town\n0 (Diego Nuñez): São Velmiro\n"},
        {{"nunez", "--where", "attack > 90", "--where", "injury=A"},
         0,
         "0 (Diego Nuñez): São Velmiro\n"},
        {{"--where", "injury=a", "--team", "caskerry town"}, 0, "1 (Luis Nunez): Caskerry Town\n"},
        {{"nunez", "--team", "10"}, 0, "1 (Luis Nunez): Caskerry Town\n"},
        {{"ashdown", "--where", "injury=A"}, 1, ""},
        {{"nobody"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = Find(c.args);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }
    files.ExpectFilesUntouched();
}

TEST_F(FindCommand, JsonNamesThePlayersTeamsAndTheValuesOfTheConditions) {
    const Outcome found =
        Find({"--json", "--where", "training_shoot>=0", "--where", "injury<=C", "ashdown"});
    // Stops here on failure, as parsing an empty output would throw and hide the error text.
    ASSERT_EQ(found.status, 0) << found.err;
    // Comparing parsed documents ignores spacing and key order. The keys after team are those
    // named in the conditions, with injury as its shown letter.
    EXPECT_EQ(json::parse(found.out), json::parse(R"([{"index": 2, "playerId": 102,
        "name": "Aled Ashdown", "teamId": 10, "team": "Caskerry Town",
        "training_shoot": 4, "injury": "C"}])"));

    // Neither Nunez has a training record, so the condition drops both; the output is still a
    // valid document, an empty array.
    const Outcome none = Find({"--json", "--where", "training_shoot>=0", "nunez"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(json::parse(none.out), json::array());
}

TEST_F(FindCommand, AMistakeExitsTwoAndSaysWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* err;  // the first line
    } cases[] = {
        {{"--where", "atack>=90"},
         "gaffer-cli: 'atack>=90': unknown key 'atack' (did you mean 'attack'?)"},
        {{"nunez", "forn>=9"}, "gaffer-cli: 'forn>=9': unknown key 'forn' (did you mean 'form'?)"},
        {{"--where", "nunez"},
         "gaffer-cli: --where 'nunez' is not a condition KEY OP VALUE (as attack>=90)"},
        {{"--where", "form>=9"}, "gaffer-cli: 'form>=9': 9 is out of range (1 to 8)"},
        {{"--team", "Nowhere Rovers"},
         "gaffer-cli find: no team of the league is named 'Nowhere Rovers'; 'gaffer-cli teams "
         "EDIT ML' lists the teams."},
        {{"--team", "77"}, "gaffer-cli find: no team of the league has team id 77."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Outcome outcome = Find(c.args);
        EXPECT_EQ(outcome.status, 2);
        // Without a newline find gives npos, and substr then takes the whole text, so a one-line
        // message compares as well.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.err);
        EXPECT_EQ(outcome.out, "");
    }
    // The usage text comes after the first line, which the loop above cuts off, so it is looked
    // for separately.
    const Outcome usage = Find({"--where", "atack>=90"});
    EXPECT_NE(usage.err.find("Usage: gaffer-cli find [OPTIONS] EDIT ML [TEXT...]\n"),
              std::string::npos);

    // Find reads these two paths at each call, so swapping them is enough to pass the files in the
    // wrong order.
    std::swap(files.edit, files.ml);
    EXPECT_EQ(Find({"nunez"}).status, 2) << "the files given the wrong way round";
}

}  // namespace
