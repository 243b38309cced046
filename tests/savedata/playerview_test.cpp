// The player record codec: each field's bits, foreign bits kept, the
// normalisations, the card limit and the training word.

#include "savedata/playerview.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "savedata/player_codec.h"

namespace {

using savedata::AttributeGroup;
using savedata::PlayerValues;
using G = AttributeGroup;
using Record = std::array<std::uint8_t, 128>;
using Training = std::array<std::uint8_t, 88>;

// Nothing set; attack level "none" is the value a zero record holds.
PlayerValues Blank() {
    // Zero in the two level bits of byte 78 means "none", so level 0 is stored as 1 (0x02) and
    // level 2 as 3 (0x06). Leaving this value at 0 would put 0x02 into every record these tests
    // expect to be otherwise empty.
    PlayerValues v;
    v.basics[5] = 255;
    return v;
}

// One field set to one value, with the bytes it must produce. Age is split: 31 is 15 in byte 7 and
// its odd bit in bit 7 of byte 6, while 46 is 23 in byte 7 alone. Stats fill the low seven bits of
// bytes 38 to 63, and bit 7 of those bytes carries a position or a card flag. Skill cards 15 and
// 16 take two bits each.
struct FieldCase {
    G group;
    std::uint8_t index;
    std::uint8_t value;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // the record's only non-zero bytes
};

// Read off the record layout table byte by byte.
const FieldCase kFields[] = {
    {G::kStats, 0, 99, {{38, 99}}},
    {G::kStats, 25, 127, {{63, 0x7F}}},
    {G::kPositions, 0, 1, {{38, 0x80}}},
    {G::kPositions, 11, 1, {{49, 0x80}}},
    {G::kBasics, 0, 31, {{6, 0x80}, {7, 15}}},
    {G::kBasics, 0, 46, {{7, 23}}},
    {G::kBasics, 1, 2, {{64, 0x80}}},
    {G::kBasics, 1, 1, {{64, 0x40}}},
    {G::kBasics, 2, 5, {{65, 0x28}}},
    {G::kBasics, 3, 7, {{64, 0x38}}},
    {G::kBasics, 4, 7, {{65, 0x07}}},
    {G::kBasics, 5, 0, {{78, 0x02}}},
    {G::kBasics, 5, 2, {{78, 0x06}}},
    {G::kBasics, 6, 1, {{23, 0x40}}},
    {G::kSkillCards, 0, 1, {{55, 0x80}}},
    {G::kSkillCards, 1, 1, {{57, 0x80}}},
    {G::kSkillCards, 2, 1, {{59, 0x80}}},
    {G::kSkillCards, 3, 1, {{50, 0x80}}},
    {G::kSkillCards, 4, 1, {{66, 0x01}}},
    {G::kSkillCards, 11, 1, {{66, 0x80}}},
    {G::kSkillCards, 12, 1, {{68, 0x80}}},
    {G::kSkillCards, 13, 1, {{78, 0x01}}},
    {G::kSkillCards, 14, 1, {{73, 0x08}}},
    {G::kSkillCards, 15, 1, {{71, 0x0C}}},
    {G::kSkillCards, 16, 1, {{69, 0xC0}}},
    {G::kSkillCards, 17, 1, {{71, 0x80}}},
    {G::kSkillCards, 18, 1, {{72, 0x01}}},
    {G::kSkillCards, 19, 1, {{72, 0x02}}},
    {G::kSkillCards, 20, 1, {{73, 0x10}}},
    {G::kSkillCards, 21, 1, {{78, 0x10}}},
    {G::kSkillCards, 22, 1, {{67, 0x80}}},
    {G::kStyleCards, 0, 1, {{73, 0x80}}},
    {G::kStyleCards, 1, 1, {{74, 0x01}}},
    {G::kStyleCards, 8, 1, {{74, 0x80}}},
    {G::kStyleCards, 9, 1, {{75, 0x01}}},
    {G::kStyleCards, 16, 1, {{75, 0x80}}},
    {G::kStyleCards, 17, 1, {{77, 0x01}}},
    {G::kStyleCards, 18, 1, {{77, 0x02}}},
};

// The whole record is compared, so a field that also touches a neighbour's bits fails. The blank
// age of 0 is written as 0 here: the lift to 15 seen through CPlayerView is not part of
// EncodePlayerFields.
TEST(PlayerCodec, EachFieldLivesInItsOwnBitsBothWays) {
    for (const auto& c : kFields) {
        SCOPED_TRACE(testing::Message() << "group " << int(c.group) << " index " << int(c.index)
                                        << " value " << int(c.value));
        auto values = Blank();
        savedata::GroupValues(values, c.group)[c.index] = c.value;
        Record record{};
        savedata::EncodePlayerFields(record, values);
        Record expected{};
        for (const auto& [at, byte] : c.bytes) {
            expected[at] = byte;
        }
        EXPECT_EQ(record, expected);

        // Decoding goes into fresh values, so the field can only come from the record and not from
        // what was encoded.
        PlayerValues decoded;
        savedata::DecodePlayerFields(record, decoded);
        EXPECT_EQ(savedata::GroupValues(decoded, c.group)[c.index], c.value);
    }
}

// The C++ standard fixes the output sequence of mt19937, so a seed named in a failure gives the
// same bytes on every platform.
Record RandomRecord(std::uint32_t seed) {
    std::mt19937 random(seed);
    Record r;
    for (auto& b : r) {
        b = static_cast<std::uint8_t>(random());
    }
    return r;
}

// A record no normalisation applies to: age 15-46, injury not 3, both
// bits of each two-bit card alike, at most 11 cards.
Record PlainRecord(std::uint32_t seed) {
    auto r = RandomRecord(seed);
    // Byte 7 holds half the age. 8 to 22 here, with the random odd bit in byte 6, gives ages 16 to
    // 45, which the clamp to 15 to 46 leaves alone.
    r[7] = static_cast<std::uint8_t>(8 + seed % 15);
    // Both bits set would read as injury 3, which Encode writes back as 0. Dropping the upper bit
    // leaves injury 1.
    if ((r[64] & 0xC0) == 0xC0) {
        r[64] &= 0x7F;
    }
    r[69] = static_cast<std::uint8_t>((r[69] & 0x3F) | ((r[69] & 0x80) ? 0xC0 : 0));
    r[71] = static_cast<std::uint8_t>((r[71] & ~0x0C) | ((r[71] & 0x08) ? 0x0C : 0));
    // Clear every card bit so the limit cannot apply; the other bits stay random.
    for (std::size_t at : {50u, 55u, 57u, 59u, 67u, 68u}) {
        // Only bit 7 is a card in these bytes. In bytes 50, 55, 57 and 59 the other seven bits are
        // a stat and must stay random.
        r[at] &= 0x7F;
    }
    // Each bit of these three bytes is a card: skill cards 4 to 11 in byte 66, style cards 1 to 16
    // in bytes 74 and 75.
    r[66] = r[74] = r[75] = 0;
    r[69] &= 0x3F;
    r[71] &= 0x73;
    r[72] &= 0xFC;
    // 0x67 clears bits 3, 4 and 7, which are skill cards 14 and 20 and style card 0.
    r[73] &= 0x67;
    r[77] &= 0xFC;
    // Clears the cards in bits 0 and 4 and leaves the attack level in bits 1 and 2 random.
    r[78] &= 0xEE;
    return r;
}

TEST(PlayerView, EncodingAFreshDecodeChangesNoByteOfEitherRecord) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        auto record = PlainRecord(seed);
        auto training = Training{};
        std::mt19937 random(seed * 7);
        for (auto& b : training) {
            b = static_cast<std::uint8_t>(random());
        }
        // Byte 83 follows the GK position; make it agree so nothing normalises.
        const bool gk = (record[38] & 0x80) != 0;
        training[83] = static_cast<std::uint8_t>((training[83] & 0x3F) | (gk ? 0xC0 : 0));
        // Encode writes the goalkeeper level as 0 for anyone without the GK position, so a random
        // level in bits 5 to 7 of byte 82 would come back changed.
        if (!gk) {
            training[82] &= 0x1F;
        }
        // Encode takes no buffer: it writes into the arrays that were given to Decode and
        // DecodeTraining. They must outlive the view's use, and the originals have to be copied
        // before it.
        const auto recordBefore = record;
        const auto trainingBefore = training;

