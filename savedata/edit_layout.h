#pragma once
// Region map of EDIT.bin, the game's edit data holding players' and teams'
// names. Offsets from the start of the file; little-endian throughout.

#include <cstddef>
#include <cstdint>

namespace savedata::edit {

inline constexpr std::size_t kFileSize = 6'902'664;  // 0x695388

// EditPlayerRecords: 10,000 in the player table, 160 created players after it.
inline constexpr std::size_t kPlayerRecordSize = 228;
inline constexpr std::size_t kPlayerTableOffset = 416;  // 0x1A0
inline constexpr std::size_t kPlayerRecordCount = 10'000;
inline constexpr std::size_t kPlayerTableEnd =
    kPlayerTableOffset + kPlayerRecordSize * kPlayerRecordCount;     // 2,280,416
inline constexpr std::size_t kCreatedPlayerTableOffset = 2'280'416;  // 0x22CBE0
inline constexpr std::size_t kCreatedPlayerRecordCount = 160;
inline constexpr std::size_t kCreatedPlayerTableEnd =
    kCreatedPlayerTableOffset + kPlayerRecordSize * kCreatedPlayerRecordCount;  // 2,316,896

// EditTeamRecords: examined while a record's start lies below kTeamTableLimit.
inline constexpr std::size_t kTeamTableOffset = 2'827'840;  // 0x2B2640
inline constexpr std::size_t kTeamRecordSize = 2'488;
inline constexpr std::size_t kTeamTableLimit = 6'098'544;  // 0x5D0E70
inline constexpr std::size_t kTeamRecordCount =
    (kTeamTableLimit - kTeamTableOffset + kTeamRecordSize - 1) / kTeamRecordSize;

// EditPlayerRecord: u32 player id, then name fields of 46 UTF-8 bytes each.
// A name ends at its first zero byte or at the end of its field.
inline constexpr std::size_t kPlayerIdOffset = 0;
inline constexpr std::size_t kPlayerNameOffset = 4;
inline constexpr std::size_t kPlayerNameSize = 46;
inline constexpr std::uint8_t kPlayerNameSlot = 1;  // the field that holds players' names

// EditTeamRecord: u16 team id, then name fields of 72 UTF-8 bytes each.
inline constexpr std::size_t kTeamIdOffset = 0;
inline constexpr std::size_t kTeamNameOffset = 2;
inline constexpr std::size_t kTeamNameSize = 72;
inline constexpr std::uint8_t kTeamNameSlot = 0;  // the field that holds teams' names

static_assert(kPlayerNameOffset + kPlayerNameSize * (kPlayerNameSlot + 1) <= kPlayerRecordSize);
static_assert(kTeamNameOffset + kTeamNameSize * (kTeamNameSlot + 1) <= kTeamRecordSize);
static_assert(kPlayerTableEnd == kCreatedPlayerTableOffset);
static_assert(kCreatedPlayerTableEnd == 2'316'896);
static_assert(kTeamRecordCount == 1'315);
static_assert(kTeamTableOffset + kTeamRecordSize * kTeamRecordCount <= kFileSize);

}  // namespace savedata::edit
