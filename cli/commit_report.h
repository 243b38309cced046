#pragma once
// What a run of commits really wrote. A commit encodes every player it
// names, and the encode also settles what the save model normalises (the
// card limit, the age kept within 15-46, an injury of 3 stored as 0, no
// Goalkeeper level without the GK position, a name cut to its field); so
// the report compares each committed player as stored after the commits
// with the player before, value by value, and says which differences the
// model made and which values asked for were not stored.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/edits.h"
#include "savedata/savedata.h"

namespace cli {

struct StoredChange {
    std::uint16_t index;
    std::string playerName;  // as stored before
    std::string_view column;
    std::string before, after;
    std::string note;      // why the model stored it so; empty for a value as asked
    bool changed;          // after differs from before
    std::string unstored;  // the value asked for, when it was not stored; else empty
};

class CommitReport {
  public:
    // Takes every player the commits name, as he stands before them.
    CommitReport(const CSaveData& data, const std::vector<Commit>& commits);

    // After ApplyCommits: reads the players back from the buffers (the
    // index is rebuilt, so the views show what the files will hold) and
    // compares them with what was taken.
    void Compare(CSaveData& data);

    // One line per difference, `index (name): column old -> new`, the
    // model's own marked, then the counts.
    void Print(std::ostream& out) const;

    std::size_t ChangeCount() const { return changeCount_; }
    std::size_t PlayerCount() const { return playersChanged_; }

  private:
    struct Asked {
        std::map<std::pair<int, int>, std::uint8_t> values;  // (group, index) -> value, last wins
        const std::u16string* name = nullptr;
    };
    struct Player {
        std::uint16_t index;
        CPlayerView before;
        Asked asked;
    };
    // What the name column of a report line says, when the name was asked
    // for or changed all the same.
    struct NameOutcome {
        bool asked = false, stored = true;
        bool overwritten = false;  // by a later rename through another player of its record
        std::string askedText, note;
    };
    NameOutcome CompareName(const Player& player, const CPlayerView& after) const;
    void ComparePlayer(const Player& player, const CPlayerView& after);

    std::vector<Player> players_;         // in the order the commits first name them
    std::vector<std::uint16_t> renamed_;  // the view of each rename, in the commits' order
    // After the commits: the view whose rename each renamed name record
    // holds, by the record's address (players with one record share it).
    std::map<const std::uint8_t*, std::uint16_t> lastRenameOfRecord_;
    std::vector<StoredChange> changes_;
    std::size_t changeCount_ = 0, playersChanged_ = 0, notStored_ = 0;
};

}  // namespace cli