        CPlayerView view;
        // Decode has to come first, because it drops any training record the view already has.
        ASSERT_TRUE(view.Decode(record));
        ASSERT_TRUE(view.DecodeTraining(training));
        ASSERT_TRUE(view.Encode());
        EXPECT_EQ(record, recordBefore) << "seed " << seed;
        EXPECT_EQ(training, trainingBefore) << "seed " << seed;
    }
}

// Starts with each bit set and then writes blank values, so a bit still set afterwards belongs to
// no field or to the age. A new field must also be cleared in the expected bytes below.
TEST(PlayerView, WritesKeepEveryBitNoFieldOwns) {
    Record record;
    record.fill(0xFF);
    Training training;
    training.fill(0xFF);
    CPlayerView view;
    ASSERT_TRUE(view.Decode(record));
    ASSERT_TRUE(view.DecodeTraining(training));
    view.Values() = Blank();
    view.SetBasic(0, 15);  // bit 7 of byte 6 set, byte 7 = 7
    ASSERT_TRUE(view.Encode());

    Record expected;
    expected.fill(0xFF);
    for (std::size_t i = 38; i < 64; ++i) {  // stats cleared, positions cleared
        // Bytes 38 to 49 hold a stat and a position, so nothing is left of them. From byte 50 on,
        // bit 7 is kept unless it is one of the four cards cleared next.
        expected[i] = i < 50 ? 0x00 : 0x80;
    }
    for (std::size_t at : {50u, 55u, 57u, 59u}) {  // S04, S01, S02, S03
        expected[at] = 0x00;
    }
    expected[7] = 7;
    expected[23] = 0xBF;
    // Injury owns bits 6 and 7 and basic 3 owns bits 3 to 5, which leaves 0x07. In byte 65 two
    // three-bit fields leave 0xC0.
    expected[64] = 0x07;
    expected[65] = 0xC0;
    expected[66] = expected[74] = expected[75] = 0x00;
    expected[67] = expected[68] = 0x7F;
    expected[69] = 0x3F;
    expected[71] = 0x73;
    expected[72] = 0xFC;
    expected[73] = 0x67;
    expected[77] = 0xFC;
    // Cards in bits 0 and 4 and the attack level in bits 1 and 2 are cleared: 0xFF less 0x17 is
    // 0xE8.
    expected[78] = 0xE8;
    EXPECT_EQ(record, expected);

    Training expectedTraining;
    expectedTraining.fill(0xFF);
    // Eight training levels of three bits fill these 24 bits exactly. The top two bits of byte 83
    // follow the GK position, which is clear here.
    expectedTraining[80] = expectedTraining[81] = expectedTraining[82] = 0;
    expectedTraining[83] = 0x3F;
    EXPECT_EQ(training, expectedTraining);
}

