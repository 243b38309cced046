// The roster index: groups from the size and order tables and the slot
// walk, players filed under their teams, training links, rebuilds.

#include <gtest/gtest.h>

#include <vector>

#include "platform/text.h"
#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;
using testsupport::TempDir;

// Goes by teamCount, so blank entries inside a group appear as 0 and empty slots as 0xFFFF instead
// of being left out.
std::vector<std::uint16_t> TeamIds(const TeamGroup& group) {
    std::vector<std::uint16_t> ids;
    for (std::size_t t = 0; t < group.teamCount; ++t) {
        ids.push_back(group.teams[t].teamId);
    }
    return ids;
}

// Gives view numbers, not player ids. Only the first playerCount elements of the array are in use.
std::vector<std::uint16_t> Players(const TeamEntry& team) {
    return {team.players.begin(), team.players.begin() + team.playerCount};
}

// Sizes are looked up by group id, while the order table only says which ids are listed. Groups
// come out by rising id, 1, 2 and 3, whatever order they are listed in. The walk still has to pass
// the two slots of unlisted id 0, or group 1 would start with team 10.
TEST(RosterIndex, GroupsFollowSortedIdsAndTheSlotWalk) {
    LeagueBuilder league;
    league.SetGroupSizes({2, 2, 1, 2}).SetGroupOrder({3, 1, 2});     // id 0 is not listed
    league.PutSlot(0, 10, 0).PutSlot(1, 11, 0);                      // block of id 0
    // Slot 4 has team id 0xFFFF but lies inside a block, so it counts as a member. Slots 2 and 5
    // lie between blocks and are passed over. The last argument becomes the group's word, taken
    // from the slot of its first team.
    league.PutSlot(3, 20, 200, 0xAABBCCDD).PutSlot(4, 0xFFFF, 201);  // id 1, empty slot inside
    league.PutSlot(6, 30, 300, 7);                                   // id 2, after an empty slot
    league.PutSlot(7, 40, 400).PutSlot(8, 41, 401);                  // id 3
    league.PutTeamRecord(0, 200, "Harbour Athletic").SetClubId(30);
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);

    ASSERT_EQ(data->GetGroupCount(), 3);
    EXPECT_EQ(TeamIds(*data->GetGroup(0)), (std::vector<std::uint16_t>{20, 0xFFFF}));
    EXPECT_EQ(TeamIds(*data->GetGroup(1)), (std::vector<std::uint16_t>{30}));
    EXPECT_EQ(TeamIds(*data->GetGroup(2)), (std::vector<std::uint16_t>{40, 41}));
    EXPECT_EQ(data->GetGroup(3), nullptr);
    EXPECT_EQ(data->GetGroup(0)->groupWord, 0xAABBCCDDu);
    EXPECT_EQ(data->GetGroup(1)->groupWord, 7u);

    const auto& entry = data->GetGroup(0)->teams[1];
    EXPECT_EQ(entry.groupIndex, 0);
    EXPECT_EQ(entry.teamIndex, 1);
    EXPECT_EQ(entry.editTeamId, 201);
    // The name is found through the edit team id 200 and not through team id 20.
    EXPECT_EQ(platform::Utf16ToUtf8(data->GetGroup(0)->teams[0].Name()), "Harbour Athletic");
    EXPECT_EQ(data->GetMyClubTeamId(), 30);
    const auto* club = data->FindTeamEntry(30);
    ASSERT_NE(club, nullptr);
    // groupIndex is the place in the built list: group id 2 is the second listed group and so has
    // index 1.
    EXPECT_EQ(club->groupIndex, 1);
    EXPECT_EQ(data->FindTeamEntry(10), nullptr) << "the unlisted group has no entries";
}

// The only slot in use goes to the first group, and the second still gets its three entries. Their
// edit team id is 0, so a team record stored under id 0 supplies their name. Their group and team
// indexes are filled in all the same.
TEST(RosterIndex, GroupsTheSlotTableNeverReachesKeepTheirSizeWithBlankEntries) {
    LeagueBuilder league;
    league.SetGroupSizes({1, 3}).SetGroupOrder({0, 1});
    league.PutSlot(0, 10, 5);
    league.PutTeamRecord(0, 0, "Team Zero");
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetGroupCount(), 2);
    EXPECT_EQ(TeamIds(*data->GetGroup(1)), (std::vector<std::uint16_t>{0, 0, 0}));
    EXPECT_EQ(platform::Utf16ToUtf8(data->GetGroup(1)->teams[2].Name()), "Team Zero");
    EXPECT_EQ(data->GetGroup(1)->teams[2].groupIndex, 1);
    EXPECT_EQ(data->GetGroup(1)->teams[2].teamIndex, 2);
}

