/*
 * Turns typed calls into puts at computed offsets in two images, edit_ and ml_. The constructor
 * lays any noise first and the marks of an empty league over it, so later calls start from tables
 * that already end properly. Methods that write a table ending in a mark rewrite the mark
 * themselves; only trainingCount_ and playerUsed_ carry bookkeeping from call to call. Players,
 * slots, names and links go to an explicit index in any order, while AddTraining appends, so its
 * call order is the record order.
 */
#include "savedata/league_builder.h"

#include <stdexcept>

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"
#include "savedata/player_codec.h"
#include "savedata/player_record_layout.h"

namespace savedata {
namespace {

// Callers check before their first put, so a call refused here leaves both images as they were.
void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::out_of_range(what);
    }
}

}  // namespace

LeagueBuilder::LeagueBuilder(std::optional<std::uint32_t> noiseSeed)
    : edit_(FileKind::kEdit), ml_(FileKind::kMasterLeague), playerUsed_(ml::kPlayerRecordCount) {
    // Noise covers the whole image, so it has to come before every mark below or it would wipe
    // them out.
    if (noiseSeed) {
        edit_.FillNoise(*noiseSeed);
        // The XOR gives the second image a seed different from the first.
        ml_.FillNoise(*noiseSeed ^ 0x9E3779B9u);
        // Random team ids would shadow the records a test places.
        for (std::size_t i = 0; i < edit::kTeamRecordCount; ++i) {
            edit_.PutU16(TeamRecordOffset(i) + edit::kTeamIdOffset, 0xFFFF);
        }
    }
    // Needed without noise too: a zero-filled slot would read as team id 0, not as empty.
    for (std::size_t slot = 0; slot < ml::kTeamSlotCount; ++slot) {
        ml_.PutU16(SlotOffset(slot) + ml::kSlotTeamIdOffset, ml::kEmptySlotTeamId);
    }
    // Empty lists still write their terminators, a 0 size and a 0xFF id, each in the first entry.
    SetGroupSizes({});
    SetGroupOrder({});
    // Id 0 in the first record makes the player table empty; a noise id there would let a reader
    // run on into random records.
    ml_.PutU32(PlayerRecordOffset(0) + player::kPlayerIdOffset, 0);
    // Zero fill does not read as 0xFFFF, so the empty table needs its mark written. AddTraining
    // later overwrites it and sets a new one.
    ml_.PutU16(TrainingRecordOffset(0), player::kTrainingTableEndMark);
}

// The offset helpers do no range check; the Put methods do that first. Record 2 lies at 12,364 +
// 128 * 2 = 12,620.
std::size_t LeagueBuilder::PlayerRecordOffset(std::size_t index) {
    return ml::kPlayerTableOffset + ml::kPlayerRecordSize * index;
}
std::size_t LeagueBuilder::TrainingRecordOffset(std::size_t index) {
    return ml::kTrainingTableOffset + ml::kTrainingRecordSize * index;
}
std::size_t LeagueBuilder::SlotOffset(std::size_t slot) {
    return ml::kTeamSlotTableOffset + ml::kTeamSlotSize * slot;
}
std::size_t LeagueBuilder::EditPlayerOffset(std::size_t index) {
    return edit::kPlayerTableOffset + edit::kPlayerRecordSize * index;
}
// Created players have the same record size as the other name records, which lets PutNameRecord
// serve both tables.
std::size_t LeagueBuilder::CreatedPlayerOffset(std::size_t index) {
    return edit::kCreatedPlayerTableOffset + edit::kPlayerRecordSize * index;
}
std::size_t LeagueBuilder::TeamRecordOffset(std::size_t index) {
    return edit::kTeamTableOffset + edit::kTeamRecordSize * index;
}
std::size_t LeagueBuilder::LinkOffset(std::size_t index) {
    return ml::kLinkTableOffset + ml::kLinkRecordSize * index;
}

