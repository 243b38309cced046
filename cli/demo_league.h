#pragma once
// A made-up Master League for trying the editor without the game: the same
// league every time, with fictional clubs and players.

#include "savedata/league_builder.h"

namespace cli {

savedata::LeagueBuilder MakeDemoLeague();

}  // namespace cli
