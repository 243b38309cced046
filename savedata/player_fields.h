#pragma once
// The one description of an MLPlayerRecord's bit fields: a table of rows,
// each naming a field's byte, first bit and width, the view value it holds
// (attribute group and index) and its kind. The codec is generated from it
// at compile time; nothing else spells where a field lies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "savedata/attributes.h"
#include "savedata/player_record_layout.h"

namespace savedata::player {

enum class FieldKind : std::uint8_t {
    kBits,        // value bits [shift, shift + width) live in the field
    kFlag,        // one bit; any non-zero value sets it
    kFlagPair,    // two bits read as set when either is, written both alike
    kInjury,      // 2 = A (bit 7), 1 = B (bit 6), anything else stored as C
    kAttackLevel  // stored plus one, so "none" (255) is stored as 0
};

struct FieldRow {
    AttributeGroup group;
    std::uint8_t index;
    std::uint8_t byte;
    std::uint8_t bit;
    std::uint8_t width;
    FieldKind kind;
    std::uint8_t shift = 0;
};

namespace table_rows {

using G = AttributeGroup;

constexpr auto U8(std::size_t v) {
    return static_cast<std::uint8_t>(v);
}

// The irregular fields, by byte. The regular runs (stats, positions, the
// card bytes written whole) are appended by BuildTable.
constexpr FieldRow kIrregularRows[] = {
    // Age: its lowest bit in bit 7 of byte 6, the rest in the whole of byte 7.
    {G::kBasics, player::kBasicAge, 6, 7, 1, FieldKind::kBits, 0},
    {G::kBasics, player::kBasicAge, 7, 0, 8, FieldKind::kBits, 1},
    {G::kBasics, player::kBasicWillRetire, 23, 6, 1, FieldKind::kFlag},
    {G::kSkillCards, 3, 50, 7, 1, FieldKind::kFlag},  // S04
    {G::kSkillCards, 0, 55, 7, 1, FieldKind::kFlag},  // S01
    {G::kSkillCards, 1, 57, 7, 1, FieldKind::kFlag},  // S02
    {G::kSkillCards, 2, 59, 7, 1, FieldKind::kFlag},  // S03
    {G::kBasics, player::kBasicInjury, 64, 6, 2, FieldKind::kInjury},
    {G::kBasics, player::kBasicWeakFootFreq, 64, 3, 3, FieldKind::kBits},
    {G::kBasics, player::kBasicWeakFootAcc, 65, 3, 3, FieldKind::kBits},
    {G::kBasics, player::kBasicForm, 65, 0, 3, FieldKind::kBits},
    {G::kSkillCards, 22, 67, 7, 1, FieldKind::kFlag},      // S23
    {G::kSkillCards, 12, 68, 7, 1, FieldKind::kFlag},      // S13
    {G::kSkillCards, 16, 69, 6, 2, FieldKind::kFlagPair},  // S17
    {G::kSkillCards, 17, 71, 7, 1, FieldKind::kFlag},      // S18
    {G::kSkillCards, 15, 71, 2, 2, FieldKind::kFlagPair},  // S16
    {G::kSkillCards, 18, 72, 0, 1, FieldKind::kFlag},      // S19
    {G::kSkillCards, 19, 72, 1, 1, FieldKind::kFlag},      // S20
    {G::kStyleCards, 0, 73, 7, 1, FieldKind::kFlag},       // P01
    {G::kSkillCards, 20, 73, 4, 1, FieldKind::kFlag},      // S21
    {G::kSkillCards, 14, 73, 3, 1, FieldKind::kFlag},      // S15
    {G::kStyleCards, 17, 77, 0, 1, FieldKind::kFlag},      // P18
    {G::kStyleCards, 18, 77, 1, 1, FieldKind::kFlag},      // P19
    {G::kBasics, player::kBasicAttackLevel, 78, 1, 2, FieldKind::kAttackLevel},
    {G::kSkillCards, 21, 78, 4, 1, FieldKind::kFlag},  // S22
    {G::kSkillCards, 13, 78, 0, 1, FieldKind::kFlag},  // S14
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
    for (const auto& row : kIrregularRows) {
        rows[n++] = row;
    }
    for (std::size_t i = 0; i < player::kStatCount; ++i) {
        rows[n++] = {G::kStats, U8(i), U8(player::kStatsOffset + i), 0, 7, FieldKind::kBits};
    }
    for (std::size_t i = 0; i < player::kPositionCount; ++i) {
        rows[n++] = {G::kPositions,   U8(i), U8(player::kPositionsOffset + i), 7, 1,
                     FieldKind::kFlag};
    }
    for (const auto& cards : kCardBytes) {
        for (std::size_t b = 0; b < 8; ++b) {
            rows[n++] = {cards.group, U8(cards.firstIndex + b), cards.byte, U8(b),
                         1,           FieldKind::kFlag};
        }
    }
    return rows;
}

}  // namespace table_rows

inline constexpr auto kFieldTable = table_rows::BuildTable();
inline constexpr std::size_t kFieldCount = kFieldTable.size();

constexpr std::size_t RowsNaming(AttributeGroup group, std::size_t index) {
    std::size_t rows = 0;
    for (const auto& row : kFieldTable) {
        if (row.group == group && row.index == index) {
            ++rows;
        }
    }
    return rows;
}

// Every value of every group but training is named by exactly one row,
// except age (two), and no row names anything else: decoding writes every
// value, so nothing of an earlier decode can survive it.
constexpr bool NamesEveryValueOnce() {
    std::size_t total = 0;
    for (const auto& info : kAttributeGroups) {
        if (info.group == AttributeGroup::kTraining) {
            continue;
        }
        for (std::size_t i = 0; i < info.size; ++i) {
            const bool age = info.group == AttributeGroup::kBasics && i == kBasicAge;
            if (RowsNaming(info.group, i) != (age ? 2u : 1u)) {
                return false;
            }
        }
        total += info.size;
    }
    return kFieldCount == total + 1;
}
static_assert(NamesEveryValueOnce());

constexpr bool RowsFitTheRecord() {
    for (const auto& row : kFieldTable) {
        if (row.byte >= player::kRecordSize || row.bit + row.width > 8) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFitTheRecord());

constexpr std::uint8_t FieldMask(std::uint8_t width) {
    return static_cast<std::uint8_t>((1u << width) - 1u);
}

}  // namespace savedata::player
