/*
 * Folds UTF-16 text one unit at a time so that names and queries can be compared: A-Z by
 * arithmetic, units from 0x00A0 up by binary search in the sorted table, and a unit without a row
 * passes through unchanged.
 */
#include "savedata/name_fold.h"

#include <algorithm>

namespace savedata {
namespace {

// Below this every unit but A-Z folds to itself: ASCII and the C1 controls.
constexpr char16_t kFirstTabled = 0x00A0;

const NameFoldRow* FindRow(char16_t unit) {
    const auto table = NameFoldTable();
    const auto* row = std::lower_bound(
        table.data(), table.data() + table.size(), unit,
        [](const NameFoldRow& candidate, char16_t wanted) { return candidate.from < wanted; });
    // lower_bound may stop at the end or at the row of a larger unit, so both are ruled out.
    return row != table.data() + table.size() && row->from == unit ? row : nullptr;
}

}  // namespace

void AppendFolded(std::u16string& out, std::u16string_view text) {
    for (const char16_t unit : text) {
        if (unit < kFirstTabled) {
            out += unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
            continue;
        }
        const NameFoldRow* row = FindRow(unit);
        if (row == nullptr) {
            out += unit;
            continue;
        }
        // A zero entry adds nothing, so a row can shorten the text or lengthen it.
        for (const char16_t to : row->to) {
            if (to != 0) {
                out += to;
            }
        }
    }
}

std::u16string Folded(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendFolded(out, text);
    return out;
}

}  // namespace savedata
