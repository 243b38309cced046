/*
 * Picks the array for a group and returns a span into the caller's PlayerValues, so the span must
 * not outlive that object.
 */
#include "savedata/attributes.h"

namespace savedata {

std::span<std::uint8_t> GroupValues(PlayerValues& values, AttributeGroup group) {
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
    // Reached for kStats and for a value outside the enum.
    return values.stats;
}

std::span<const std::uint8_t> GroupValues(const PlayerValues& values, AttributeGroup group) {
    // The cast selects the mutable overload; without it this would call itself endlessly.
    return GroupValues(const_cast<PlayerValues&>(values), group);
}

}  // namespace savedata
