// gaffer-cli diff: two saves one apply apart differ in exactly what was
// applied; players only in one save are listed; exit 0, 1 or 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "savedata/league_builder.h"
#include "tests/support/backup_folder.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;

// The fixture writes two leagues to disk, a with three players and b with the same three plus a
// fourth. Run always puts a on side A and takes side B from its caller: a copy changed by
// RunApply, a itself, b, or a path with no file. Each call clears both streams first, so a test
// reads one report at a time. The first test takes its expected lines from the values set here, so
// changing a stat, basic or training number changes that text too.
LeagueBuilder MakeLeague(bool extraPlayer) {
    LeagueBuilder l(91u);
    l.SetTitle(u"Diff").SetClubId(10).SetGroupSizes({2}).SetGroupOrder({0});
    l.PutSlot(0, 10, 1).PutSlot(1, 11, 2);
    l.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "Velmiro");
    savedata::PlayerValues v;
    v.stats.fill(50);
    v.basics = {25, 1, 3, 4, 5, 1, 0};
    const char* names[] = {"Aled Ashdown", "Bryn Cole", "Cai Dunn", "Dai Evans"};
    const std::size_t count = extraPlayer ? 4 : 3;
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(100 + i);
        // Name records start at 1, so player 0 has record 1 and record 0 gets no name here.
        l.PutPlayer(i, id, i == 1 ? 11 : 10, v).PutEditPlayer(i + 1, id, names[i]);
        // Player 1 gets no training record, so an edit may set training for players 0 and 2 but
        // not for him.
        if (i != 1) {
            l.AddTraining(static_cast<std::uint16_t>(i), {1, 2, 3, 4, 5, 6, 0, 0});
        }
    }
    return l;
}

class Diff : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::WriteLeague(MakeLeague(false), a);
        testsupport::WriteLeague(MakeLeague(true), b);
    }
    std::string A(const char* file) const { return a.File(file).string(); }
    std::string B(const char* file) const { return b.File(file).string(); }
    int Run(const std::string& editB, const std::string& mlB, bool json = false) {
        out.str("");
        err.str("");
        return cli::RunDiff({a.Wide(testsupport::kEditFileName), a.Wide(testsupport::kMLFileName),
                             testsupport::Wide(editB), testsupport::Wide(mlB), json},
                            out, err);
    }

    testsupport::TempDir a, b;
    testsupport::BackupFolder backups;
    std::ostringstream out, err;
};

TEST_F(Diff, TwoSavesOneApplyApartListExactlyTheAppliedChanges) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // RunApply opens the file.
    std::ofstream(a.File("edits.json")) << R"([
        {"players": [0, 2], "set": {"stats": {"0": 80}, "basics": {"5": 255}}},
        {"players": [1], "set": {"name": "Bryn Coles", "positions": {"11": 1}, "form": 8}},
        {"players": [2], "set": {"training": {"3": 7}, "skillCards": {"22": 1}}}])";
    // Separate output paths leave the league in a as it was, to serve as side A of the comparison.
    const auto editOut = a.File("EDIT_B.bin").string(), mlOut = a.File("ML_B.bin").string();
    std::ostringstream o, e;
    ASSERT_EQ(
        cli::RunApply({a.Wide(testsupport::kEditFileName), a.Wide(testsupport::kMLFileName),
                       a.Wide("edits.json"), testsupport::Wide(editOut), testsupport::Wide(mlOut)},
                      o, e),
        cli::kExitOk)
        << e.str();

    EXPECT_EQ(Run(editOut, mlOut), 1) << err.str();
    // Lines follow the order of the shown fields, not that of the edits: attack_level comes before
    // attack although the edit gives stats first. The count is 2 + 3 + 4 = 9. Form reads 6 because
    // basics holds 5 and the shown value is one higher.
    EXPECT_EQ(out.str(),
              "Aled Ashdown (100): attack_level Balance -> none\n"
              "Aled Ashdown (100): attack 50 -> 80\n"
              "Bryn Cole (101): name Bryn Cole -> Bryn Coles\n"
              "Bryn Cole (101): form 6 -> 8\n"
              "Bryn Cole (101): position_cf 0 -> 1\n"
              "Cai Dunn (102): attack_level Balance -> none\n"
              "Cai Dunn (102): attack 50 -> 80\n"
              "Cai Dunn (102): s23_super_sub 0 -> 1\n"
              "Cai Dunn (102): training_defence 4 -> 7\n"
              "9 difference(s) in 3 player(s); 0 player(s) only in A, 0 only in B\n");

    EXPECT_EQ(Run(editOut, mlOut, true), 1);
    const auto document = nlohmann::json::parse(out.str());
    EXPECT_EQ(document["differences"], 9);
    // Numbers as numbers, as the window shows them; words as strings.
    EXPECT_EQ(document["players"][1],
              (nlohmann::json{{"playerId", 101},
                              {"indexA", 1},
                              {"indexB", 1},
                              {"name", "Bryn Cole"},
                              {"changes",
                               {{{"field", "name"}, {"old", "Bryn Cole"}, {"new", "Bryn Coles"}},
                                {{"field", "form"}, {"old", 6}, {"new", 8}},
                                {{"field", "position_cf"}, {"old", 0}, {"new", 1}}}}}));
    EXPECT_EQ(document["players"][0]["changes"][0],
              (nlohmann::json{{"field", "attack_level"}, {"old", "Balance"}, {"new", "none"}}));
    // Players are listed by position in the report, and the third entry here is also view 2.
    EXPECT_EQ(document["players"][2]["indexA"], 2);
}

TEST_F(Diff, SameLeaguesExit0PlayersInOneAreListedAndAFileThatDoesNotLoadIs2) {
    EXPECT_EQ(Run(A(testsupport::kEditFileName), A(testsupport::kMLFileName)), 0);
    EXPECT_EQ(out.str(), "no differences\n");

    // A player found in one save only is enough for exit 1, even with 0 differences among the
    // shared players.
    EXPECT_EQ(Run(B(testsupport::kEditFileName), B(testsupport::kMLFileName)), 1);
    EXPECT_EQ(out.str(),
              "Dai Evans (103): only in B (index 3)\n"
              "0 difference(s) in 0 player(s); 0 player(s) only in A, 1 only in B\n");

    EXPECT_EQ(Run(B(testsupport::kEditFileName), B("missing.bin")), 2);
    EXPECT_NE(err.str().find("missing.bin: cannot open"), std::string::npos) << err.str();
}

}  // namespace
