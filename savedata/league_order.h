#pragma once
// The league in the order the window lists it: the groups in order, each
// group's teams in order, each team's players as its list holds them. The
// roster, the search and the window all walk the league in this one order.

#include <cstdint>
#include <vector>

#include "savedata/savedata.h"

namespace savedata {

struct LeaguePlace {
    std::uint16_t view = 0;
    const TeamEntry* team = nullptr;  // null for a player in no team's list
};

// Every view once: those in a team's list in league order, then those in no
// team's list (the window cannot show them) by view index.
std::vector<LeaguePlace> LeagueOrder(const CSaveData& data);

}  // namespace savedata