LeagueBuilder& LeagueBuilder::SetTitle(std::u16string_view title) {
    // Strictly less, to leave room for the zero unit: at most 191 units and the zero fill the 384
    // bytes.
    Require(title.size() < ml::kTitleMaxUnits, "title too long");
    ml_.PutUtf16(ml::kTitleOffset, title);
    return *this;
}

LeagueBuilder& LeagueBuilder::SetClubId(std::uint16_t teamId) {
    ml_.PutU16(ml::kClubIdOffset, teamId);
    return *this;
}

LeagueBuilder& LeagueBuilder::SetGroupSizes(std::vector<std::uint8_t> sizes) {
    Require(sizes.size() <= ml::kGroupSizeMaxEntries, "too many group sizes");
    // Thirty sizes and the 0 take 31 entries of 4 bytes, ending at 4,876,160, before the
    // group-order table at 4,876,200. A 0 inside the list would end the table early.
    sizes.push_back(0);
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        // Only the lowest byte of each entry is written; the other three keep what they held.
        ml_.PutU8(ml::kGroupSizeTableOffset + ml::kGroupSizeEntrySize * g, sizes[g]);
    }
    return *this;
}

LeagueBuilder& LeagueBuilder::SetGroupOrder(std::vector<std::uint8_t> ids) {
    Require(ids.size() <= ml::kGroupOrderMaxEntries, "too many groups");
    // {3, 1} becomes 3, 1, 0xFF. After a shorter second call the old entries remain behind the new
    // mark, where a reader no longer looks.
    ids.push_back(ml::kGroupOrderEndMark);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        ml_.PutU8(ml::kGroupOrderTableOffset + ml::kGroupOrderEntrySize * k, ids[k]);
    }
    return *this;
}

LeagueBuilder& LeagueBuilder::PutSlot(std::size_t slot, std::uint16_t teamId,
                                      std::uint16_t editTeamId, std::uint32_t groupWord) {
    Require(slot < ml::kTeamSlotCount, "slot out of range");
    const auto at = SlotOffset(slot);
    ml_.PutU32(at + ml::kSlotGroupWordOffset, groupWord);
    ml_.PutU16(at + ml::kSlotTeamIdOffset, teamId);
    ml_.PutU16(at + ml::kSlotEditTeamIdOffset, editTeamId);
    return *this;
}

LeagueBuilder& LeagueBuilder::PutTeamRecord(std::size_t index, std::uint16_t teamId,
                                            std::string_view name) {
    Require(index < edit::kTeamRecordCount, "team record out of range");
    Require(name.size() <= edit::kTeamNameSize, "team name too long");
    const auto at = TeamRecordOffset(index);
    edit_.PutU16(at + edit::kTeamIdOffset, teamId);
    // Name fields of equal size follow one another in the record; kTeamNameSlot picks the one
    // written and the others keep their bytes.
    const auto field = at + edit::kTeamNameOffset + edit::kTeamNameSize * edit::kTeamNameSlot;
    edit_.PutText(field, name);
    // A name that fills the field gets no terminator, since the zero would land on the byte after
    // the field.
    if (name.size() < edit::kTeamNameSize) {
        edit_.PutU8(field + name.size(), 0);
    }
    return *this;
}

LeagueBuilder& LeagueBuilder::PutPlayer(std::size_t index, std::uint32_t playerId,
                                        std::uint16_t teamId, const PlayerValues& values) {
    Require(index < ml::kPlayerRecordCount, "player record out of range");
    const auto at = PlayerRecordOffset(index);
    ml_.PutU32(at + player::kPlayerIdOffset, playerId);
    ml_.PutU16(at + player::kTeamIdOffset, teamId);
    EncodePlayerFields(ml_.Image().subspan(at, player::kRecordSize), values);
    playerUsed_[index] = true;
    // Putting record 5 and then 4 must not erase 5, hence the flag; putting 4 and then 5 simply
    // overwrites the 0. A gap still ends the table: with records 0 and 2 put, the id 0 in record 1
    // hides record 2.
    if (index + 1 < ml::kPlayerRecordCount && !playerUsed_[index + 1]) {
        ml_.PutU32(PlayerRecordOffset(index + 1) + player::kPlayerIdOffset, 0);
    }
    return *this;
}

