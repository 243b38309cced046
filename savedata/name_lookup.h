#pragma once
// Where the names of the save's players and teams lie in EDIT.bin. Each
// lookup answers what a scan of its table in file order answers (the first
// record with the id), through maps built once per index build, so a build
// stays linear in the size of the files.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "savedata/bytes.h"
#include "savedata/first_occurrence_map.h"

namespace savedata {

struct EditPlayerMatch {
    std::size_t offset;  // of the EditPlayerRecord in EDIT.bin
    bool fallback;       // no record of his own: the player table's first record
};

class NameLookup {
  public:
    // edit and ml are the whole loaded images; builds the maps of whichever
    // file was forgotten.
    void Build(ConstBytes edit, ConstBytes ml);
    void Clear();
    // After a load of one file: the maps read from the other stay good.
    void ForgetEdit() { editBuilt_ = false; }
    void ForgetML() { mlBuilt_ = false; }
    bool IsBuilt() const { return editBuilt_ && mlBuilt_; }

    // The player table first, then his link to a created player, else the
    // fallback.
    EditPlayerMatch FindPlayer(std::uint32_t playerId) const;
    // Offset of the first EditTeamRecord with this id.
    std::optional<std::size_t> FindTeam(std::uint16_t editTeamId) const;

  private:
    bool editBuilt_ = false;
    bool mlBuilt_ = false;
    FirstOccurrenceMap players_;        // player id -> record offset
    FirstOccurrenceMap created_;        // created-player id -> record offset
    FirstOccurrenceMap linkedEditIds_;  // Master League player id -> created-player id
    FirstOccurrenceMap teams_;          // team id -> record offset
};

}  // namespace savedata