// Decode reports an injury of 3 as it stands, and the correction to 0 comes with Encode. For a
// two-bit card one bit is enough to read as set, and Encode then writes both.
TEST(PlayerView, NormalisesAgeInjuryAttackLevelAndTwoBitCards) {
    Record record{};
    record[7] = 15;
    // Bit 7 is the odd bit of the age, so 15 * 2 + 1 gives 31. The low bits 0x15 belong to no
    // field and must survive each write.
    record[6] = 0x80 | 0x15;
    record[64] = 0xC0;  // injury 3
    record[71] = 0x04;  // S16, one of its two bits
    Training training{};
    CPlayerView view;
    ASSERT_TRUE(view.Decode(record));
    ASSERT_TRUE(view.DecodeTraining(training));
    EXPECT_EQ(view.GetBasic(0), 31);
    EXPECT_EQ(view.GetBasic(1), 3);
    EXPECT_EQ(view.GetBasic(5), 255);
    EXPECT_NE(view.GetSkillCard(15), 0);

    ASSERT_TRUE(view.Encode());
    EXPECT_EQ(record[7], 15);
    EXPECT_EQ(record[6], 0x80 | 0x15);
    EXPECT_EQ(record[64], 0x00);
    EXPECT_EQ(record[71], 0x0C);
    EXPECT_EQ(record[78] & 0x06, 0);

    // Encode clamps the view's own age as well as the bytes. 14 becomes 15, written as 7 and an
    // odd bit of 1; 200 becomes 46, written as 23 and 0.
    for (const auto& [given, kept] : {std::pair{14, 15}, {47, 46}, {0, 15}, {200, 46}}) {
        view.SetBasic(0, static_cast<std::uint8_t>(given));
        ASSERT_TRUE(view.Encode());
        EXPECT_EQ(view.GetBasic(0), kept) << given;
        EXPECT_EQ(record[7], kept >> 1) << given;
        EXPECT_EQ(record[6] >> 7, kept & 1) << given;
        EXPECT_EQ(record[6] & 0x7F, 0x15) << given;
    }
}

