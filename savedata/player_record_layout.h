#pragma once
// Layout of the two per-player records of a Master League save. The
// bit-level fields are listed once, in the codec table of player_codec.cpp;
// this header holds the sizes and the whole-value fields around them.

#include <cstddef>
#include <cstdint>

#include "savedata/ml_layout.h"

namespace savedata::player {

// MLPlayerRecord, 128 bytes.
inline constexpr std::size_t kRecordSize = ml::kPlayerRecordSize;
inline constexpr std::size_t kPlayerIdOffset = 0;    // u32, read only; 0 ends the table
inline constexpr std::size_t kTeamIdOffset = 12;     // u16, read only
inline constexpr std::size_t kStatsOffset = 38;      // stat i in bits 0-6 of byte 38 + i
inline constexpr std::size_t kPositionsOffset = 38;  // position i in bit 7 of byte 38 + i

// MLTrainingRecord, 88 bytes.
inline constexpr std::size_t kTrainingRecordSize = ml::kTrainingRecordSize;
inline constexpr std::size_t kTrainingIndexOffset = 0;  // u16 view index; 0xFFFF ends the table
inline constexpr std::uint16_t kTrainingTableEndMark = 0xFFFF;
inline constexpr std::size_t kTrainingWordOffset = 80;  // 24-bit word of eight 3-bit levels
inline constexpr std::size_t kTrainingLevelBits = 3;
inline constexpr std::size_t kTrainingGkFlagsOffset = 83;  // bits 6-7 follow the GK level
inline constexpr std::uint8_t kTrainingGkFlagsMask = 0xC0;

// Sizes of the attribute groups of a view.
inline constexpr std::size_t kStatCount = 26;
inline constexpr std::size_t kBasicCount = 7;
inline constexpr std::size_t kPositionCount = 12;
inline constexpr std::size_t kStyleCardCount = 19;
inline constexpr std::size_t kSkillCardCount = 23;
inline constexpr std::size_t kTrainingCount = 8;

// Indexes the codec treats specially.
inline constexpr std::size_t kBasicAge = 0;
inline constexpr std::size_t kBasicInjury = 1;
inline constexpr std::size_t kBasicWeakFootAcc = 2;
inline constexpr std::size_t kBasicWeakFootFreq = 3;
inline constexpr std::size_t kBasicForm = 4;
inline constexpr std::size_t kBasicAttackLevel = 5;
inline constexpr std::size_t kBasicWillRetire = 6;
inline constexpr std::size_t kPositionGK = 0;
inline constexpr std::size_t kTrainingGoalkeeper = 7;

inline constexpr std::uint8_t kAgeMin = 15;
inline constexpr std::uint8_t kAgeMax = 46;
inline constexpr std::uint8_t kAttackLevelNone = 255;

static_assert(kRecordSize == 128);
static_assert(kTrainingRecordSize == 88);
static_assert(kStatsOffset + kStatCount <= kRecordSize);
static_assert(kTrainingGkFlagsOffset < kTrainingRecordSize);

}  // namespace savedata::player
