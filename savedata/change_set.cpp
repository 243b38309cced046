/*
 * Works in two passes over the same list: the first puts values and the name on the views, the
 * second writes them back, so no encoding starts before the last value is set.
 */
#include "savedata/change_set.h"

#include "savedata/savedata.h"

namespace savedata {

void ApplyChangeSet(const ChangeSet& changes, std::span<const std::uint16_t> views,
                    CSaveData& data) {
    for (const std::uint16_t index : views) {
        CPlayerView* view = data.GetPlayerView(index);
        if (view == nullptr) {
            continue;
        }
        for (const Setting& s : changes.settings) {
            if (s.group == AttributeGroup::kTraining && !view->HasTrainingRecord()) {
                continue;
            }
            const std::span<std::uint8_t> group = GroupValues(view->Values(), s.group);
            // Settings go in list order, so of two for the same group and index the later one
            // stays.
            if (s.index < group.size()) {
                group[s.index] = s.value;
            }
        }
        if (changes.name) {
            view->SetName(*changes.name);
        }
    }
    for (const std::uint16_t index : views) {
        if (CPlayerView* view = data.GetPlayerView(index)) {
            view->Encode();
            view->WriteName();
        }
    }
}

}  // namespace savedata