TEST(PlayerView, ValuesWiderThanTheirFieldAreCutNotSpilled) {
    Record record{};
    Training training{};
    CPlayerView view;
    ASSERT_TRUE(view.Decode(record));
    ASSERT_TRUE(view.DecodeTraining(training));
    // 0xFF is cut to 0x7F. Its top bit would otherwise land on bit 7 of byte 38 and make the
    // player a goalkeeper.
    view.SetStat(0, 0xFF);
    view.SetBasic(4, 0xFF);  // form, bits 0-2 of byte 65
    view.SetPosition(1, 2);  // any non-zero flag is set
    ASSERT_TRUE(view.Encode());
    EXPECT_EQ(record[38], 0x7F);
    EXPECT_EQ(record[39], 0x80);
    EXPECT_EQ(record[65], 0x07);
}

// At most eleven cards are kept. Styles are taken first from the lowest number up, and skills fill
// what remains: five styles leave room for six of the eight skills, so 12 and 22 fall away.
struct CardCase {
    const char* name;
    std::vector<int> style, skill;
    std::vector<int> keptStyle, keptSkill;
};

const CardCase kCardCases[] = {
    {"twelve styles and three skills",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {0, 5, 9},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {}},
    {"five styles and eight skills",
     {1, 3, 5, 7, 9},
     {0, 2, 4, 6, 8, 10, 12, 22},
     {1, 3, 5, 7, 9},
     {0, 2, 4, 6, 8, 10}},
    {"exactly eleven styles",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18},
     {3},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18},
     {}},
    {"eleven cards in all are kept",
     {2, 4},
     {0, 1, 2, 3, 4, 5, 6, 7, 8},
     {2, 4},
     {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"no styles, fourteen skills",
     {},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
     {},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

// Lists the flags in rising order, so the kept lists in the cases must be sorted too. Any non-zero
// value counts as set, since a decoded card need not be exactly 1.
std::vector<int> SetIndexes(std::span<const std::uint8_t> flags) {
    std::vector<int> set;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] != 0) {
            set.push_back(static_cast<int>(i));
        }
    }
    return set;
}

TEST(PlayerView, CardLimitKeepsStylesFirstAndLowestNumbers) {
    for (const auto& c : kCardCases) {
        SCOPED_TRACE(c.name);
        Record record{};
        Training training{};
        CPlayerView view;
        ASSERT_TRUE(view.Decode(record));
        ASSERT_TRUE(view.DecodeTraining(training));
        for (int i : c.style) {
            view.SetStyleCard(static_cast<std::uint8_t>(i), 1);
        }
        for (int i : c.skill) {
            view.SetSkillCard(static_cast<std::uint8_t>(i), 1);
        }
        ASSERT_TRUE(view.Encode());
        // Encode trims the view's values along with the record, so the view agrees with what it
        // has written.
        EXPECT_EQ(SetIndexes(view.Values().styleCards), c.keptStyle);
        EXPECT_EQ(SetIndexes(view.Values().skillCards), c.keptSkill);

        // Reading the bytes back shows that the dropped cards are gone from the record too, and
        // not just from the view.
        CPlayerView reread;
        ASSERT_TRUE(reread.Decode(record));
        EXPECT_EQ(SetIndexes(reread.Values().styleCards), c.keptStyle);
        EXPECT_EQ(SetIndexes(reread.Values().skillCards), c.keptSkill);
    }
}

