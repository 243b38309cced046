// The window's tables against template 129 and the catalogue of player
// values: every id a table names is a control of the template of the kind
// the table needs, labelled as the catalogue labels its value, and every
// drop-down list offers exactly the values its field takes, as they are shown.

#include "editor/control_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    EXPECT_EQ(rows, savedata::kValueCatalogue.size());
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

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

// Runs of blanks as one, none at either end: "P01    Classic No.10" is
// "P01 Classic No.10", "Dribble acc. " is "Dribble acc.".
std::string Collapsed(std::u16string_view text) {
    std::string out;
    for (const char c : Narrow(text)) {
        if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The catalogue's label of each value is what the window shows beside its
// control: a check box's own text, else the label before a box or list (the
// template's order) or, for a position's box, the label after it.
TEST(ControlTablesTest, EveryValuesLabelIsTheWindowsLabelOfItsControl) {
    const auto controls = resources::Dialog129().controls;
    for (const editor::PanelTable& table : editor::PanelTables) {
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row) {
            SCOPED_TRACE(row->controlId);
            const auto* value = savedata::FindValue(table.group, row->attributeIndex);
            ASSERT_NE(value, nullptr);
            const auto* control = resources::Dialog129().Find(row->controlId);
            ASSERT_NE(control, nullptr);
            const auto at = static_cast<std::size_t>(control - controls.data());
            std::u16string_view label = control->text;
            if (label.empty()) {
                const bool after = table.group == savedata::AttributeGroup::kPositions;
                ASSERT_TRUE(after ? at + 1 < controls.size() : at > 0);
                const auto& beside = controls[after ? at + 1 : at - 1];
                EXPECT_EQ(beside.kind, ControlKind::kStatic);
                label = beside.text;
            }
            EXPECT_EQ(Collapsed(label), value->label);
        }
    }
}

// Each list's items are its values as the catalogue shows them, item i the
// stored value i.
TEST(ControlTablesTest, ListItemsAreTheShownValues) {
    for (const editor::PanelTable& table : editor::PanelTables) {
        if (table.kind != ControlKind::kComboBox) {
            continue;
        }
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row) {
            SCOPED_TRACE(row->controlId);
            const auto& value = *savedata::FindValue(table.group, row->attributeIndex);
            const auto items = resources::Dialog129().Find(row->controlId)->items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(Narrow(items[i]),
                          savedata::ShownText(value, static_cast<std::uint8_t>(i)));
            }
        }
    }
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
