// Kept commits opened again: the pair they were made on is loaded through
// the open commands (its files are as the kept note says: the notice
// checked), and each commit is made again through the history, as the
// window's Done makes it, so it is undoable and saved by the file commands
// like any other. Once this run keeps them in a journal of its own, the old
// one's files go, so that no later start offers them twice.

#include <algorithm>

#include "editor/editor_dlg.h"
#include "savedata/savedata.h"

namespace {

constexpr std::u16string_view kNotMade =
    u"The kept commits were not made again: they name players this save does not have.";

}  // namespace

bool CEditorDlg::ReopenKept(const editor::KeptJournal& kept) {
    if (!OpenFiles({kept.edit, kept.ml}, false) || !saveData_) {
        return false;
    }
    const std::uint16_t views = saveData_->GetViewCount();
    for (const editor::KeptCommit& commit : kept.commits) {
        if (std::any_of(commit.players.begin(), commit.players.end(),
                        [views](std::uint16_t v) { return v >= views; })) {
            ShowMessage(kNotMade);
            return false;
        }
    }
    const editor::HistoryCommit* last = nullptr;
    for (const editor::KeptCommit& commit : kept.commits) {
        const editor::HistoryCommit* made =
            history_.Commit(commit.changes, commit.players, *saveData_);
        unsaved_.Record(commit.changes, commit.players, *saveData_,
                        made != nullptr ? made->serial : 0);
        last = made != nullptr ? made : last;
    }
    if (unsaved_.AllKept()) {
        editor::RemoveKeptJournal(kept.stem);
    }
    if (last != nullptr) {
        ShowCommittedPlayer(*last);
    }
    return true;
}
