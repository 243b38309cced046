#pragma once
// Builds a matching EDIT.bin and Master League save in memory: groups, team
// slots, team records with names, players, name records, links, created
// players and training records, each at exact offsets, with correct
// checksums. Tests and the demo league state only what matters to them.
//
// A fresh builder describes an empty league: no groups, every team slot
// empty, no players, no training records. With a noise seed every other
// byte of both images is random, so a test can show that the model carries
// the bytes it does not own through unchanged.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "savedata/attributes.h"
#include "savedata/image_writer.h"

namespace savedata {

class LeagueBuilder {
  public:
    explicit LeagueBuilder(std::optional<std::uint32_t> noiseSeed = std::nullopt);

    ImageWriter& Edit() { return edit_; }
    ImageWriter& ML() { return ml_; }

    LeagueBuilder& SetTitle(std::u16string_view title);
    LeagueBuilder& SetClubId(std::uint16_t teamId);
    // Team counts by group id, then the 0 that ends the table.
    LeagueBuilder& SetGroupSizes(std::vector<std::uint8_t> sizes);
    // The ids of the groups that exist, in table order, then the 0xFF end.
    LeagueBuilder& SetGroupOrder(std::vector<std::uint8_t> ids);
    LeagueBuilder& PutSlot(std::size_t slot, std::uint16_t teamId, std::uint16_t editTeamId,
                           std::uint32_t groupWord = 0);
    LeagueBuilder& PutTeamRecord(std::size_t index, std::uint16_t teamId, std::string_view name);

    // Player record `index`, its fields encoded from values, and id 0 in the
    // record after it when that one is still unused, so the table ends there.
    LeagueBuilder& PutPlayer(std::size_t index, std::uint32_t playerId, std::uint16_t teamId,
                             const PlayerValues& values = {});
    LeagueBuilder& PutEditPlayer(std::size_t index, std::uint32_t playerId, std::string_view name);
    LeagueBuilder& PutCreatedPlayer(std::size_t index, std::uint32_t playerId,
                                    std::string_view name);
    LeagueBuilder& PutLink(std::size_t index, std::uint32_t mlPlayerId,
                           std::uint32_t createdPlayerId);
    // Appends a training record naming view `playerIndex`, with its 24-bit
    // level word and byte 83 as given, and keeps the table's end mark after it.
    LeagueBuilder& AddTraining(std::uint16_t playerIndex, std::uint32_t levelWord,
                               std::uint8_t byte83 = 0);
    LeagueBuilder& AddTraining(std::uint16_t playerIndex,
                               const std::array<std::uint8_t, 8>& levels);

    std::vector<std::uint8_t> FinishEdit() const { return edit_.Finish(); }
    std::vector<std::uint8_t> FinishML() const { return ml_.Finish(); }

    static std::size_t PlayerRecordOffset(std::size_t index);
    static std::size_t TrainingRecordOffset(std::size_t index);
    static std::size_t SlotOffset(std::size_t slot);
    static std::size_t EditPlayerOffset(std::size_t index);
    static std::size_t CreatedPlayerOffset(std::size_t index);
    static std::size_t TeamRecordOffset(std::size_t index);
    static std::size_t LinkOffset(std::size_t index);

  private:
    ImageWriter edit_;
    ImageWriter ml_;
    std::size_t trainingCount_ = 0;
    std::vector<bool> playerUsed_;
};

}  // namespace savedata
