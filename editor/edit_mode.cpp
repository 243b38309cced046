// Edit mode on the player panel: Edit unlocks it, Done commits, Cancel
// discards. A commit stores on every selected player exactly the values the
// user changed relative to the player shown (the caret player); a value left
// as shown is never copied from him to the others. Every switch and read is
// a loop over the panel tables; no code names a panel control of its own.

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <span>

#include "editor/editor_dlg.h"
#include "editor/panel_fields.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "platform/ui/text_case.h"
#include "resources/control_ids.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"

namespace {

namespace ids = resources::ids;
namespace player = savedata::player;
using editor::IsChecked;
using editor::ReadSigned;
using editor::ReadUnsigned;
using editor::SetNumber;
using platform::ui::ControlKind;
using savedata::AttributeGroup;
using savedata::Setting;

constexpr int kStatHigh = 99;
constexpr int kAllSixItem = 6;
// A team holds at most 32 players, so a selection never holds more.
constexpr int kMaxSelection = 32;

bool IsCardGroup(AttributeGroup group) {
    return group == AttributeGroup::kStyleCards || group == AttributeGroup::kSkillCards;
}

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// "+" and "-" may meet a pasted minus sign: shown as the signed number it is.
void SetSigned(CWnd* field, int value) {
    if (field == nullptr) {
        return;
    }
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    field->SetWindowText(std::u16string(digits, digits + (n > 0 ? n : 0)));
}

int StepUp(int value, int step) {
    return std::min(value + step, kStatHigh);
}

int StepDown(int value, int step) {
    return std::max(value - step, 0);
}

}  // namespace

CPlayerView* CEditorDlg::CaretPlayer() const {
    if (!saveData_ || playerList_ == nullptr || playerList_->GetCount() < 1) {
        return nullptr;
    }
    const int caret = playerList_->GetCaretIndex();
    if (caret < 0) {
        return nullptr;
    }
    return saveData_->GetPlayerView(static_cast<std::uint16_t>(playerList_->GetItemData(caret)));
}

bool CEditorDlg::ShowsMyClub() const {
    if (!saveData_ || teamList_ == nullptr) {
        return false;
    }
    const int current = teamList_->GetCurSel();
    if (current < 0) {
        return false;
    }
    const auto* entry = reinterpret_cast<const TeamEntry*>(teamList_->GetItemData(current));
    return entry != nullptr && entry->teamId == saveData_->GetMyClubTeamId();
}

bool CEditorDlg::NameEditable(bool on) const {
    if (!on || playerList_ == nullptr || playerList_->GetSelCount() != 1) {
        return false;
    }
    const CPlayerView* shown = CaretPlayer();
    return shown != nullptr && playerList_->GetSel(playerList_->GetCaretIndex()) > 0 &&
           !shown->IsNameBorrowed();
}

void CEditorDlg::SetEditMode(bool on) {
    const BOOL editing = on ? 1 : 0;
    const BOOL browsing = on ? 0 : 1;
    if (nameEdit_ != nullptr) {
        nameEdit_->SetReadOnly(NameEditable(on) ? 0 : 1);
    }
    if (ageEdit_ != nullptr) {
        ageEdit_->SetReadOnly(browsing);
    }
    for (CWnd* control : std::initializer_list<CWnd*>{willRetire_, doneButton_, cancelButton_,
                                                      stepUpButton_, stepDownButton_}) {
        if (control != nullptr) {
            control->EnableWindow(editing);
        }
    }
    // The selection, and with it the reference player, stays fixed while editing.
    for (CWnd* control : std::initializer_list<CWnd*>{teamList_, playerList_, groupList_,
                                                      selectMyClubButton_, editButton_}) {
        if (control != nullptr) {
            control->EnableWindow(browsing);
        }
    }
    // Only the user's own players train, and only a player with a training
    // record can store a level.
    const CPlayerView* shown = CaretPlayer();
    const BOOL training = on && ShowsMyClub() && shown != nullptr && shown->HasTrainingRecord();
    if (allSixButton_ != nullptr) {
        allSixButton_->EnableWindow(training);
    }
    for (std::size_t t = 0; t < editor::PanelTables.size(); ++t) {
        const editor::PanelTable& table = editor::PanelTables[t];
        if (IsCardGroup(table.group)) {
            continue;  // the card limit decides (UpdateCardLimit)
        }
        const BOOL enable = table.group == AttributeGroup::kTraining ? training : editing;
        const PanelControls& controls = panel_[t];
        for (CEdit* field : controls.edits) {
            if (field != nullptr) {
                field->SetReadOnly(browsing);
            }
        }
        for (CComboBox* list : controls.combos) {
            if (list != nullptr) {
                list->EnableWindow(enable);
            }
        }
        for (CButton* box : controls.checks) {
            if (box != nullptr) {
                box->EnableWindow(enable);
            }
        }
    }
    // Enter commits while editing and starts an edit otherwise.
    SetDefID(static_cast<UINT>(on ? ids::kDone : ids::kEdit));
    UpdateCardLimit(on);
}