TEST(RosterIndex, MalformedTablesEndTheWalkWithoutLeavingTheirBounds) {
    LeagueBuilder league;
    // A listed id that repeats is never met again, and groups past id 0 have
    // no size, so the cursor stands still on the next team: the walk must end.
    league.SetGroupSizes({2}).SetGroupOrder({0, 0});
    league.PutSlot(0, 10, 0).PutSlot(1, 11, 0).PutSlot(2, 12, 0);
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetGroupCount(), 2);
    EXPECT_EQ(TeamIds(*data->GetGroup(0)), (std::vector<std::uint16_t>{10, 11}));
    // The second group takes its size of 2 from the repeated id but no teams, even though slot 2
    // holds team 12.
    EXPECT_EQ(TeamIds(*data->GetGroup(1)), (std::vector<std::uint16_t>{0, 0}));

    // A block of 40 teams that runs past the end of the slot table.
    LeagueBuilder tail;
    // The block starts at slot 1360, the first in use, so its entry 7 is slot 1367 and entry 8
    // would already be past the table. The blank slots between 1360 and 1367 count as members,
    // which is why team 57 is entry 7.
    tail.SetGroupSizes({40}).SetGroupOrder({0});
    tail.PutSlot(1360, 50, 0).PutSlot(1367, 57, 0);
    TempDir tailDir;
    auto tailData = testsupport::LoadLeague(tail, tailDir);
    ASSERT_TRUE(tailData);
    const auto& group = *tailData->GetGroup(0);
    ASSERT_EQ(group.teamCount, 32) << "a group holds at most 32 teams";
    EXPECT_EQ(group.teams[0].teamId, 50);
    EXPECT_EQ(group.teams[7].teamId, 57);
    EXPECT_EQ(group.teams[8].teamId, 0) << "slots past the table's end stay blank";
}

// Team 10 has an entry in both groups, but its players 1, 3 and 5 are filed only under the first,
// so no player is listed twice. The second entry stays empty.
TEST(RosterIndex, PlayersAreFiledInTableOrderUnderTheFirstEntryOfTheirTeam) {
    LeagueBuilder league;
    league.SetGroupSizes({2, 1}).SetGroupOrder({0, 1});
    league.PutSlot(0, 10, 0).PutSlot(1, 11, 0).PutSlot(2, 10, 0);  // team 10 twice
    const std::uint16_t teams[] = {11, 10, 99, 10, 11, 10};
    for (std::size_t i = 0; i < std::size(teams); ++i) {
        league.PutPlayer(i, static_cast<std::uint32_t>(100 + i), teams[i]);
    }
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetViewCount(), 6);
    EXPECT_EQ(Players(data->GetGroup(0)->teams[0]), (std::vector<std::uint16_t>{1, 3, 5}));
    EXPECT_EQ(Players(data->GetGroup(0)->teams[1]), (std::vector<std::uint16_t>{0, 4}));
    EXPECT_TRUE(Players(data->GetGroup(1)->teams[0]).empty());
    EXPECT_EQ(data->GetPlayerView(2)->GetTeamId(), 99) << "a player of no team still has a view";
    EXPECT_EQ(data->GetPlayerView(6), nullptr);
}

// The cap applies to the team's list and not to the views: the first 32 players in table order are
// listed, and the last eight can still be reached by view number.
TEST(RosterIndex, ATeamListsAtMost32Players) {
    LeagueBuilder league;
    league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 0);
    for (std::size_t i = 0; i < 40; ++i) {
        league.PutPlayer(i, static_cast<std::uint32_t>(1 + i), 10);
    }
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetViewCount(), 40);
    EXPECT_EQ(data->GetGroup(0)->teams[0].playerCount, 32);
    EXPECT_EQ(data->GetGroup(0)->teams[0].players[31], 31);
}

// The link goes by place in the player table and not by id. The player with id 1 is view 0 and
// gets nothing, while index 1 reaches view 1. Index 7 is beyond the three players and is ignored.
TEST(RosterIndex, TrainingRecordsLinkByIndexAndTheLaterOneWins) {
    LeagueBuilder league;
    for (std::size_t i = 0; i < 3; ++i) {
        league.PutPlayer(i, static_cast<std::uint32_t>(1 + i), 0);
    }
    league.AddTraining(1, 0x000001).AddTraining(1, 0x000002).AddTraining(7, 0x000003);
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->GetPlayerView(0)->HasTrainingRecord());
    ASSERT_TRUE(data->GetPlayerView(1)->HasTrainingRecord());
    // The second word for index 1 replaces the first, and its low three bits give a level of 2.
    EXPECT_EQ(data->GetPlayerView(1)->GetTraining(0), 2);
    EXPECT_FALSE(data->GetPlayerView(2)->HasTrainingRecord());
}

