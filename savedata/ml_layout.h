#pragma once
// Region map of a Master League save (ML*.bin). Offsets from the start of the
// file; every multi-byte value is little-endian. No other region is read or
// written.

#include <cstddef>
#include <cstdint>

namespace savedata::ml {

inline constexpr std::size_t kFileSize = 7'415'072;  // 0x712520

// UTF-16LE save title ending in a zero code unit. It has no stated length:
// readers stop at the checksum range, the first region after it.
inline constexpr std::size_t kTitleOffset = 0;
inline constexpr std::size_t kTitleMaxUnits = 384 / 2;

inline constexpr std::size_t kClubIdOffset = 6'280;  // 0x1888: u16 team id of the user's club

// 7,500 MLPlayerRecords; those in use precede the first with player id 0.
inline constexpr std::size_t kPlayerTableOffset = 12'364;  // 0x304C
inline constexpr std::size_t kPlayerRecordSize = 128;
inline constexpr std::size_t kPlayerRecordCount = 7'500;
inline constexpr std::size_t kPlayerTableEnd =
    kPlayerTableOffset + kPlayerRecordSize * kPlayerRecordCount;  // 972,364

// 160 MLPlayerLinks tying created players to EDIT.bin's created-player table.
inline constexpr std::size_t kLinkTableOffset = 1'803'976;  // 0x1B86C8
inline constexpr std::size_t kLinkRecordSize = 192;
inline constexpr std::size_t kLinkRecordCount = 160;
inline constexpr std::size_t kLinkPlayerIdOffset = 0;  // u32, as in the MLPlayerRecord
inline constexpr std::size_t kLinkEditIdOffset = 4;    // u32 id in the created-player table
inline constexpr std::size_t kLinkTableEnd =
    kLinkTableOffset + kLinkRecordSize * kLinkRecordCount;  // 1,834,696

// MLTrainingRecords up to the first whose first u16 is 0xFFFF. The table has
// no count of its own; a walk never passes the team slot table, the next
// region the save is known to hold.
inline constexpr std::size_t kTrainingTableOffset = 2'652'600;  // 0x2879B8
inline constexpr std::size_t kTrainingRecordSize = 88;

// 1,368 MLTeamSlots.
inline constexpr std::size_t kTeamSlotTableOffset = 4'810'368;  // 0x496680
inline constexpr std::size_t kTeamSlotSize = 48;
inline constexpr std::size_t kTeamSlotCount = 1'368;
inline constexpr std::size_t kSlotGroupWordOffset = 4;    // u32, copied into the group
inline constexpr std::size_t kSlotTeamIdOffset = 8;       // u16; 0xFFFF marks an empty slot
inline constexpr std::size_t kSlotEditTeamIdOffset = 10;  // u16 id of the EditTeamRecord
inline constexpr std::uint16_t kEmptySlotTeamId = 0xFFFF;
inline constexpr std::size_t kTeamSlotTableEnd =
    kTeamSlotTableOffset + kTeamSlotSize * kTeamSlotCount;  // 4,876,032

inline constexpr std::size_t kTrainingTableLimit = kTeamSlotTableOffset;

// Group-size table: 4-byte entries, the lowest byte of entry g is the team
// count of group id g; ends at the first 0. At most 30 entries precede it.
inline constexpr std::size_t kGroupSizeTableOffset = 4'876'036;  // 0x4A6704
inline constexpr std::size_t kGroupSizeEntrySize = 4;
inline constexpr std::size_t kGroupSizeMaxEntries = 30;

// Group-order table: 4-byte entries whose lowest bytes are the ids of the
// groups that exist; ends at the first 0xFF. At most 10 entries precede it.
inline constexpr std::size_t kGroupOrderTableOffset = 4'876'200;  // 0x4A67A8
inline constexpr std::size_t kGroupOrderEntrySize = 4;
inline constexpr std::size_t kGroupOrderMaxEntries = 10;
inline constexpr std::uint8_t kGroupOrderEndMark = 0xFF;

// Limits of the in-memory roster a save can describe.
inline constexpr std::size_t kMaxTeamsPerGroup = 32;
inline constexpr std::size_t kMaxPlayersPerTeam = 32;

static_assert(kPlayerTableEnd == 972'364);
static_assert(kLinkTableEnd == 1'834'696);
static_assert(kTeamSlotTableEnd == 4'876'032);
static_assert(kGroupSizeTableOffset + kGroupSizeEntrySize * (kGroupSizeMaxEntries + 1) <=
              kGroupOrderTableOffset);

}  // namespace savedata::ml
