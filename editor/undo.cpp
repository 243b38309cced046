// Undo and redo of commits, and the window's commands that reach them. Both
// run while browsing only: in edit mode the panel holds typing that refers
// to the player as he is now. Each shows the first player the commit
// touched, selected in the lists as the user's clicks would select him, so
// that what changed back is on the screen.

#include "editor/command_table.h"
#include "editor/editor_dlg.h"
#include "platform/ui/commands.h"
#include "savedata/savedata.h"

bool CEditorDlg::CommandEnabled(UINT id) const {
    switch (id) {
        case editor::kUndoCommand:
            return !editing_ && saveData_ && history_.CanUndo();
        case editor::kRedoCommand:
            return !editing_ && saveData_ && history_.CanRedo();
        // In edit mode the lists are locked, and with them what Find selects.
        case editor::kFindCommand:
            return !editing_ && saveData_ && saveData_->GetGroupCount() > 0;
        case editor::kReviewCommand:
            return saveData_ != nullptr;
        default:
            return false;
    }
}

void CEditorDlg::OnUndo() {
    if (!CommandEnabled(editor::kUndoCommand)) {
        return;
    }
    if (const editor::HistoryCommit* commit = history_.Undo(*saveData_)) {
        unsaved_.Undone(commit->serial);
        ShowCommittedPlayer(*commit);
    }
}

void CEditorDlg::OnRedo() {
    if (!CommandEnabled(editor::kRedoCommand)) {
        return;
    }
    if (const editor::HistoryCommit* commit = history_.Redo(*saveData_)) {
        unsaved_.Record(commit->changes, commit->players, *saveData_, commit->serial);
        ShowCommittedPlayer(*commit);
    }
}

void CEditorDlg::ShowCommittedPlayer(const editor::HistoryCommit& commit) {
    if (!saveData_ || commit.players.empty() || groupList_ == nullptr || teamList_ == nullptr ||
        playerList_ == nullptr) {
        return;
    }
    const std::uint16_t first = commit.players.front();
    for (std::uint16_t g = 0; g < saveData_->GetGroupCount(); ++g) {
        const TeamGroup* group = saveData_->GetGroup(g);
        const std::size_t teams = std::min<std::size_t>(group->teamCount, group->teams.size());
        for (std::size_t t = 0; t < teams; ++t) {
            const TeamEntry& team = group->teams[t];
            const std::size_t players =
                std::min<std::size_t>(team.playerCount, team.players.size());
            for (std::size_t p = 0; p < players; ++p) {
                if (team.players[p] != first) {
                    continue;
                }
                groupList_->SetCurSel(g);
                OnGroupSelected();
                teamList_->SetCurSel(static_cast<int>(t));
                OnTeamSelected();
                playerList_->SetSel(-1, 0);
                playerList_->SetSel(static_cast<int>(p), 1);
                playerList_->SetCaretIndex(static_cast<int>(p));
                OnPlayerSelected();
                return;
            }
        }
    }
    // A player filed under no team: the lists show his new values where
    // they show him.
    OnTeamSelected();
}
