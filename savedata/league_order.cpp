#include "savedata/league_order.h"

namespace savedata {

std::vector<LeaguePlace> LeagueOrder(const CSaveData& data) {
    std::vector<LeaguePlace> order;
    order.reserve(data.GetViewCount());
    std::vector<bool> listed(data.GetViewCount(), false);
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            const TeamEntry& team = group.teams[t];
            for (std::size_t p = 0; p < team.playerCount; ++p) {
                // A team id found twice fills only its first entry, so a
                // player is in one list at most; guarded all the same.
                const std::uint16_t view = team.players[p];
                if (view >= listed.size() || listed[view]) {
                    continue;
                }
                listed[view] = true;
                order.push_back({view, &team});
            }
        }
    }
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i) {
        if (!listed[i]) {
            order.push_back({i, nullptr});
        }
    }
    return order;
}

}  // namespace savedata
