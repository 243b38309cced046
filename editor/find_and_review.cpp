// The two commands that open a dialog of their own: Find, which selects the
// player chosen as the user's clicks would, and Review, which shows what a
// save would write. Their keys and menu entries call them.

#include "editor/editor_dlg.h"
#include "editor/find_dlg.h"
#include "editor/review_dlg.h"
#include "savedata/savedata.h"

void CEditorDlg::OpenFind() {
    // In edit mode the lists are locked, and with them what Find would select.
    if (!saveData_ || groupList_ == nullptr || teamList_ == nullptr || playerList_ == nullptr ||
        !playerList_->IsWindowEnabled() || saveData_->GetGroupCount() == 0) {
        return;
    }
    CFindDlg find(*saveData_, this);
    if (find.DoModal() == IDOK && find.Chosen()) {
        SelectPlace(*find.Chosen());
    }
}

void CEditorDlg::SelectPlace(const savedata::LeaguePlace& place) {
    if (place.team == nullptr) {
        return;
    }
    groupList_->SetCurSel(place.team->groupIndex);
    OnGroupSelected();
    teamList_->SetCurSel(place.team->teamIndex);
    OnTeamSelected();
    for (int item = 0; item < playerList_->GetCount(); ++item) {
        if (playerList_->GetItemData(item) == place.view) {
            // A click on a player selects him alone and puts the caret on him.
            playerList_->SetSel(-1, 0);
            playerList_->SetSel(item, 1);
            playerList_->SetCaretIndex(item);
            break;
        }
    }
    OnPlayerSelected();
    playerList_->SetFocus();
}

void CEditorDlg::OpenReview() {
    if (!saveData_) {
        return;
    }
    CReviewDlg review(reviewBase_.ReviewText(*saveData_), this);
    review.DoModal();
}
