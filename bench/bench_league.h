#pragma once
// The full-size league the benchmarks run on: 10 groups of 32 clubs and up
// to 7,500 players, made to punish lookups that scan. Every player's name
// record sits at the end of the 10,000-record name table, the team records
// at the end of the team table, the created players behind links, so a
// linear lookup would walk most of its table for every player and team.

#include <cstddef>

#include "savedata/league_builder.h"

namespace bench {

inline constexpr std::size_t kGroups = 10;

// players: 160 (the link table's size) to 7,500. With noise, every byte the
// league does not place is random; without, those bytes are zero.
savedata::LeagueBuilder MakeLeague(std::size_t players, bool noise);

}  // namespace bench
