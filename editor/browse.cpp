// The browsing column: groups, their teams, a team's players. Every step down
// the chain selects the first item and runs the next step itself, since a
// selection the program makes sends no notification.

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/editor_dlg.h"
#include "platform/text.h"
#include "savedata/savedata.h"

namespace {

// What GetCurSel's -1 for no selection becomes once narrowed to 16 bits.
constexpr std::uint16_t kNoSelection = 0xFFFF;

// The format must take exactly one int. A result longer than 31 characters would be cut, not
// overrun the buffer.
std::u16string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return platform::Utf8ToUtf16(text);
}

std::u16string PlayerCountText(int count) {
    return Format("%d / 32", count);
}

}  // namespace

int CEditorDlg::FillGroupList() {
    if (groupList_ == nullptr || !saveData_) {
        return 0;
    }
    // The team items refer to entries of the index being replaced: they go
    // first, with the players listed under them, so no item outlives its entry.
    if (teamList_ != nullptr) {
        teamList_->ResetContent();
    }
    if (playerList_ != nullptr) {
        playerList_->ResetContent();
    }
    if (playerCount_ != nullptr) {
        playerCount_->SetWindowText(PlayerCountText(0));
    }
    groupList_->ResetContent();
    // The item's position is the group's index, which OnGroupSelected relies on; the label counts
    // from 1, so index 0 reads "Group 1".
    for (int k = 0; k < saveData_->GetGroupCount(); ++k) {
        groupList_->AddString(Format("Group %d", k + 1));
    }
    return 1;
}

void CEditorDlg::OnGroupSelected() {
    if (!saveData_ || groupList_ == nullptr || groupList_->GetCount() <= 0) {
        return;
    }
    const auto position = static_cast<std::uint16_t>(groupList_->GetCurSel());
    const TeamGroup* group = saveData_->GetGroup(position);
    if (group == nullptr || teamList_ == nullptr) {
        return;
    }
    teamList_->ResetContent();
    const std::size_t count = std::min<std::size_t>(group->teamCount, group->teams.size());
    for (std::size_t t = 0; t < count; ++t) {
        const TeamEntry& entry = group->teams[t];
        // A team EDIT.bin has no record for (a mismatched pair) is still
        // one to choose: it goes by its id.
        const int item = teamList_->AddString(
            entry.Name().empty() ? u"team " + platform::Utf8ToUtf16(std::to_string(entry.teamId))
                                 : std::u16string(entry.Name()));
        teamList_->SetItemData(item, reinterpret_cast<DWORD_PTR>(&entry));
    }
    teamList_->SetCurSel(0);
    OnTeamSelected();
}

void CEditorDlg::OnTeamSelected() {
    if (!saveData_ || teamList_ == nullptr || playerList_ == nullptr ||
        teamList_->GetCount() <= 0) {
        return;
    }
    const auto position = static_cast<std::uint16_t>(teamList_->GetCurSel());
    if (position == kNoSelection) {
        return;
    }
    const auto* entry = reinterpret_cast<const TeamEntry*>(teamList_->GetItemData(position));
    if (entry == nullptr || saveData_->GetPlayerViews() == nullptr) {
        return;
    }
    playerList_->ResetContent();
    const std::size_t count = std::min<std::size_t>(entry->playerCount, entry->players.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t v = entry->players[i];
        const CPlayerView* view = saveData_->GetPlayerView(v);
        // A player without a view still gets an item, with a blank name, so the list has one item
        // per listed player.
        const int item = playerList_->AddString(view != nullptr ? view->GetName() : u"");
        // Unlike the team items, this holds the player's number, which OnPlayerSelected hands on
        // to ShowPlayer.
        playerList_->SetItemData(item, v);
    }
    if (playerCount_ != nullptr) {
        playerCount_->SetWindowText(PlayerCountText(entry->playerCount));
    }
    playerList_->SetSel(0, 1);
    OnPlayerSelected();
}

void CEditorDlg::OnPlayerSelected() {
    if (playerList_ == nullptr || playerList_->GetCount() < 1) {
        return;
    }
    // The caret names a single item even when several are selected, so one player is shown
    // whatever the selection holds.
    const int caret = playerList_->GetCaretIndex();
    ShowPlayer(static_cast<std::uint16_t>(playerList_->GetItemData(caret)));
}

void CEditorDlg::SelectMyClub() {
    if (!saveData_) {
        return;
    }
    const TeamEntry* club = saveData_->FindTeamEntry(saveData_->GetMyClubTeamId());
    // Tested before a list is touched, so a club that is not found leaves the current selection
    // alone.
    if (club == nullptr || groupList_ == nullptr || teamList_ == nullptr ||
        playerList_ == nullptr) {
        return;
    }
    // The order matters: OnGroupSelected refills the team list and selects its first team, so the
    // club can be picked only afterwards. OnTeamSelected then runs again to replace that first
    // team's players with the club's. Both indexes are used as item positions, so the lists must
    // keep the order of the index.
    groupList_->SetCurSel(club->groupIndex);
    OnGroupSelected();
    teamList_->SetCurSel(club->teamIndex);
    OnTeamSelected();
    playerList_->SetSel(0, 1);
    OnPlayerSelected();
    playerList_->SetFocus();
    if (editButton_ != nullptr) {
        editButton_->EnableWindow(1);
    }
    if (selectMyClubButton_ != nullptr) {
        selectMyClubButton_->EnableWindow(1);
    }
}
