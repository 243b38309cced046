#pragma once
// A full-size league for the benchmarks and for trying the tools at scale:
// 10 groups of 32 teams, up to 7,500 players with training records, the
// last 160 created in the Master League and named through links.
//
// It is made to punish scans: every player's name record sits at the end
// of the 10,000-record name table, the team records at the end of the team
// table, the created players behind links, so a linear lookup would walk
// most of its table for every player and every team.

#include <cstddef>
#include <memory>

#include "savedata/league_builder.h"
#include "savedata/savedata.h"

namespace benchleague {

inline constexpr std::size_t kGroups = 10;

// players: 160 to 7,500. With noise, every byte the league does not place
// is random. With tenDigitIds, every player id has ten digits (from
// 4,000,000,000), as some real saves' ids do.
savedata::LeagueBuilder MakeLeague(std::size_t players, bool noise, bool tenDigitIds = false);

// That league (with noise) loaded into a data manager from memory, its
// index built; throws when a load is refused. The paths are set because a
// load needs them (a save would write there); nothing is read from them.
std::unique_ptr<CSaveData> LoadedLeague(std::size_t players);

}  // namespace benchleague
