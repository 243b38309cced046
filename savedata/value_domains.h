#pragma once
// The values each editable field of a player takes, read from the catalogue
// of player values: the command-line tool checks its input against them, and
// the editor's lists offer them (their item index is the value).

#include <cstddef>
#include <cstdint>

#include "savedata/attributes.h"
#include "savedata/value_catalogue.h"

namespace savedata {

// The range of an index the group does not have is empty.
constexpr ValueDomain DomainOf(AttributeGroup group, std::size_t index) {
    const ValueRow* row = FindValue(group, index);
    return row != nullptr ? row->domain : ValueDomain{0, -1};
}

// The highest ability, one for all 26 ("+" stops there).
inline constexpr int kStatMax = DomainOf(AttributeGroup::kStats, 0).high;

constexpr bool StatsShareOneDomain() {
    for (std::size_t i = 0; i < player::kStatCount; ++i) {
        const ValueDomain d = DomainOf(AttributeGroup::kStats, i);
        if (d.low != 0 || d.high != kStatMax || d.allowsNone) {
            return false;
        }
    }
    return true;
}
static_assert(StatsShareOneDomain());

}  // namespace savedata
