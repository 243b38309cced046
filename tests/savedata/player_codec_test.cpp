// The generated codec against the table read the plain way: a loop over
// the rows, each decoded or encoded by its kind, as the codec worked before
// it was generated. Random records (every bit, foreign ones included) and
// random values (out of their fields' ranges too) must give the same values
// and the very same bytes.

#include "savedata/player_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "savedata/player_fields.h"

namespace {

using savedata::PlayerValues;
using savedata::player::FieldKind;
using savedata::player::FieldMask;
using savedata::player::kFieldTable;
using savedata::player::kRecordSize;

using Record = std::vector<std::uint8_t>;

PlayerValues ReferenceDecode(const Record& record, const PlayerValues& before) {
    PlayerValues values{};
    values.training = before.training;
    for (const auto& row : kFieldTable) {
        const auto raw =
            static_cast<std::uint8_t>((record[row.byte] >> row.bit) & FieldMask(row.width));
        auto& value = savedata::GroupValues(values, row.group)[row.index];
        switch (row.kind) {
            case FieldKind::kBits:
                value = static_cast<std::uint8_t>(value | (raw << row.shift));
                break;
            case FieldKind::kFlag:
            case FieldKind::kFlagPair:
                value = raw != 0 ? 1 : 0;
                break;
            case FieldKind::kInjury:
                value = raw;
                break;
            case FieldKind::kAttackLevel:
                value = static_cast<std::uint8_t>(raw - 1u);
                break;
        }
    }
    return values;
}

void ReferenceEncode(Record& record, const PlayerValues& values) {
    for (const auto& row : kFieldTable) {
        const auto value = savedata::GroupValues(values, row.group)[row.index];
        std::uint8_t raw = 0;
        switch (row.kind) {
            case FieldKind::kBits:
                raw = static_cast<std::uint8_t>(value >> row.shift);
                break;
            case FieldKind::kFlag:
                raw = value != 0 ? 1 : 0;
                break;
            case FieldKind::kFlagPair:
                raw = value != 0 ? 3 : 0;
                break;
            case FieldKind::kInjury:
                raw = value == 1 || value == 2 ? value : 0;
                break;
            case FieldKind::kAttackLevel:
                raw = static_cast<std::uint8_t>(value + 1u);
                break;
        }
        const auto mask = static_cast<std::uint8_t>(FieldMask(row.width) << row.bit);
        record[row.byte] =
            static_cast<std::uint8_t>((record[row.byte] & ~mask) | ((raw << row.bit) & mask));
    }
}

bool SameValues(const PlayerValues& a, const PlayerValues& b) {
    return a.basics == b.basics && a.training == b.training && a.positions == b.positions &&
           a.styleCards == b.styleCards && a.skillCards == b.skillCards && a.stats == b.stats;
}

class CodecAgainstTheTable : public ::testing::Test {
  protected:
    Record RandomRecord() {
        Record record(kRecordSize);
        for (auto& b : record) {
            b = static_cast<std::uint8_t>(random());
        }
        return record;
    }
    PlayerValues RandomValues(bool small) {
        PlayerValues values;
        for (const auto& info : savedata::kAttributeGroups) {
            for (auto& v : savedata::GroupValues(values, info.group)) {
                v = static_cast<std::uint8_t>(small ? random() % 4 : random());
            }
        }
        return values;
    }
    std::mt19937 random{2011};
};

TEST_F(CodecAgainstTheTable, DecodesEveryRecordAsTheRowLoopDoes) {
    for (int n = 0; n < 20'000; ++n) {
        const auto record = RandomRecord();
        // Values left from an earlier decode must not survive, training aside.
        PlayerValues values = RandomValues(false);
        const auto expected = ReferenceDecode(record, values);
        savedata::DecodePlayerFields(record, values);
        ASSERT_TRUE(SameValues(values, expected)) << "record " << n;
    }
}

TEST_F(CodecAgainstTheTable, EncodesTheSameBytesAsTheRowLoop) {
    for (int n = 0; n < 20'000; ++n) {
        const auto original = RandomRecord();
        // Small values hit flags and codes; any byte tests the cut to width.
        const auto values = RandomValues(n % 2 == 0);
        auto expected = original;
        ReferenceEncode(expected, values);
        auto written = original;
        savedata::EncodePlayerFields(written, values);
        ASSERT_EQ(written, expected) << "record " << n;
    }
}

}  // namespace