void CEditorDlg::UpdateCardLimit(bool on) {
    if (!on) {
        for (CButton* box : cardChecks) {
            if (box != nullptr) {
                box->EnableWindow(0);
            }
        }
        return;
    }
    const auto checked =
        static_cast<std::size_t>(std::count_if(cardChecks.begin(), cardChecks.end(), IsChecked));
    // At the limit only unchecking is possible; a player stored with more
    // cards keeps every box until he is back within it.
    const bool full = checked == CPlayerView::kCardLimit;
    for (CButton* box : cardChecks) {
        if (box != nullptr) {
            box->EnableWindow(!full || IsChecked(box) ? 1 : 0);
        }
    }
    if (cardCounter_ != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(checked),
                      static_cast<int>(CPlayerView::kCardLimit));
        cardCounter_->SetWindowText(platform::Utf8ToUtf16(text));
    }
}

void CEditorDlg::OnCardClicked() {
    UpdateCardLimit(true);
}

void CEditorDlg::OnEdit() {
    SetEditMode(true);
}

void CEditorDlg::OnCancelEdit() {
    if (!saveData_ || playerList_ == nullptr) {
        return;
    }
    // Showing the caret player again discards everything typed.
    if (playerList_->GetCount() > 0 && playerList_->GetCaretIndex() >= 0) {
        ShowPlayer(
            static_cast<std::uint16_t>(playerList_->GetItemData(playerList_->GetCaretIndex())));
    }
    SetEditMode(false);
}

void CEditorDlg::OnAllSix() {
    if (!saveData_) {
        return;
    }
    for (std::size_t t = 0; t < editor::PanelTables.size(); ++t) {
        if (editor::PanelTables[t].group != AttributeGroup::kTraining) {
            continue;
        }
        for (CComboBox* list : panel_[t].combos) {
            if (list != nullptr) {
                list->SetCurSel(kAllSixItem);
            }
        }
    }
}

void CEditorDlg::StepStats(int (*f)(int value, int step)) {
    const int step = static_cast<int>(ReadUnsigned(stepEdit_) & 0xFFu);
    for (std::size_t t = 0; t < editor::PanelTables.size(); ++t) {
        if (editor::PanelTables[t].group != AttributeGroup::kStats) {
            continue;
        }
        for (CEdit* field : panel_[t].edits) {
            SetSigned(field, f(ReadSigned(field), step));
        }
    }
}

void CEditorDlg::OnStepUp() {
    StepStats(StepUp);
}

void CEditorDlg::OnStepDown() {
    StepStats(StepDown);
}

