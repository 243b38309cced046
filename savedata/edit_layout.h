#pragma once
// Region map of EDIT.bin, the game's edit data holding players' and teams'
// names. Offsets from the start of the file; little-endian throughout.

#include <cstddef>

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

static_assert(kPlayerTableEnd == kCreatedPlayerTableOffset);
static_assert(kCreatedPlayerTableEnd == 2'316'896);
static_assert(kTeamRecordCount == 1'315);
static_assert(kTeamTableOffset + kTeamRecordSize * kTeamRecordCount <= kFileSize);

}  // namespace savedata::edit
