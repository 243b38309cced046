#pragma once
// What differs between two states of a league, player by player: players
// matched by player id (those sharing an id in table order, the first with
// the first), each compared on his team, his name and every value of the
// catalogue in its shown form; the players found in one state only; and the
// text a person reads of it. gaffer-cli diff prints it for two pairs of
// files, and the window's review for the pair as loaded or last saved
// beside what a save would write now: one comparison, one text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/value_catalogue.h"

class CSaveData;

namespace savedata {

// What the comparison reads of a player, under its roster column's name.
enum class PlayerFieldKind { kTeamId, kTeamName, kName, kValue };

struct PlayerField {
    std::string_view name;
    PlayerFieldKind kind = PlayerFieldKind::kValue;
    const ValueRow* value = nullptr;  // kValue: the value's row
};

// The team id, the team's name, the name, then the catalogue in its order.
std::span<const PlayerField> ComparedFields();

struct FieldChange {
    const PlayerField* field = nullptr;
    // As the window shows them; empty for no team name or a training level
    // the player does not have.
    std::string before, after;
    // The value where it reads as a number (the team id, numbers and flags).
    std::optional<long long> beforeNumber, afterNumber;
};

struct PlayerDiff {
    std::uint32_t playerId = 0;
    std::uint16_t indexA = 0, indexB = 0;
    std::string name;  // UTF-8, as in A
    std::vector<FieldChange> changes;
};

struct LonePlayer {
    std::uint32_t playerId = 0;
    std::uint16_t index = 0;
    std::string name;
};

struct LeagueDiff {
    std::vector<PlayerDiff> players;  // in A's order
    std::vector<LonePlayer> onlyInA, onlyInB;
    std::size_t changeCount = 0;
    bool Empty() const { return players.empty() && onlyInA.empty() && onlyInB.empty(); }
};

LeagueDiff CompareLeagues(const CSaveData& a, const CSaveData& b);

// One line per change, `name (id): field old -> new` (an empty value reads
// "none"), then the players of one side, `name (id): only in A (index N)`,
// then the counts, or "no differences"; control characters of names escaped.
std::string DiffText(const LeagueDiff& diff);

}  // namespace savedata
