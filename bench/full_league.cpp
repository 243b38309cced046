#include "bench/full_league.h"

#include <stdexcept>
#include <string>

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace benchleague {
namespace {

namespace edit = savedata::edit;
namespace ml = savedata::ml;

constexpr std::size_t kTeamsPerGroup = 32;
constexpr std::size_t kLinks = ml::kLinkRecordCount;
constexpr std::uint32_t kFirstPlayerId = 100'000;
constexpr std::uint32_t kFirstCreatedId = 900'000;
constexpr std::uint32_t kTenDigitIds = 4'000'000'000;
constexpr std::uint16_t kFirstTeamId = 1'000;

std::uint16_t TeamIdOf(std::size_t team) {
    return static_cast<std::uint16_t>(kFirstTeamId + team);
}

}  // namespace

// The last `players` players are created in the Master League: named only
// through a link to the created-player table. The others have name records
// that fill the end of the name table; the records before them belong to
// players of the edit data who are not in this league.
//
// With noise, every byte the league does not place is random, the name
// fields after their terminating zero included; without, those bytes are
// zero. Real files may hold either, and the name decoding cost differs.
savedata::LeagueBuilder MakeLeague(std::size_t players, bool noise, bool tenDigitIds) {
    if (players < kLinks || players > ml::kPlayerRecordCount) {
        throw std::invalid_argument("player count out of range");
    }
    savedata::LeagueBuilder league(noise ? std::optional<std::uint32_t>(20110u) : std::nullopt);
    league.SetTitle(u"Benchmark league");
    league.SetClubId(TeamIdOf(0));

    // Group ids listed out of order, an unlisted group between them and an
    // empty slot between blocks, so the slot walk does all of its work.
    league.SetGroupSizes({32, 32, 4, 32, 32, 32, 32, 32, 32, 32, 32});
    league.SetGroupOrder({10, 0, 9, 1, 8, 3, 7, 4, 6, 5});
    std::size_t slot = 0;
    std::size_t team = 0;
    for (std::size_t groupId = 0; groupId <= kGroups; ++groupId) {
        const std::size_t size = groupId == 2 ? 4 : kTeamsPerGroup;
        for (std::size_t t = 0; t < size; ++t) {
            const bool listed = groupId != 2;
            const auto id = listed ? TeamIdOf(team) : static_cast<std::uint16_t>(60'000 + t);
            league.PutSlot(slot++, id, id, static_cast<std::uint32_t>(groupId));
            if (listed) {
                ++team;
            }
        }
        ++slot;  // left empty
    }
    const std::size_t teams = kGroups * kTeamsPerGroup;
    for (std::size_t t = 0; t < teams; ++t) {
        const auto name = "Club " + std::to_string(t) + " Athlétique";
        league.PutTeamRecord(edit::kTeamRecordCount - teams + t, TeamIdOf(t), name);
    }

    const std::size_t named = players - kLinks;
    const std::size_t firstNameRecord = edit::kPlayerRecordCount - named;
    for (std::size_t r = 0; r < firstNameRecord; ++r) {
        league.PutEditPlayer(r, static_cast<std::uint32_t>(10 + r), "Not In This League");
    }

    savedata::PlayerValues values;
    for (std::size_t i = 0; i < players; ++i) {
        const bool created = i >= named;
        const auto id = static_cast<std::uint32_t>(
            (tenDigitIds ? kTenDigitIds : 0) +
            (created ? kFirstCreatedId + (i - named) : kFirstPlayerId + i));
        values.basics[0] = static_cast<std::uint8_t>(17 + i % 20);
        for (std::size_t s = 0; s < values.stats.size(); ++s) {
            values.stats[s] = static_cast<std::uint8_t>(40 + (i + s) % 59);
        }
        values.positions[i % values.positions.size()] = 1;
        league.PutPlayer(i, id, TeamIdOf(i % teams), values);
        values.positions[i % values.positions.size()] = 0;
        const auto name = "Player " + std::to_string(i) + " Ñúñez";
        if (created) {
            const std::size_t link = i - named;
            const auto createdId = static_cast<std::uint32_t>(50'000 + link);
            league.PutLink(link, id, createdId);
            league.PutCreatedPlayer(link, createdId, name);
        } else {
            league.PutEditPlayer(firstNameRecord + i, id, name);
        }
        league.AddTraining(static_cast<std::uint16_t>(i),
                           {static_cast<std::uint8_t>(i % 8), 1, 2, 3, 4, 5, 6, 0});
    }
    return league;
}

std::unique_ptr<CSaveData> LoadedLeague(std::size_t players) {
    const auto league = MakeLeague(players, true);
    auto data = std::make_unique<CSaveData>();
    data->SetEditPath(u"EDIT.bin");
    data->SetMLPath(u"ML_BENCH.bin");
    if (data->Init() != 1 || data->LoadEditFrom(league.FinishEdit()) != 1 ||
        data->LoadMLFrom(league.FinishML()) != 1 || data->RebuildIndex() != 1) {
        throw std::runtime_error("the benchmark league was refused");
    }
    return data;
}

}  // namespace benchleague
