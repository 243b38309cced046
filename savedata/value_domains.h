#pragma once
// The values each editable field of a player takes, in one place: the
// command-line tool checks its input against them, and the editor's lists
// offer them (their item index is the value).

#include <cstddef>
#include <cstdint>

#include "savedata/attributes.h"
#include "savedata/player_record_layout.h"

namespace savedata {

struct ValueDomain {
    int low = 0;
    int high = 0;
    // The attack level may also be "none" (255, stored as 0).
    bool allowsNone = false;

    constexpr bool Contains(long long value) const {
        return (value >= low && value <= high) || (allowsNone && value == player::kAttackLevelNone);
    }
    constexpr int Size() const { return high - low + 1; }
};

inline constexpr ValueDomain kStatDomain{0, 99};
inline constexpr ValueDomain kAgeDomain{player::kAgeMin, player::kAgeMax};
inline constexpr ValueDomain kInjuryDomain{0, 2};  // C, B, A
inline constexpr ValueDomain kAttackLevelDomain{0, 2, true};
// Form and both weak-foot ratings, shown as 1 to 8.
inline constexpr ValueDomain kRatingDomain{0, 7};
inline constexpr ValueDomain kFlagDomain{0, 1};
// What the field can hold; the game's own training menu stops at 6.
inline constexpr ValueDomain kTrainingDomain{0, 7};

constexpr ValueDomain DomainOf(AttributeGroup group, std::size_t index) {
    switch (group) {
        case AttributeGroup::kStats:
            return kStatDomain;
        case AttributeGroup::kTraining:
            return kTrainingDomain;
        case AttributeGroup::kPositions:
        case AttributeGroup::kStyleCards:
        case AttributeGroup::kSkillCards:
            return kFlagDomain;
        case AttributeGroup::kBasics:
            break;
    }
    switch (index) {
        case player::kBasicAge:
            return kAgeDomain;
        case player::kBasicInjury:
            return kInjuryDomain;
        case player::kBasicAttackLevel:
            return kAttackLevelDomain;
        case player::kBasicWillRetire:
            return kFlagDomain;
        default:
            return kRatingDomain;
    }
}

}  // namespace savedata
