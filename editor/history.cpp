/*
 * Records each commit as the byte runs it changed, and moves the buffers back and forth by copying
 * those runs. A commit first copies the spans it may write, then applies the change set and
 * compares the spans with their copies. applied_ splits commits_ into those in the buffers and
 * those that can be redone; marks_ holds earlier values of applied_, which tell whether a file
 * still matches its last save.
 */
#include "editor/history.h"

#include <algorithm>
#include <cstring>

#include "savedata/savedata.h"

namespace editor {
namespace {

constexpr std::size_t Slot(LeagueFile file) {
    return file == LeagueFile::kEdit ? 0 : 1;
}

// A span of one of the buffers that a commit may write, and what it held.
struct Watched {
    LeagueFile file;
    std::size_t offset;
    std::size_t size;
    std::vector<std::uint8_t> before;
};

savedata::Bytes Buffer(const CSaveData& data, LeagueFile file) {
    return file == LeagueFile::kEdit ? data.EditBuffer() : data.MLBuffer();
}

void Watch(std::vector<Watched>& watched, const CSaveData& data, LeagueFile file,
           savedata::ConstBytes bytes) {
    const savedata::Bytes buffer = Buffer(data, file);
    // Only spans wholly inside the file's buffer are watched, because a run is stored as an offset
    // into it.
    if (bytes.empty() || bytes.data() < buffer.data() ||
        bytes.data() + bytes.size() > buffer.data() + buffer.size()) {
        return;
    }
    const auto offset = static_cast<std::size_t>(bytes.data() - buffer.data());
    // Players sharing a name record share its field.
    if (std::any_of(watched.begin(), watched.end(),
                    [&](const Watched& w) { return w.file == file && w.offset == offset; })) {
        return;
    }
    watched.push_back({file, offset, bytes.size(), {bytes.begin(), bytes.end()}});
}

// What a commit on these views can write: each one's records and name field.
std::vector<Watched> WatchViews(std::span<const std::uint16_t> views, const CSaveData& data) {
    std::vector<Watched> watched;
    for (const std::uint16_t index : views) {
        if (const CPlayerView* view = data.GetPlayerView(index)) {
            Watch(watched, data, LeagueFile::kML, view->RecordBytes());
            Watch(watched, data, LeagueFile::kML, view->TrainingRecordBytes());
            Watch(watched, data, LeagueFile::kEdit, view->NameFieldBytes());
        }
    }
    return watched;
}

// The bytes of each watched span that differ now, from the first that
// differs to the last.
std::vector<ChangedBytes> Changes(const std::vector<Watched>& watched, const CSaveData& data) {
    std::vector<ChangedBytes> changes;
    for (const Watched& w : watched) {
        const std::uint8_t* now = Buffer(data, w.file).data() + w.offset;
        std::size_t first = 0;
        // With 1 2 3 4 5 6 before and 1 9 3 8 5 6 now, first stops at 1 and last at 4, giving one
        // run from 2 3 4 to 9 3 8; the unchanged 3 goes along.
        while (first < w.size && now[first] == w.before[first]) {
            ++first;
        }
        if (first == w.size) {
            continue;
        }
        std::size_t last = w.size;
        while (now[last - 1] == w.before[last - 1]) {
            --last;
        }
        const auto from = static_cast<std::ptrdiff_t>(first);
        const auto to = static_cast<std::ptrdiff_t>(last);
        changes.push_back({w.file,
                           w.offset + first,
                           {w.before.begin() + from, w.before.begin() + to},
                           {now + from, now + to}});
    }
    return changes;
}

}  // namespace

const HistoryCommit* CommitHistory::Commit(const savedata::ChangeSet& changes,
                                           std::span<const std::uint16_t> views, CSaveData& data) {
    const std::vector<Watched> watched = WatchViews(views, data);
    savedata::ApplyChangeSet(changes, views, data);
    std::vector<ChangedBytes> bytes = Changes(watched, data);
    const std::uint64_t serial = nextSerial_++;
    // A commit that changed no byte has nothing to undo.
    if (bytes.empty()) {
        return nullptr;
    }
    // Drops what could be redone. With five commits and applied_ at 3, the last two go; a mark at
    // 5 is reset, while one at 3 can still be reached.
    commits_.resize(applied_);
    for (auto& mark : marks_) {
        if (mark && *mark > applied_) {
            mark.reset();
        }
    }
    commits_.push_back({serial, changes, {views.begin(), views.end()}, std::move(bytes)});
    ++applied_;
    // Points into commits_, so a later commit or Clear can invalidate it.
    return &commits_.back();
}

// Writes stored bytes over whatever is there, so commits must be put back one at a time and in
// order, as Undo and Redo do by moving applied_ by one.
void CommitHistory::PutBack(const HistoryCommit& commit, bool after, CSaveData& data) {
    for (const ChangedBytes& run : commit.bytes) {
        const std::vector<std::uint8_t>& image = after ? run.after : run.before;
        std::memcpy(Buffer(data, run.file).data() + run.offset, image.data(), image.size());
    }
    // Reloaded after all the runs are written, since one player's data can lie in several.
    for (const std::uint16_t index : commit.players) {
        if (CPlayerView* view = data.GetPlayerView(index)) {
            view->Reload();
        }
    }
}

const HistoryCommit* CommitHistory::Undo(CSaveData& data) {
    if (!CanUndo()) {
        return nullptr;
    }
    // With applied_ at 3 this takes commits_[2] and leaves 2; Redo would then take commits_[2]
    // again.
    const HistoryCommit& commit = commits_[--applied_];
    PutBack(commit, false, data);
    return &commit;
}

const HistoryCommit* CommitHistory::Redo(CSaveData& data) {
    if (!CanRedo()) {
        return nullptr;
    }
    const HistoryCommit& commit = commits_[applied_++];
    PutBack(commit, true, data);
    return &commit;
}

void CommitHistory::Saved(LeagueFile file) {
    marks_[Slot(file)] = applied_;
}

bool CommitHistory::MatchesSaved(LeagueFile file) const {
    const auto& mark = marks_[Slot(file)];
    if (!mark) {
        return false;
    }
    // The mark lies ahead after undos: saved at 5 and undone to 3, commits_[3] and commits_[4] are
    // checked. Two later commits that cancel each other out still count as a difference.
    const std::size_t from = std::min(*mark, applied_);
    const std::size_t to = std::max(*mark, applied_);
    return std::none_of(
        commits_.begin() + static_cast<std::ptrdiff_t>(from),
        commits_.begin() + static_cast<std::ptrdiff_t>(to), [file](const HistoryCommit& c) {
            return std::any_of(c.bytes.begin(), c.bytes.end(),
                               [file](const ChangedBytes& b) { return b.file == file; });
        });
}

void CommitHistory::Clear() {
    commits_.clear();
    applied_ = 0;
    // Both files match right after this, as no commit lies between mark and applied_. nextSerial_
    // runs on, so serials are not reused.
    marks_ = {std::size_t{0}, std::size_t{0}};
}

}  // namespace editor
