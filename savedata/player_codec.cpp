// One table describes every bit field of an MLPlayerRecord; decoding and
// encoding are loops over it, so the table is the single place to read the
// record's layout.

#include "savedata/player_codec.h"

#include <algorithm>
#include <cstddef>

namespace savedata {
namespace {

using G = AttributeGroup;

enum class Kind : std::uint8_t {
    kBits,        // value bits [shift, shift + width) live in the field
    kFlag,        // one bit; any non-zero value sets it
    kFlagPair,    // two bits read as set when either is, written both alike
    kInjury,      // 2 = A (bit 7), 1 = B (bit 6), anything else stored as C
    kAttackLevel  // stored plus one, so "none" (255) is stored as 0
};

struct FieldRow {
    G group;
    std::uint8_t index;
    std::uint8_t byte;
    std::uint8_t bit;
    std::uint8_t width;
    Kind kind;
    std::uint8_t shift = 0;
};

constexpr auto U8(std::size_t v) {
    return static_cast<std::uint8_t>(v);
}

// The irregular fields, by byte. The regular runs (stats, positions, the
// card bytes written whole) are appended by BuildTable.
constexpr FieldRow kIrregularRows[] = {
    // Age: its lowest bit in bit 7 of byte 6, the rest in the whole of byte 7.
    {G::kBasics, player::kBasicAge, 6, 7, 1, Kind::kBits, 0},
    {G::kBasics, player::kBasicAge, 7, 0, 8, Kind::kBits, 1},
    {G::kBasics, player::kBasicWillRetire, 23, 6, 1, Kind::kFlag},
    {G::kSkillCards, 3, 50, 7, 1, Kind::kFlag},  // S04
    {G::kSkillCards, 0, 55, 7, 1, Kind::kFlag},  // S01
    {G::kSkillCards, 1, 57, 7, 1, Kind::kFlag},  // S02
    {G::kSkillCards, 2, 59, 7, 1, Kind::kFlag},  // S03
    {G::kBasics, player::kBasicInjury, 64, 6, 2, Kind::kInjury},
    {G::kBasics, player::kBasicWeakFootFreq, 64, 3, 3, Kind::kBits},
    {G::kBasics, player::kBasicWeakFootAcc, 65, 3, 3, Kind::kBits},
    {G::kBasics, player::kBasicForm, 65, 0, 3, Kind::kBits},
    {G::kSkillCards, 22, 67, 7, 1, Kind::kFlag},      // S23
    {G::kSkillCards, 12, 68, 7, 1, Kind::kFlag},      // S13
    {G::kSkillCards, 16, 69, 6, 2, Kind::kFlagPair},  // S17
    {G::kSkillCards, 17, 71, 7, 1, Kind::kFlag},      // S18
    {G::kSkillCards, 15, 71, 2, 2, Kind::kFlagPair},  // S16
    {G::kSkillCards, 18, 72, 0, 1, Kind::kFlag},      // S19
    {G::kSkillCards, 19, 72, 1, 1, Kind::kFlag},      // S20
    {G::kStyleCards, 0, 73, 7, 1, Kind::kFlag},       // P01
    {G::kSkillCards, 20, 73, 4, 1, Kind::kFlag},      // S21
    {G::kSkillCards, 14, 73, 3, 1, Kind::kFlag},      // S15
    {G::kStyleCards, 17, 77, 0, 1, Kind::kFlag},      // P18
    {G::kStyleCards, 18, 77, 1, 1, Kind::kFlag},      // P19
    {G::kBasics, player::kBasicAttackLevel, 78, 1, 2, Kind::kAttackLevel},
    {G::kSkillCards, 21, 78, 4, 1, Kind::kFlag},  // S22
    {G::kSkillCards, 13, 78, 0, 1, Kind::kFlag},  // S14
};

// A byte whose eight bits are eight consecutive cards: every bit is owned,
// so writing them one by one rewrites the byte whole.
struct CardByte {
    G group;
    std::uint8_t firstIndex;
    std::uint8_t byte;
};
constexpr CardByte kCardBytes[] = {
    {G::kSkillCards, 4, 66},  // S05-S12
    {G::kStyleCards, 1, 74},  // P02-P09
    {G::kStyleCards, 9, 75},  // P10-P17
};

constexpr std::size_t kRowCount = std::size(kIrregularRows) + player::kStatCount +
                                  player::kPositionCount + 8 * std::size(kCardBytes);

constexpr std::array<FieldRow, kRowCount> BuildTable() {
    std::array<FieldRow, kRowCount> rows{};
    std::size_t n = 0;
    for (const auto& row : kIrregularRows)
        rows[n++] = row;
    for (std::size_t i = 0; i < player::kStatCount; ++i)
        rows[n++] = {G::kStats, U8(i), U8(player::kStatsOffset + i), 0, 7, Kind::kBits};
    for (std::size_t i = 0; i < player::kPositionCount; ++i)
        rows[n++] = {G::kPositions, U8(i), U8(player::kPositionsOffset + i), 7, 1, Kind::kFlag};
    for (const auto& cards : kCardBytes)
        for (std::size_t b = 0; b < 8; ++b)
            rows[n++] = {cards.group, U8(cards.firstIndex + b), cards.byte, U8(b), 1, Kind::kFlag};
    return rows;
}

constexpr auto kTable = BuildTable();

// Every value of every group is named by exactly one row, except age (two).
constexpr bool CoversEveryValueOnce() {
    std::size_t total = 0;
    for (const auto& info : kAttributeGroups)
        if (info.group != G::kTraining)
            total += info.size;
    return kRowCount == total + 1;
}
static_assert(CoversEveryValueOnce());

constexpr bool RowsFitTheRecord() {
    for (const auto& row : kTable)
        if (row.byte >= player::kRecordSize || row.bit + row.width > 8)
            return false;
    return true;
}
static_assert(RowsFitTheRecord());

constexpr std::uint8_t Mask(std::uint8_t width) {
    return static_cast<std::uint8_t>((1u << width) - 1u);
}

std::uint8_t DecodeRaw(const FieldRow& row, std::uint8_t raw, std::uint8_t soFar) {
    switch (row.kind) {
        case Kind::kBits:
            return static_cast<std::uint8_t>(soFar | (raw << row.shift));
        case Kind::kFlag:
        case Kind::kFlagPair:
            return raw != 0 ? 1 : 0;
        case Kind::kInjury:
            return raw;
        case Kind::kAttackLevel:
            break;
    }
    return static_cast<std::uint8_t>(raw - 1u);
}

std::uint8_t EncodeRaw(const FieldRow& row, std::uint8_t value) {
    switch (row.kind) {
        case Kind::kBits:
            return static_cast<std::uint8_t>(value >> row.shift);
        case Kind::kFlag:
            return value != 0 ? 1 : 0;
        case Kind::kFlagPair:
            return value != 0 ? 3 : 0;
        case Kind::kInjury:
            return value == 1 || value == 2 ? value : 0;
        case Kind::kAttackLevel:
            break;
    }
    return static_cast<std::uint8_t>(value + 1u);
}

}  // namespace

void DecodePlayerFields(ConstBytes record, PlayerValues& values) {
    const auto training = values.training;
    values = PlayerValues{};
    values.training = training;
    for (const auto& row : kTable) {
        const auto raw = static_cast<std::uint8_t>((record[row.byte] >> row.bit) & Mask(row.width));
        auto& value = GroupValues(values, row.group)[row.index];
        value = DecodeRaw(row, raw, value);
    }
}

void EncodePlayerFields(Bytes record, const PlayerValues& values) {
    for (const auto& row : kTable) {
        const auto value = GroupValues(values, row.group)[row.index];
        const auto mask = static_cast<std::uint8_t>(Mask(row.width) << row.bit);
        const auto field = static_cast<std::uint8_t>((EncodeRaw(row, value) << row.bit) & mask);
        record[row.byte] = static_cast<std::uint8_t>((record[row.byte] & ~mask) | field);
    }
}

namespace {

constexpr std::uint32_t kLevelMask = (1u << player::kTrainingLevelBits) - 1u;

constexpr std::uint32_t LevelShift(std::size_t level) {
    return static_cast<std::uint32_t>(level * player::kTrainingLevelBits);
}

bool HasGoalkeeperPosition(const PlayerValues& values) {
    return values.positions[player::kPositionGK] != 0;
}

}  // namespace

void DecodeTrainingFields(ConstBytes record, PlayerValues& values) {
    const auto word = LoadU24(record, player::kTrainingWordOffset);
    for (std::size_t i = 0; i < player::kTrainingCount; ++i)
        values.training[i] = static_cast<std::uint8_t>((word >> LevelShift(i)) & kLevelMask);
    if (!HasGoalkeeperPosition(values))
        values.training[player::kTrainingGoalkeeper] = 0;
}

void EncodeTrainingFields(Bytes record, const PlayerValues& values) {
    const bool goalkeeper = HasGoalkeeperPosition(values);
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < player::kTrainingCount; ++i) {
        if (i == player::kTrainingGoalkeeper && !goalkeeper)
            continue;
        word |= (values.training[i] & kLevelMask) << LevelShift(i);
    }
    StoreU24(record, player::kTrainingWordOffset, word);
    auto& flags = record[player::kTrainingGkFlagsOffset];
    flags = static_cast<std::uint8_t>((flags & ~player::kTrainingGkFlagsMask) |
                                      (goalkeeper ? player::kTrainingGkFlagsMask : 0));
}

namespace {

std::size_t CountSet(std::span<const std::uint8_t> flags) {
    return static_cast<std::size_t>(
        std::count_if(flags.begin(), flags.end(), [](std::uint8_t f) { return f != 0; }));
}

// Clears the highest-indexed set flags until at most `keep` remain set.
void KeepLowest(std::span<std::uint8_t> flags, std::size_t keep) {
    auto set = CountSet(flags);
    for (auto i = flags.size(); i-- > 0 && set > keep;) {
        if (flags[i] != 0) {
            flags[i] = 0;
            --set;
        }
    }
}

}  // namespace

void ApplyCardLimit(PlayerValues& values) {
    KeepLowest(values.styleCards, kCardLimit);
    const auto style = CountSet(values.styleCards);
    KeepLowest(values.skillCards, kCardLimit - style);
}

void ClampAge(PlayerValues& values) {
    auto& age = values.basics[player::kBasicAge];
    age = std::clamp(age, player::kAgeMin, player::kAgeMax);
}

}  // namespace savedata