// Groups and teams come from the slot tables alone, so they are built even when no player follows
// them.
TEST(RosterIndex, AnEmptyPlayerTableStillListsGroupsAndTeams) {
    LeagueBuilder league;
    league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 0).SetClubId(10);
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetViewCount(), 0);
    EXPECT_EQ(data->GetPlayerView(0), nullptr);
    EXPECT_EQ(data->GetGroupCount(), 1);
    EXPECT_EQ(data->GetGroup(0)->teams[0].playerCount, 0);
}

TEST(RosterIndex, NothingIsBuiltUntilBothFilesAreLoaded) {
    LeagueBuilder league;
    league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 0).SetClubId(10);
    league.PutPlayer(0, 1, 10);
    TempDir dir;
    testsupport::WriteLeague(league, dir);
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    data.SetMLPath(dir.Wide(testsupport::kMLFileName));
    ASSERT_EQ(data.LoadML(), 1);
    // Both builders refuse with 0 while the edit file is not loaded. RebuildIndex returns 1 all
    // the same, so its result alone does not tell a caller that an index exists.
    EXPECT_EQ(data.BuildGroups(), 0);
    EXPECT_EQ(data.BuildPlayerViews(), 0);
    EXPECT_EQ(data.RebuildIndex(), 1);
    EXPECT_EQ(data.GetGroupCount(), 0);
    EXPECT_EQ(data.GetMyClubTeamId(), 0);
    EXPECT_EQ(data.GetPlayerViews(), nullptr);

    data.SetEditPath(dir.Wide(testsupport::kEditFileName));
    ASSERT_EQ(data.LoadEdit(), 1);
    // Groups are built first and views second. The club id is still 0 between the two steps, so
    // code that needs it must wait for both.
    ASSERT_EQ(data.BuildGroups(), 1);
    EXPECT_EQ(data.GetMyClubTeamId(), 0) << "the club id counts once the views are built";
    ASSERT_EQ(data.BuildPlayerViews(), 1);
    EXPECT_EQ(data.GetMyClubTeamId(), 10);
}

// The second save has one player fewer and no training, so view 4 and the training link of view 3
// are what a rebuild could leave behind.
TEST(RosterIndex, ARebuildAfterAnotherSaveKeepsNothingOfTheOldOne) {
    LeagueBuilder first;
    first.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 0);
    for (std::size_t i = 0; i < 5; ++i) {
        first.PutPlayer(i, static_cast<std::uint32_t>(1 + i), 10);
    }
    first.AddTraining(3, 0x7);
    LeagueBuilder second;
    second.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 0);
    second.PutPlayer(0, 50, 10).PutPlayer(1, 51, 77).PutPlayer(2, 52, 77).PutPlayer(3, 53, 10);

    TempDir dir;
    auto data = testsupport::LoadLeague(first, dir);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetGroup(0)->teams[0].playerCount, 5);
    ASSERT_TRUE(data->GetPlayerView(3)->HasTrainingRecord());

    // Overwrites the files in the same directory. Only the ML file is loaded again, and the edit
    // file stays as first loaded.
    testsupport::WriteLeague(second, dir);
    ASSERT_EQ(data->LoadML(), 1);
    // Views refer to the bytes of the loaded buffer, so after each load the index must be rebuilt
    // before any view is used.
    data->RebuildIndex();
    EXPECT_EQ(data->GetViewCount(), 4);
    EXPECT_EQ(Players(data->GetGroup(0)->teams[0]), (std::vector<std::uint16_t>{0, 3}));
    EXPECT_FALSE(data->GetPlayerView(3)->HasTrainingRecord())
        << "no view keeps a training record of the freed buffer";
    EXPECT_EQ(data->GetPlayerView(4), nullptr);
    // GetPlayerView checks the count, but the array from GetPlayerViews can be indexed past it, so
    // unused views have to be reset as well.
    EXPECT_FALSE(data->GetPlayerViews()[4].HasRecord())
        << "a view past the count keeps nothing of the freed buffer";
}

}  // namespace
