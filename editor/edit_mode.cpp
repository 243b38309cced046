// Edit mode on the player panel: Edit unlocks it, Done commits, Cancel
// discards. A commit stores on every selected player exactly the values the
// user changed relative to the player shown (the caret player); a value left
// as shown is never copied from him to the others. Every switch and read is
// a loop over the panel's bindings; no code names a panel control of its own.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "editor/editor_dlg.h"
#include "editor/panel_fields.h"
#include "resources/control_ids.h"
#include "savedata/edit_layout.h"
#include "savedata/name_field.h"
#include "savedata/savedata.h"
#include "savedata/value_domains.h"

namespace {

namespace ids = resources::ids;
using editor::IsChecked;
using editor::ReadSigned;
using editor::ReadUnsigned;
using savedata::AttributeGroup;

constexpr int kAllSixItem = 6;
// A team holds at most 32 players, so a selection never holds more.
constexpr int kMaxSelection = 32;

constexpr std::u16string_view kNameBorrowed =
    u"This player's name cannot be changed: this EDIT.bin has no name record of his own. The "
    u"name shown is the one of the record that players without a name fall back on, and "
    u"changing it would rename all of them.";

// "+" and "-" may meet a pasted minus sign: shown as the signed number it is.
void SetSigned(CWnd* field, int value) {
    if (field == nullptr) {
        return;
    }
    field->SetWindowText(platform::DecimalText(value));
}

int StepUp(int value, int step) {
    return std::min(value + step, savedata::kStatMax);
}

int StepDown(int value, int step) {
    return std::max(value - step, 0);
}

bool InGroup(const editor::PanelField& field, AttributeGroup group) {
    return field.Row() != nullptr && field.Row()->group == group;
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

const CPlayerView* CEditorDlg::OnePlayerShown(bool on) const {
    if (!on || playerList_ == nullptr || playerList_->GetSelCount() != 1) {
        return nullptr;
    }
    const CPlayerView* shown = CaretPlayer();
    return shown != nullptr && playerList_->GetSel(playerList_->GetCaretIndex()) > 0 ? shown
                                                                                     : nullptr;
}

bool CEditorDlg::NameEditable(bool on) const {
    const CPlayerView* shown = OnePlayerShown(on);
    return shown != nullptr && !shown->IsNameBorrowed();
}

bool CEditorDlg::NameBorrowedInEdit() const {
    const CPlayerView* shown = OnePlayerShown(editing_);
    return shown != nullptr && shown->IsNameBorrowed();
}

bool CEditorDlg::NameTypingAccepted(std::u16string_view text) const {
    // A name field holds 46 bytes of UTF-8: a longer name would be cut on
    // the way into the file, after the box had shown it whole.
    return !NameBorrowedInEdit() &&
           savedata::StoredName(text, savedata::edit::kPlayerNameSize) == text;
}

void CEditorDlg::OnNameRefused() {
    if (NameBorrowedInEdit()) {
        ShowMessage(kNameBorrowed);
    }
}

editor::PanelLocks CEditorDlg::Locks(bool on) const {
    // Only the user's own players train, and only a player with a training
    // record can store a level.
    const CPlayerView* shown = CaretPlayer();
    const CPlayerView* one = OnePlayerShown(on);
    return {on, NameEditable(on),
            on && ShowsMyClub() && shown != nullptr && shown->HasTrainingRecord(),
            one != nullptr && one->IsNameBorrowed()};
}

void CEditorDlg::SetEditMode(bool on) {
    editing_ = on;
    const editor::PanelLocks locks = Locks(on);
    for (CWnd* control :
         std::initializer_list<CWnd*>{doneButton_, cancelButton_, stepUpButton_, stepDownButton_}) {
        if (control != nullptr) {
            control->EnableWindow(on ? 1 : 0);
        }
    }
    // The selection, and with it the reference player, stays fixed while editing.
    for (CWnd* control : std::initializer_list<CWnd*>{teamList_, playerList_, groupList_,
                                                      selectMyClubButton_, editButton_}) {
        if (control != nullptr) {
            control->EnableWindow(on ? 0 : 1);
        }
    }
    if (allSixButton_ != nullptr) {
        allSixButton_->EnableWindow(locks.training ? 1 : 0);
    }
    for (const editor::PanelField& field : fields_) {
        field.Lock(locks);
    }
    // Enter commits while editing and starts an edit otherwise.
    SetDefID(static_cast<UINT>(on ? ids::kDone : ids::kEdit));
    UpdateCardLimit(on);
    MoveFocusForMode(on);
}

void CEditorDlg::MoveFocusForMode(bool on) {
    // The button pressed is disabled now, and a disabled window keeps no
    // focus the keyboard can use: it goes where the next keys belong, the
    // panel's first field that takes typing, or the player list for the
    // next Enter.
    CWnd* target = on ? FirstEditableField() : playerList_;
    if (target != nullptr && target->IsWindowEnabled()) {
        target->SetFocus();
    }
}

CWnd* CEditorDlg::FirstEditableField() const {
    for (const editor::PanelField& field : fields_) {
        CWnd* control = field.Control();
        if (control == nullptr || !control->IsWindowEnabled()) {
            continue;
        }
        if (field.Box() == nullptr || (field.Box()->GetStyle() & ES_READONLY) == 0) {
            return control;
        }
    }
    return nullptr;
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
    const bool full = checked == savedata::kCardLimit;
    for (CButton* box : cardChecks) {
        if (box != nullptr) {
            box->EnableWindow(!full || IsChecked(box) ? 1 : 0);
        }
    }
    ShowCardCount(static_cast<int>(checked));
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
    for (const editor::PanelField& field : fields_) {
        if (InGroup(field, AttributeGroup::kTraining) && field.List() != nullptr) {
            field.List()->SetCurSel(kAllSixItem);
        }
    }
}

void CEditorDlg::StepStats(int (*f)(int value, int step)) {
    const int step = static_cast<int>(ReadUnsigned(stepEdit_) & 0xFFu);
    for (const editor::PanelField& field : fields_) {
        if (InGroup(field, AttributeGroup::kStats)) {
            SetSigned(field.Box(), f(ReadSigned(field.Box()), step));
        }
    }
}

void CEditorDlg::OnStepUp() {
    StepStats(StepUp);
}

void CEditorDlg::OnStepDown() {
    StepStats(StepDown);
}

savedata::ChangeSet CEditorDlg::ReadChanges(const CPlayerView& reference) {
    savedata::ChangeSet changes;
    const editor::PanelLocks locks = Locks(true);
    for (const editor::PanelField& field : fields_) {
        field.ReadBack(reference, locks, changes);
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
        const savedata::ChangeSet changes = ReadChanges(*reference);
        const std::span<const std::uint16_t> players(selection.data(),
                                                     static_cast<std::size_t>(count));
        const editor::HistoryCommit* commit = history_.Commit(changes, players, *saveData_);
        unsaved_.Record(changes, players, *saveData_, commit != nullptr ? commit->serial : 0);
        // Without a rename the panel keeps what was typed (a clamped age
        // already corrected).
        if (changes.name) {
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
