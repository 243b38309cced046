#pragma once
// A commit of the save model: values (and, for one player, a name) put on a
// list of player views, then each view encoded into its records and its name
// written back. The editor's Done and gaffer-cli apply both store through
// this one operation, so the two can never store a commit differently.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savedata/attributes.h"

class CSaveData;

namespace savedata {

// One value of a player: its group, its index within the group, the value.
struct Setting {
    AttributeGroup group;
    std::uint8_t index;
    std::uint8_t value;
};

struct ChangeSet {
    std::vector<Setting> settings;
    std::optional<std::u16string> name;  // none: every name stays as it is
};

// Puts every setting and the name on each listed view, then encodes each view
// and writes its name back, in list order. Every listed view is encoded,
// changed or not. A training level goes only to a view with a training
// record, the one place it is stored: anywhere else the view would show a
// level the file never holds. Indexes without a view, and settings past
// their group, are passed over.
void ApplyChangeSet(const ChangeSet& changes, std::span<const std::uint16_t> views,
                    CSaveData& data);

}  // namespace savedata
