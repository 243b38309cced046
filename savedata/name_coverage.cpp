// How much of the save EDIT.bin names. The game keeps the two files side by
// side; an EDIT.bin from another folder names few of the save's players (they
// all borrow the first name record) and leaves its teams blank.

#include "savedata/savedata.h"

CSaveData::NameCoverage CSaveData::GetNameCoverage() const {
    NameCoverage coverage;
    if (!viewsBuilt_ || !names_.IsBuilt()) {
        return coverage;
    }
    coverage.players = viewCount_;
    for (std::uint16_t i = 0; i < viewCount_; ++i) {
        if (views_[i].IsNameBorrowed()) {
            ++coverage.unnamedPlayers;
        }
    }
    for (const TeamGroup& group : groups_) {
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            ++coverage.teams;
            if (!names_.FindTeam(group.teams[t].editTeamId)) {
                ++coverage.unnamedTeams;
            }
        }
    }
    return coverage;
}

bool CSaveData::NameCoverage::MostUnnamed() const {
    return unnamedPlayers * 2 > players || unnamedTeams * 2 > teams;
}
