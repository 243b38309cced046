#pragma once
// What the review compares with: each file of the pair as it was last
// loaded or saved, kept whole, so that the review of what a save would
// write is the save model's comparison of two leagues (savedata/
// league_diff.h), the one gaffer-cli diff prints, run on that pair and on
// the pair a save of both files would write now.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/unsaved_edits.h"

class CSaveData;

namespace editor {

class ReviewBase {
  public:
    // After a successful load or save of that kind: its image as it now is on disk.
    void Take(LeagueFile kind, const CSaveData& data);

    // The differences between the pair as loaded or last saved and what a
    // save of both files would write now, as gaffer-cli diff prints them
    // for those two pairs (UTF-8, one line each, the counts last).
    std::string ReviewText(const CSaveData& now) const;

  private:
    std::vector<std::uint8_t> edit_;
    std::vector<std::uint8_t> ml_;
};

}  // namespace editor
