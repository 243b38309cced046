// The window's tables against template 129: every id a table names is a
// control of the template of the kind the table needs, and every drop-down
// list offers exactly the values its field takes.

#include "editor/control_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/dialog129.h"
#include "savedata/value_domains.h"

namespace {

using platform::ui::ControlKind;

ControlKind KindOf(int id) {
    const auto* control = resources::Dialog129().Find(id);
    return control != nullptr ? control->kind : ControlKind::kDialog;
}

TEST(ControlTablesTest, EveryIdNamesATemplateControlOfTheTablesKind) {
    std::set<int> seen;
    std::size_t rows = 0;
    for (const editor::PanelTable& table : editor::PanelTables) {
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row, ++rows) {
            SCOPED_TRACE(row->controlId);
            EXPECT_EQ(KindOf(row->controlId), table.kind);
            EXPECT_TRUE(seen.insert(row->controlId).second) << "named twice";
        }
    }
    EXPECT_EQ(rows, 26u + 5 + 12 + 19 + 23 + 8);
    EXPECT_EQ(KindOf(editor::kAgeControl), ControlKind::kEdit);
    EXPECT_EQ(KindOf(editor::kWillRetireControl), ControlKind::kCheckBox);
    for (const std::uint16_t id : editor::SkinnedButtons) {
        EXPECT_EQ(KindOf(id), ControlKind::kPushButton) << id;
    }
    std::size_t labels = 0;
    for (const editor::PositionLabel* row = editor::PositionLabels.data(); row->controlId != 0;
         ++row, ++labels) {
        EXPECT_EQ(KindOf(row->controlId), ControlKind::kStatic) << row->controlId;
    }
    EXPECT_EQ(labels, editor::kPositionLabelCount);
}

// A list's item index is the value it shows. The training lists stop at 6,
// the game's own menu's top, below what the field can hold.
TEST(ControlTablesTest, DropDownListsOfferTheirFieldsValues) {
    for (const editor::PanelTable& table : editor::PanelTables) {
        if (table.kind != ControlKind::kComboBox) {
            continue;
        }
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row) {
            SCOPED_TRACE(row->controlId);
            const auto domain = savedata::DomainOf(table.group, row->attributeIndex);
            const auto items = resources::Dialog129().Find(row->controlId)->items.size();
            EXPECT_EQ(domain.low, 0);
            if (table.group == savedata::AttributeGroup::kTraining) {
                EXPECT_EQ(items, 7u);
                EXPECT_LE(static_cast<int>(items), domain.Size());
            } else {
                EXPECT_EQ(static_cast<int>(items), domain.Size());
            }
        }
    }
}

}  // namespace