namespace {

void PutNameRecord(ImageWriter& edit, std::size_t at, std::uint32_t playerId,
                   std::string_view name) {
    Require(name.size() <= edit::kPlayerNameSize, "player name too long");
    edit.PutU32(at + edit::kPlayerIdOffset, playerId);
    const auto field = at + edit::kPlayerNameOffset + edit::kPlayerNameSize * edit::kPlayerNameSlot;
    edit.PutText(field, name);
    if (name.size() < edit::kPlayerNameSize) {
        edit.PutU8(field + name.size(), 0);
    }
}

}  // namespace

LeagueBuilder& LeagueBuilder::PutEditPlayer(std::size_t index, std::uint32_t playerId,
                                            std::string_view name) {
    Require(index < edit::kPlayerRecordCount, "name record out of range");
    PutNameRecord(edit_, EditPlayerOffset(index), playerId, name);
    return *this;
}

LeagueBuilder& LeagueBuilder::PutCreatedPlayer(std::size_t index, std::uint32_t playerId,
                                               std::string_view name) {
    Require(index < edit::kCreatedPlayerRecordCount, "created player out of range");
    PutNameRecord(edit_, CreatedPlayerOffset(index), playerId, name);
    return *this;
}

LeagueBuilder& LeagueBuilder::PutLink(std::size_t index, std::uint32_t mlPlayerId,
                                      std::uint32_t createdPlayerId) {
    Require(index < ml::kLinkRecordCount, "link out of range");
    ml_.PutU32(LinkOffset(index) + ml::kLinkPlayerIdOffset, mlPlayerId);
    ml_.PutU32(LinkOffset(index) + ml::kLinkEditIdOffset, createdPlayerId);
    return *this;
}

LeagueBuilder& LeagueBuilder::AddTraining(std::uint16_t playerIndex, std::uint32_t levelWord,
                                          std::uint8_t byte83) {
    Require(playerIndex != player::kTrainingTableEndMark, "0xFFFF ends the training table");
    const auto at = TrainingRecordOffset(trainingCount_);
    // Counts two records ahead: the new one and the one that holds the end mark must both end by
    // the limit.
    Require(TrainingRecordOffset(trainingCount_ + 2) <= ml::kTrainingTableLimit,
            "training table full");
    ml_.PutU16(at + player::kTrainingIndexOffset, playerIndex);
    // Three single-byte puts, lowest first, because a PutU32 would also overwrite the byte after
    // the word. 0x00ABCDEF is stored as EF CD AB, and the top byte is dropped.
    ml_.PutU8(at + player::kTrainingWordOffset, static_cast<std::uint8_t>(levelWord));
    ml_.PutU8(at + player::kTrainingWordOffset + 1, static_cast<std::uint8_t>(levelWord >> 8));
    ml_.PutU8(at + player::kTrainingWordOffset + 2, static_cast<std::uint8_t>(levelWord >> 16));
    ml_.PutU8(at + player::kTrainingGkFlagsOffset, byte83);
    // Raised before the mark is put, so that the mark lands behind the new record and not on it.
    ++trainingCount_;
    ml_.PutU16(TrainingRecordOffset(trainingCount_), player::kTrainingTableEndMark);
    return *this;
}

LeagueBuilder& LeagueBuilder::AddTraining(std::uint16_t playerIndex,
                                          const std::array<std::uint8_t, 8>& levels) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Three bits per level, the first lowest, so eight levels fill exactly 24 bits. Levels 1
        // and 2 followed by zeros give 1 + (2 << 3) = 17.
        word |= static_cast<std::uint32_t>(levels[i] & 7u) << (3 * i);
    }
    return AddTraining(playerIndex, word, levels[7] != 0 ? player::kTrainingGkFlagsMask : 0);
}

}  // namespace savedata