savedata::ChangeSet CEditorDlg::ReadChanges(const CPlayerView& reference, std::size_t selected,
                                            bool& renamed) {
    savedata::ChangeSet changes;
    const savedata::PlayerValues& shown = reference.Values();

    // A change of letter case alone is no rename.
    if (selected == 1 && nameEdit_ != nullptr && NameEditable(true)) {
        std::u16string typed = nameEdit_->GetWindowText();
        if (!platform::ui::EqualIgnoringCase(typed, reference.GetName())) {
            changes.name = std::move(typed);
            renamed = true;
        }
    }

    // The age box has no length limit: a long number saturates, then clamps.
    if (ageEdit_ != nullptr) {
        const int typed = platform::WideToLong(ageEdit_->GetWindowText());
        if (typed != shown.basics[player::kBasicAge]) {
            const int age = std::clamp<int>(typed, player::kAgeMin, player::kAgeMax);
            if (age != typed) {
                SetNumber(ageEdit_, static_cast<unsigned>(age));
            }
            changes.settings.push_back(
                {AttributeGroup::kBasics, Byte(player::kBasicAge), Byte(age)});
        }
    }

    if (willRetire_ != nullptr &&
        IsChecked(willRetire_) != (shown.basics[player::kBasicWillRetire] != 0)) {
        changes.settings.push_back({AttributeGroup::kBasics, Byte(player::kBasicWillRetire),
                                    Byte(IsChecked(willRetire_) ? 1 : 0)});
    }

    for (std::size_t t = 0; t < editor::PanelTables.size(); ++t) {
        const editor::PanelTable& table = editor::PanelTables[t];
        const PanelControls& controls = panel_[t];
        const auto values = savedata::GroupValues(shown, table.group);
        std::size_t i = 0;
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row, ++i) {
            const std::uint8_t was = values[row->attributeIndex];
            const Setting change{table.group, Byte(row->attributeIndex), 0};
            switch (table.kind) {
                case ControlKind::kEdit: {
                    if (controls.edits[i] == nullptr) {
                        break;
                    }
                    const auto value = Byte(static_cast<int>(ReadUnsigned(controls.edits[i])));
                    if (value != was) {
                        changes.settings.push_back({change.group, change.index, value});
                    }
                    break;
                }
                case ControlKind::kComboBox: {
                    // A list without a selection counts as unchanged.
                    const int item =
                        controls.combos[i] != nullptr ? controls.combos[i]->GetCurSel() : CB_ERR;
                    if (item >= 0 && item != was) {
                        changes.settings.push_back({change.group, change.index, Byte(item)});
                    }
                    break;
                }
                default: {
                    if (controls.checks[i] == nullptr) {
                        break;
                    }
                    const bool set = IsChecked(controls.checks[i]);
                    if (set != (was != 0)) {
                        changes.settings.push_back({change.group, change.index, Byte(set ? 1 : 0)});
                    }
                    break;
                }
            }
        }
    }
    return changes;
}

void CEditorDlg::OnDone() {
    if (!saveData_ || saveData_->GetPlayerViews() == nullptr) {
        return;  // still editing
    }
    if (const CPlayerView* reference = CaretPlayer()) {
        std::array<int, kMaxSelection> items{};
        const int count = std::max(0, playerList_->GetSelItems(kMaxSelection, items.data()));
        std::array<std::uint16_t, kMaxSelection> selection{};
        for (int k = 0; k < count; ++k) {
            selection[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(
                playerList_->GetItemData(items[static_cast<std::size_t>(k)]));
        }
        bool renamed = false;
        const savedata::ChangeSet changes =
            ReadChanges(*reference, static_cast<std::size_t>(count), renamed);
        savedata::ApplyChangeSet(
            changes, std::span(selection.data(), static_cast<std::size_t>(count)), *saveData_);
        unsaved_.Record(changes, std::span(selection.data(), std::size_t(count)), *saveData_);
        // Without a rename the panel keeps what was typed (a clamped age
        // already corrected).
        if (renamed) {
            RefreshAfterRename();
        }
    }
    SetEditMode(false);
}

void CEditorDlg::RefreshAfterRename() {
    if (playerList_ == nullptr) {
        return;
    }
    const int caret = playerList_->GetCaretIndex();
    OnTeamSelected();
    playerList_->SetSel(-1, 0);
    playerList_->SetSel(caret, 1);
    // Selecting an item leaves the caret where it was; it goes back to the
    // renamed player, so he is the one shown.
    playerList_->SetCaretIndex(caret);
    OnPlayerSelected();
}
