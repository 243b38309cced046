#pragma once
// The editable values of one player: six groups of small unsigned values,
// each addressed by a 0-based index. These indexes are the vocabulary the
// whole editor shares (panel tables, command-line edits, the codec table).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "savedata/player_record_layout.h"

namespace savedata {

// At most this many cards, playing-style and skill cards together.
inline constexpr std::size_t kCardLimit = 11;

enum class AttributeGroup : std::uint8_t {
    kBasics,
    kTraining,
    kPositions,
    kStyleCards,
    kSkillCards,
    kStats,
};

// Flags hold zero for clear and any non-zero value for set.
struct PlayerValues {
    std::array<std::uint8_t, player::kBasicCount> basics{};
    std::array<std::uint8_t, player::kTrainingCount> training{};
    std::array<std::uint8_t, player::kPositionCount> positions{};
    std::array<std::uint8_t, player::kStyleCardCount> styleCards{};
    std::array<std::uint8_t, player::kSkillCardCount> skillCards{};
    std::array<std::uint8_t, player::kStatCount> stats{};
};

// Inline: the codec asks for a group once per field of every record.
inline std::span<std::uint8_t> GroupValues(PlayerValues& values, AttributeGroup group) {
    switch (group) {
        case AttributeGroup::kBasics:
            return values.basics;
        case AttributeGroup::kTraining:
            return values.training;
        case AttributeGroup::kPositions:
            return values.positions;
        case AttributeGroup::kStyleCards:
            return values.styleCards;
        case AttributeGroup::kSkillCards:
            return values.skillCards;
        case AttributeGroup::kStats:
            break;
    }
    return values.stats;
}

inline std::span<const std::uint8_t> GroupValues(const PlayerValues& values, AttributeGroup group) {
    return GroupValues(const_cast<PlayerValues&>(values), group);
}

struct AttributeGroupInfo {
    AttributeGroup group;
    std::string_view name;  // as the command-line tool and its JSON spell it
    std::size_t size;
};

inline constexpr std::array<AttributeGroupInfo, 6> kAttributeGroups{{
    {AttributeGroup::kStats, "stats", player::kStatCount},
    {AttributeGroup::kBasics, "basics", player::kBasicCount},
    {AttributeGroup::kPositions, "positions", player::kPositionCount},
    {AttributeGroup::kStyleCards, "styleCards", player::kStyleCardCount},
    {AttributeGroup::kSkillCards, "skillCards", player::kSkillCardCount},
    {AttributeGroup::kTraining, "training", player::kTrainingCount},
}};

}  // namespace savedata
