#pragma once
// The window's work since the files were loaded, as a history of commits.
// Each commit is its change set and players, plus every byte it changed in
// either buffer (player records, training records, name fields) with what
// the byte held before and after. Undo puts the before-image back, redo the
// after-image; the views of the commit's players (and the players sharing
// their name records) are read again from those bytes, so the lists and the
// panel show what the files now hold. A new commit after undos drops the
// commits that could have been redone.
//
// The saved mark of each file is the point of the history its last save
// wrote; a save moves it and keeps the history. A load of either file
// replaces the bytes the history speaks of, so the window clears it then.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "editor/unsaved_edits.h"
#include "savedata/change_set.h"

class CSaveData;

namespace editor {

// A run of bytes one commit changed in one of the two buffers.
struct ChangedBytes {
    LeagueFile file;
    std::size_t offset;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

struct HistoryCommit {
    std::uint64_t serial = 0;  // unique within the run; what the kept edits know it by
    savedata::ChangeSet changes;
    std::vector<std::uint16_t> players;  // view indexes, in the order of the selection
    std::vector<ChangedBytes> bytes;
};

class CommitHistory {
  public:
    // Stores the change set on the views through the save model's one
    // commit operation and records what it changed. The commit, or null when
    // it named no player with a record.
    const HistoryCommit* Commit(const savedata::ChangeSet& changes,
                                std::span<const std::uint16_t> views, CSaveData& data);

    bool CanUndo() const { return applied_ > 0; }
    bool CanRedo() const { return applied_ < commits_.size(); }
    // The commit whose bytes were put back, or null when there is none.
    const HistoryCommit* Undo(CSaveData& data);
    const HistoryCommit* Redo(CSaveData& data);

    // After a successful save of that file: its mark is where the history stands.
    void Saved(LeagueFile file);
    // Whether the file on disk holds what memory holds, as far as this run's
    // commits go: no commit is between the mark and where the history stands.
    bool MatchesSaved(LeagueFile file) const;

    void Clear();
    std::size_t Size() const { return commits_.size(); }

  private:
    static void PutBack(const HistoryCommit& commit, bool after, CSaveData& data);

    std::vector<HistoryCommit> commits_;
    std::size_t applied_ = 0;  // commits_[0, applied_) are in the buffers
    // Per file: how many commits were applied at its last save; none once
    // the commits it wrote can no longer be reached (dropped for new ones).
    std::array<std::optional<std::size_t>, 2> marks_{std::size_t{0}, std::size_t{0}};
    std::uint64_t nextSerial_ = 1;
};

}  // namespace editor
