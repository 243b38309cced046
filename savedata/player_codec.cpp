// The record's bit fields are decoded and encoded by code generated from
// the one table of player_fields.h: each row becomes a few straight-line
// instructions at compile time (its byte, shift, mask and the view value it
// fills all constants), so the table stays the only description of the
// layout while a decode costs what hand-written code would.

#include "savedata/player_codec.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "savedata/player_fields.h"

namespace savedata {
namespace {

using player::FieldKind;
using player::FieldRow;
using player::kFieldTable;

// Picks the member of PlayerValues at compile time. A group without a branch of its own resolves
// to stats, so a new group needs a branch here.
template <AttributeGroup group>
constexpr auto GroupMember() {
    if constexpr (group == AttributeGroup::kBasics) {
        return &PlayerValues::basics;
    } else if constexpr (group == AttributeGroup::kTraining) {
        return &PlayerValues::training;
    } else if constexpr (group == AttributeGroup::kPositions) {
        return &PlayerValues::positions;
    } else if constexpr (group == AttributeGroup::kStyleCards) {
        return &PlayerValues::styleCards;
    } else if constexpr (group == AttributeGroup::kSkillCards) {
        return &PlayerValues::skillCards;
    } else {
        return &PlayerValues::stats;
    }
}

// The view value that row i fills (const for encoding).
template <std::size_t i, typename Values>
constexpr auto& ValueOf(Values& values) {
    // Being constexpr, the row can serve as a template argument and leaves no table lookup at run
    // time.
    constexpr FieldRow row = kFieldTable[i];
    return (values.*GroupMember<row.group>())[row.index];
}

// Whether an earlier row fills the same value (age's second part).
template <std::size_t i>
constexpr bool ContinuesAValue() {
    for (std::size_t j = 0; j < i; ++j) {
        if (kFieldTable[j].group == kFieldTable[i].group &&
            kFieldTable[j].index == kFieldTable[i].index) {
            return true;
        }
    }
    return false;
}

// Moves the row's bits down to bit 0, masks them to the row's width, then turns them into the view
// value as the row's kind asks.
template <std::size_t i>
inline void DecodeRow(const std::uint8_t* record, PlayerValues& values) {
    constexpr FieldRow row = kFieldTable[i];
    const auto raw =
        static_cast<std::uint8_t>((record[row.byte] >> row.bit) & player::FieldMask(row.width));
    std::uint8_t& value = ValueOf<i>(values);
    if constexpr (row.kind == FieldKind::kBits) {
        const auto part = static_cast<std::uint8_t>(raw << row.shift);
        // The first part assigns, which wipes what an earlier decode left; a later part is ORed
        // in. Age 25 is stored as 1 in byte 6 and 12 in byte 7: 1, then 1 | (12 << 1) = 25.
        value = ContinuesAValue<i>() ? static_cast<std::uint8_t>(value | part) : part;
    } else if constexpr (row.kind == FieldKind::kFlag || row.kind == FieldKind::kFlagPair) {
        value = raw != 0 ? 1 : 0;
    } else if constexpr (row.kind == FieldKind::kInjury) {
        // All four raw values pass through, 3 included; encoding is what reduces 3 to 0.
        value = raw;
    } else {
        static_assert(row.kind == FieldKind::kAttackLevel);
        // A stored 0 wraps to 255, the value for none; a stored 3 becomes 2.
        value = static_cast<std::uint8_t>(raw - 1u);
    }
}

// Inverse of the decoding above, giving the field's bits before they are moved into place. The
// result may be wider than the field; EncodeRow masks it.
template <std::size_t i>
constexpr std::uint8_t EncodeRaw(std::uint8_t value) {
    constexpr FieldRow row = kFieldTable[i];
    if constexpr (row.kind == FieldKind::kBits) {
        // Drops the value bits that belong to a lower part: age 25 gives 25 here for shift 0, of
        // which the mask keeps the lowest bit, and 12 for shift 1.
        return static_cast<std::uint8_t>(value >> row.shift);
    } else if constexpr (row.kind == FieldKind::kFlag) {
        return value != 0 ? 1 : 0;
    } else if constexpr (row.kind == FieldKind::kFlagPair) {
        // Both bits are set together, so a pair read with only one of them set is written back as
        // 3.
        return value != 0 ? 3 : 0;
    } else if constexpr (row.kind == FieldKind::kInjury) {
        return value == 1 || value == 2 ? value : 0;
    } else {
        // The cast wraps 255 to 0, so none comes back as the 0 it was read from.
        return static_cast<std::uint8_t>(value + 1u);
    }
}

// Only the row's own bits change: (old & ~mask) | (new & mask).
template <std::size_t i>
inline void EncodeRow(std::uint8_t* record, const PlayerValues& values) {
    constexpr FieldRow row = kFieldTable[i];
    constexpr auto mask = static_cast<std::uint8_t>(player::FieldMask(row.width) << row.bit);
    // The mask is applied after the shift, so a value too large for its field cannot spill into
    // neighbouring bits.
    const auto field =
        static_cast<std::uint8_t>((EncodeRaw<i>(ValueOf<i>(values)) << row.bit) & mask);
    record[row.byte] = static_cast<std::uint8_t>((record[row.byte] & ~mask) | field);
}

// The comma fold runs the rows in table order, which the two age rows need: the first assigns and
// the second adds to it.
template <std::size_t... i>
inline void DecodeRows(const std::uint8_t* record, PlayerValues& values,
                       std::index_sequence<i...>) {
    (DecodeRow<i>(record, values), ...);
}

template <std::size_t... i>
inline void EncodeRows(std::uint8_t* record, const PlayerValues& values,
                       std::index_sequence<i...>) {
    (EncodeRow<i>(record, values), ...);
}

}  // namespace

void DecodePlayerFields(ConstBytes record, PlayerValues& values) {
    // Narrows the record to the fixed size that RowsFitTheRecord checks the rows against at
    // compile time; the row code itself indexes a bare pointer without checks.
    const auto fields = record.first<player::kRecordSize>();
    DecodeRows(fields.data(), values, std::make_index_sequence<player::kFieldCount>());
}

void EncodePlayerFields(Bytes record, const PlayerValues& values) {
    const auto fields = record.first<player::kRecordSize>();
    EncodeRows(fields.data(), values, std::make_index_sequence<player::kFieldCount>());
}

namespace {

constexpr std::uint32_t kLevelMask = (1u << player::kTrainingLevelBits) - 1u;

// Levels are packed side by side, level 0 in the lowest bits.
constexpr std::uint32_t LevelShift(std::size_t level) {
    return static_cast<std::uint32_t>(level * player::kTrainingLevelBits);
}

// Looks at the decoded values and not at the record, so the positions must already be right when
// training is decoded or encoded.
bool HasGoalkeeperPosition(const PlayerValues& values) {
    return values.positions[player::kPositionGK] != 0;
}

}  // namespace

void DecodeTrainingFields(ConstBytes record, PlayerValues& values) {
    const auto word = LoadU24(record, player::kTrainingWordOffset);
    for (std::size_t i = 0; i < player::kTrainingCount; ++i) {
        values.training[i] = static_cast<std::uint8_t>((word >> LevelShift(i)) & kLevelMask);
    }
    // Without the GK position the stored level is dropped, and the value is set to 0 rather than
    // left from an earlier decode.
    if (!HasGoalkeeperPosition(values)) {
        values.training[player::kTrainingGoalkeeper] = 0;
    }
}

void EncodeTrainingFields(Bytes record, const PlayerValues& values) {
    const bool goalkeeper = HasGoalkeeperPosition(values);
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < player::kTrainingCount; ++i) {
        // Skipping leaves this level's bits at 0 in the word, whatever the view value holds.
        if (i == player::kTrainingGoalkeeper && !goalkeeper) {
            continue;
        }
        word |= (values.training[i] & kLevelMask) << LevelShift(i);
    }
    StoreU24(record, player::kTrainingWordOffset, word);
    auto& flags = record[player::kTrainingGkFlagsOffset];
    // The GK flags follow the position: all set for a goalkeeper, all cleared otherwise, with the
    // byte's other bits kept.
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
    // i-- tests before it decrements, so the walk covers the last index down to 0 and an empty
    // span is never entered. With flags 0, 2 and 5 set and keep = 2, only flag 5 is cleared.
    for (auto i = flags.size(); i-- > 0 && set > keep;) {
        if (flags[i] != 0) {
            flags[i] = 0;
            --set;
        }
    }
}

}  // namespace

// The order matters: style cards are cut to the limit first, so the subtraction below cannot go
// under zero. When they fill the limit, every skill card is cleared.
void ApplyCardLimit(PlayerValues& values) {
    KeepLowest(values.styleCards, kCardLimit);
    const auto style = CountSet(values.styleCards);
    KeepLowest(values.skillCards, kCardLimit - style);
}

void ClampAge(PlayerValues& values) {
    auto& age = values.basics[player::kBasicAge];
    // Both bounds are allowed ages; a value outside them moves to the nearer one.
    age = std::clamp(age, player::kAgeMin, player::kAgeMax);
}

}  // namespace savedata
