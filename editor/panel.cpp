// The player panel: every value of one player, shown through the control
// tables. Enabled and read-only states are edit mode's; showing never
// touches them.

#include <cstdio>
#include <string>

#include "editor/editor_dlg.h"
#include "editor/panel_fields.h"
#include "platform/text.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"

namespace {

namespace player = savedata::player;
using editor::SetChecked;
using editor::SetNumber;
using platform::ui::ControlKind;

// A value with no item (an attack level of 255, an injury of 3, a training
// level of 7) leaves the list without a selection.
void SelectValue(CComboBox* list, unsigned value) {
    if (list != nullptr) {
        list->SetCurSel(static_cast<int>(value) < list->GetCount() ? static_cast<int>(value) : -1);
    }
}

}  // namespace

bool CEditorDlg::ShowPlayer(std::uint16_t viewIndex) {
    if (!saveData_) {
        return false;
    }
    const CPlayerView* view = saveData_->GetPlayerView(viewIndex);
    if (view == nullptr) {
        return false;
    }
    const savedata::PlayerValues& values = view->Values();
    if (nameEdit_ != nullptr) {
        nameEdit_->SetWindowText(view->GetName());
    }
    SetNumber(ageEdit_, values.basics[player::kBasicAge]);
    SetChecked(willRetire_, values.basics[player::kBasicWillRetire] != 0);

    int cards = 0;
    for (std::size_t t = 0; t < editor::PanelTables.size(); ++t) {
        const editor::PanelTable& table = editor::PanelTables[t];
        const PanelControls& controls = panel_[t];
        const auto group = savedata::GroupValues(values, table.group);
        const bool isCard = table.group == savedata::AttributeGroup::kStyleCards ||
                            table.group == savedata::AttributeGroup::kSkillCards;
        std::size_t i = 0;
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row, ++i) {
            const std::uint8_t value = group[row->attributeIndex];
            switch (table.kind) {
                case ControlKind::kEdit:
                    SetNumber(controls.edits[i], value);
                    break;
                case ControlKind::kComboBox:
                    SelectValue(controls.combos[i], value);
                    break;
                default:
                    SetChecked(controls.checks[i], value != 0);
                    if (isCard && value != 0) {
                        ++cards;
                    }
                    break;
            }
        }
    }

    if (cardCounter_ != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / 11", cards);
        cardCounter_->SetWindowText(platform::Utf8ToUtf16(text));
    }
    return true;
}
