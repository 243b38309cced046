// The save model's commit: a change set on a list of views, each view then
// encoded and its name written back. What it stores is read back from the
// buffers through fresh views.

#include "savedata/change_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "savedata/league_builder.h"
#include "savedata/player_record_layout.h"
#include "tests/support/league_files.h"

namespace {

namespace player = savedata::player;
using savedata::AttributeGroup;
using savedata::LeagueBuilder;

// Players 0-2 of team 7; player 0 alone has a training record; player 2 is
// stored 14 years old, below what the model keeps.
LeagueBuilder ThreePlayers() {
    LeagueBuilder league(7);
    league.SetClubId(7).SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 7, 7);
    league.PutTeamRecord(0, 7, "Seven");
    for (std::size_t i = 0; i < 3; ++i) {
        savedata::PlayerValues values;
        values.basics[player::kBasicAge] = i == 2 ? 14 : 20;
        values.stats[3] = 30;
        league.PutPlayer(i, static_cast<std::uint32_t>(500 + i), 7, values);
        league.PutEditPlayer(i, static_cast<std::uint32_t>(500 + i), "P" + std::to_string(i));
    }
    league.AddTraining(0, {1, 1, 1, 1, 1, 1, 1, 0});
    return league;
}

TEST(ChangeSetTest, EveryListedViewGetsTheValuesAndIsEncodedTheRestStays) {
    testsupport::TempDir dir;
    auto data = testsupport::LoadLeague(ThreePlayers(), dir);
    ASSERT_NE(data, nullptr);
    const savedata::Bytes ml = data->MLBuffer();
    const std::vector<std::uint8_t> before(ml.begin(), ml.end());
    savedata::ChangeSet changes;
    changes.settings = {
        {AttributeGroup::kStats, 3, 77},
        {AttributeGroup::kTraining, 0, 6},
        {AttributeGroup::kPositions, 200, 1},  // past the group: passed over
    };
    const std::uint16_t views[] = {0, 2, 7'000};  // 7,000 has no view
    savedata::ApplyChangeSet(changes, views, *data);

    const auto stored = [&](std::size_t i) {
        std::vector<std::uint8_t> record(
            ml.begin() + static_cast<long>(LeagueBuilder::PlayerRecordOffset(i)),
            ml.begin() +
                static_cast<long>(LeagueBuilder::PlayerRecordOffset(i) + player::kRecordSize));
        CPlayerView fresh;
        fresh.Decode(record);
        return fresh.Values();
    };
    EXPECT_EQ(stored(0).stats[3], 77);
    EXPECT_EQ(stored(2).stats[3], 77);
    EXPECT_EQ(stored(1).stats[3], 30);
    // Encoded although its age was not in the change set: clamped.
    EXPECT_EQ(stored(2).basics[player::kBasicAge], 15);
    EXPECT_EQ(data->GetPlayerView(0)->GetTraining(0), 6);
    // No training record: the level would be shown but never stored.
    EXPECT_EQ(data->GetPlayerView(2)->GetTraining(0), 0);
    // Player 1 and everything beyond the three records are as they were.
    const auto first = LeagueBuilder::PlayerRecordOffset(0);
    const auto second = LeagueBuilder::PlayerRecordOffset(1);
    const auto third = LeagueBuilder::PlayerRecordOffset(2);
    EXPECT_TRUE(std::equal(ml.begin() + static_cast<long>(second),
                           ml.begin() + static_cast<long>(third),
                           before.begin() + static_cast<long>(second)));
    EXPECT_TRUE(std::equal(ml.begin(), ml.begin() + static_cast<long>(first), before.begin()));
}

TEST(ChangeSetTest, ANameGoesToTheListedViewAndIntoItsRecord) {
    testsupport::TempDir dir;
    auto data = testsupport::LoadLeague(ThreePlayers(), dir);
    ASSERT_NE(data, nullptr);
    savedata::ChangeSet changes;
    changes.name = u"New Name";
    const std::uint16_t views[] = {1};
    savedata::ApplyChangeSet(changes, views, *data);
    EXPECT_EQ(data->GetPlayerView(1)->GetName(), u"New Name");
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"P0");
    CPlayerView reread;
    reread.ReadName(data->FindEditPlayer(501), 1);
    EXPECT_EQ(reread.GetName(), u"New Name");
}

}  // namespace