TEST(PlayerView, GoalkeeperLevelFollowsTheGkPosition) {
    Record record{};
    Training training{};
    // Levels are packed from the low bit up: bits 0 to 2 give 0, bits 3 to 5 give 1, and bits 6
    // and 7 with bit 0 of byte 81 give 2. The third level therefore crosses a byte boundary.
    training[80] = 0x88;  // Shoot 0, Pass 1, Dribbling 2
    training[82] = 0xE0;  // Goalkeeper bits 21-23 set
    training[83] = 0xD5;

    CPlayerView outfield;
    ASSERT_TRUE(outfield.Decode(record));
    ASSERT_TRUE(outfield.DecodeTraining(training));
    EXPECT_EQ(outfield.GetTraining(1), 1);
    EXPECT_EQ(outfield.GetTraining(2), 2);
    // The level bits hold 7, yet an outfield player reads 0 straight after decoding. The bytes
    // themselves change only with Encode.
    EXPECT_EQ(outfield.GetTraining(7), 0);
    ASSERT_TRUE(outfield.Encode());
    EXPECT_EQ(training[82] & 0xE0, 0);
    EXPECT_EQ(training[83], 0x15);

    // With the GK position set the level is written, 5 in the top three bits of byte 82, and the
    // two marker bits return: 0xC0 with the kept 0x15 is 0xD5.
    outfield.SetPosition(0, 1);
    outfield.SetTraining(7, 5);
    ASSERT_TRUE(outfield.Encode());
    EXPECT_EQ(training[82] >> 5, 5);
    EXPECT_EQ(training[83], 0xD5);
    EXPECT_EQ(training[80], 0x88);
}

// The setters change the view's own values and need no record. Only Encode needs bytes to write
// to, and it returns false without them.
TEST(PlayerView, EncodeWithoutAPlayerRecordWritesNothing) {
    CPlayerView view;
    view.SetStat(0, 1);
    EXPECT_FALSE(view.Encode());
    EXPECT_EQ(view.GetStat(0), 1) << "the view keeps what the setters put in";
}

// A missing training record does not make Encode fail. The level set here has nowhere to go, while
// the stat still reaches the player record.
TEST(PlayerView, APlayerWithoutTrainingRecordIsStillWritten) {
    Record record = PlainRecord(3);
    CPlayerView view;
    ASSERT_TRUE(view.Decode(record));
    view.SetStat(0, 42);
    view.SetTraining(0, 5);
    ASSERT_TRUE(view.Encode());
    // Bit 7 of this byte is the GK position, random in this record, so it is masked off.
    EXPECT_EQ(record[38] & 0x7F, 42);
    EXPECT_FALSE(view.HasTrainingRecord());
}

// Decoding a player record into a used view must unlink the old training record, or the next
// Encode would write this player's levels into another player's bytes.
TEST(PlayerView, DecodeDropsTheTrainingOfAnEarlierDecode) {
    Record record{};
    Training training{};
    training[80] = 0x07;
    CPlayerView view;
    ASSERT_TRUE(view.Decode(record));
    ASSERT_TRUE(view.DecodeTraining(training));
    EXPECT_EQ(view.GetTraining(0), 7);
    ASSERT_TRUE(view.Decode(record));
    EXPECT_FALSE(view.HasTrainingRecord());
    EXPECT_EQ(view.GetTraining(0), 0);
}

// An empty span is refused before anything is changed, so values set earlier remain and no record
// is linked.
TEST(PlayerView, NoRecordLeavesTheViewAsItWas) {
    CPlayerView view;
    view.SetStat(3, 9);
    EXPECT_FALSE(view.Decode({}));
    EXPECT_FALSE(view.DecodeTraining({}));
    EXPECT_EQ(view.GetStat(3), 9);
    EXPECT_FALSE(view.HasRecord());
}

}  // namespace
