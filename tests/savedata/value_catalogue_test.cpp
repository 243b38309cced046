// The catalogue of player values: keys as the roster's columns spell them,
// in column order; the shown form of each kind of value both ways, with the
// messages a person gets for what cannot be read back; and the value checks
// it feeds.

#include "savedata/value_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savedata/value_domains.h"

namespace {

using savedata::AttributeGroup;
using savedata::FindValue;
using savedata::ValueRow;
namespace player = savedata::player;

// The function must return a reference, so an unknown key cannot just be reported and passed over:
// the failure is recorded with the key, then the process aborts. A mistyped key therefore ends the
// whole test program, not one case.
const ValueRow& Row(std::string_view key) {
    const ValueRow* row = FindValue(key);
    if (row == nullptr) {
        ADD_FAILURE() << "no value " << key;
        std::abort();
    }
    return *row;
}

TEST(ValueCatalogueTest, KeysFindTheirValuesInColumnOrder) {
    struct Case {
        const char* key;
        AttributeGroup group;
        // Counted from 0 within the group, while the card codes count from 1: p16 is index 15 and
        // s05 is index 4.
        std::size_t index;
        const char* label;
    };
    const Case cases[] = {
        {"age", AttributeGroup::kBasics, player::kBasicAge, "Age"},
        {"form", AttributeGroup::kBasics, player::kBasicForm, "Form"},
        {"attack", AttributeGroup::kStats, 0, "Attack"},
        {"keeper_skills", AttributeGroup::kStats, 25, "Keeper Skills"},
        {"position_cf", AttributeGroup::kPositions, 11, "CF"},
        {"p16_extra_attacker", AttributeGroup::kStyleCards, 15, "P16 Extra Attacke"},
        {"s05_1_touch_play", AttributeGroup::kSkillCards, 4, "S05 1-touch play"},
        {"training_pass", AttributeGroup::kTraining, 1, "Pass"},
        {"training_defence", AttributeGroup::kTraining, 3, "Defance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ValueRow& row = Row(c.key);
        EXPECT_EQ(row.group, c.group);
        EXPECT_EQ(row.index, c.index);
        EXPECT_EQ(row.label, c.label);
        // Compares addresses: looking up by key and looking up by group and index must reach the
        // same row, not two equal ones.
        EXPECT_EQ(FindValue(c.group, c.index), &row);
    }
    EXPECT_EQ(FindValue("Attack"), nullptr);  // keys are spelled exactly
    EXPECT_EQ(FindValue(""), nullptr);
    // The 26 stats have indexes 0 to 25, so 26 is the first one past the end and must not run on
    // into the positions.
    EXPECT_EQ(FindValue(AttributeGroup::kStats, 26), nullptr);

    // The roster's value columns, in this order.
    std::vector<std::string_view> keys;
    for (const ValueRow& row : savedata::kValueCatalogue) {
        keys.push_back(row.key);
    }
    // The group sizes in catalogue order: basics, stats, positions, style cards, skill cards,
    // training, 95 in all. This is an ASSERT because the fixed indexes below rely on it. A value
    // added to a group changes its term here and the start of every later group.
    ASSERT_EQ(keys.size(), 7u + 26 + 12 + 19 + 23 + 8);
    // Nine keys take in the seven basics and the first two stats, so the step from one group to
    // the next is checked too.
    const std::vector<std::string_view> head(keys.begin(), keys.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string_view>{"age", "injury", "weak_foot_accuracy",
                                                   "weak_foot_frequency", "form", "attack_level",
                                                   "will_retire", "attack", "defence"}));
    // The sums give the first key of each group: 33 for positions, 45 for style cards and 64 for
    // skill cards.
    EXPECT_EQ(keys[7 + 26], "position_gk");
    EXPECT_EQ(keys[7 + 26 + 12], "p01_classic_no10");
    EXPECT_EQ(keys[7 + 26 + 12 + 19], "s01_marauding");
    EXPECT_EQ(keys.back(), "training_goalkeeper");
}

// Each row: a value as stored, as shown, and whether the shown text reads
// back to the same stored value.
TEST(ValueCatalogueTest, StoredAndShownConvertBothWays) {
    struct Case {
        const char* key;
        std::uint8_t stored;
        const char* shown;
        // False where the shown text is refused, and also where it is accepted but gives another
        // stored value.
        bool readsBack;
    };
    // Form and the two weak foot values are shown one higher than stored, so a stored 7 appears as
    // "8". Injury letters run backwards, from C for 0 to A for 2. A code without a letter or word
    // is shown as its plain number, which cannot be read back.
    const Case cases[] = {
        {"form", 0, "1", true},
        {"form", 7, "8", true},
        {"weak_foot_accuracy", 5, "6", true},
        {"weak_foot_frequency", 6, "7", true},
        {"injury", 0, "C", true},
        {"injury", 1, "B", true},
        {"injury", 2, "A", true},
        {"injury", 3, "3", false},  // the field's fourth code has no letter
        {"attack_level", 0, "Attack", true},
        {"attack_level", 1, "Balance", true},
        {"attack_level", 2, "Defence", true},
        {"attack_level", player::kAttackLevelNone, "none", true},
        {"attack_level", 7, "7", false},
        {"will_retire", 0, "0", true},
        {"will_retire", 1, "1", true},
        {"position_gk", 0x80, "1", false},  // a decoded flag keeps its bit; shown as set
        {"s23_super_sub", 1, "1", true},
        {"attack", 0, "0", true},
        {"attack", 99, "99", true},
        {"attack", 120, "120", false},  // the field holds 7 bits; the editor keeps 0-99
        {"age", 15, "15", true},
        {"age", 46, "46", true},
        {"training_goalkeeper", 7, "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        const ValueRow& row = Row(c.key);
        EXPECT_EQ(savedata::ShownText(row, c.stored), c.shown);
        // Parses the text from the table, not the output of ShownText, so a mistake made the same
        // way in both directions cannot cancel itself out.
        const savedata::ParsedValue back = savedata::ParseShown(row, c.shown);
        if (c.readsBack) {
            // stored is an optional, so this also fails when the text was refused, and then prints
            // the reason.
            EXPECT_EQ(back.stored, c.stored) << back.error;
            EXPECT_EQ(back.error, "");
        } else {
            // Covers both ways of not coming back: "120" for attack gives no value at all, while
            // "1" for position_gk gives 1 and not the 0x80 it was shown for.
            EXPECT_NE(back.stored, c.stored);
        }
    }
    // The text is added after what the string already holds: "x" followed by 3 + 1 gives "x4".
    std::string out = "x";
    savedata::AppendShownText(out, Row("form"), 3);
    EXPECT_EQ(out, "x4");
}

TEST(ValueCatalogueTest, ShownNumbersAndRangesAreTheWindows) {
    EXPECT_EQ(savedata::ShownNumber(Row("form"), 7), 8);
    EXPECT_EQ(savedata::ShownNumber(Row("attack"), 80), 80);
    // A flag counts as set whatever its bit, so 0x80 is shown as 1 and not as 128.
    EXPECT_EQ(savedata::ShownNumber(Row("position_cb"), 0x80), 1);
    // Values shown as letters or words have no number, even when the stored code is a valid one.
    EXPECT_EQ(savedata::ShownNumber(Row("injury"), 2), std::nullopt);
    EXPECT_EQ(savedata::ShownNumber(Row("attack_level"), 1), std::nullopt);

    // The range is given as a person sees it: stored 0 to 7 becomes 1 to 8.
    EXPECT_EQ(savedata::ShownRange(Row("form")), "1 to 8");
    EXPECT_EQ(savedata::ShownRange(Row("age")), "15 to 46");
    EXPECT_EQ(savedata::ShownRange(Row("training_shoot")), "0 to 7");
    // Choices are listed in the order of their stored codes, 0 first, not alphabetically.
    EXPECT_EQ(savedata::ShownRange(Row("injury")), "C, B or A");
    EXPECT_EQ(savedata::ShownRange(Row("attack_level")), "Attack, Balance, Defence or none");
    EXPECT_EQ(savedata::ShownRange(Row("will_retire")), "0 or 1");

    // The way back takes off the one that was added: shown 8 is stored 7.
    EXPECT_EQ(savedata::ParseShownNumber(Row("form"), 8).stored, 7);
    EXPECT_EQ(savedata::ParseShownNumber(Row("position_ss"), 1).stored, 1);
}

// What a person typed that cannot be stored: no value, and a message that
// quotes it and says what is accepted.
TEST(ValueCatalogueTest, TextThatCannotBeStoredIsRefusedWithWhatIsAccepted) {
    struct Case {
        const char* key;
        const char* text;
        const char* error;
    };
    // Two refusals are told apart. A whole number outside the range is repeated bare, even with
    // twenty digits, which is more than 64 bits can hold; text that is no whole number is put in
    // quotes, which makes a leading space visible. Nothing is trimmed or rounded, so " 80" and
    // "80.0" are refused.
    const Case cases[] = {
        {"form", "0", "0 is out of range (1 to 8)"},
        {"form", "9", "9 is out of range (1 to 8)"},
        {"attack", "100", "100 is out of range (0 to 99)"},
        {"attack", "-1", "-1 is out of range (0 to 99)"},
        {"attack", "99999999999999999999", "99999999999999999999 is out of range (0 to 99)"},
        {"attack", "", "\"\" is not a whole number"},
        {"attack", "8O", "\"8O\" is not a whole number"},
        {"attack", " 80", "\" 80\" is not a whole number"},
        {"attack", "80.0", "\"80.0\" is not a whole number"},
        {"age", "14", "14 is out of range (15 to 46)"},
        {"will_retire", "2", "2 is out of range (0 or 1)"},
        {"injury", "D", "\"D\" is not one of C, B or A"},
        {"injury", "2", "\"2\" is not one of C, B or A"},
        {"attack_level", "", "\"\" is not one of Attack, Balance, Defence or none"},
        {"attack_level", "Forward", "\"Forward\" is not one of Attack, Balance, Defence or none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        const savedata::ParsedValue parsed = savedata::ParseShown(Row(c.key), c.text);
        EXPECT_EQ(parsed.stored, std::nullopt);
        EXPECT_EQ(parsed.error, c.error);
    }
    // A number passed as a number appears without quotes, while the text "2" in the table above is
    // quoted.
    EXPECT_EQ(savedata::ParseShownNumber(Row("injury"), 2).error, "2 is not one of C, B or A");
    EXPECT_EQ(savedata::ParseShownNumber(Row("form"), 0).error, "0 is out of range (1 to 8)");
    // Letters and words in any case.
    EXPECT_EQ(savedata::ParseShown(Row("injury"), "b").stored, 1);
    // The case of the letters does not matter here, unlike in the keys, where "Attack" finds
    // nothing.
    EXPECT_EQ(savedata::ParseShown(Row("attack_level"), "dEFENCE").stored, 2);
    EXPECT_EQ(savedata::ParseShown(Row("attack_level"), "NONE").stored, player::kAttackLevelNone);
}

// The checks of stored values (the edits file's raw form) come from the rows.
TEST(ValueCatalogueTest, DomainsAreTheRowsStoredRanges) {
    struct Case {
        AttributeGroup group;
        std::size_t index;
        // Wider than the stored byte, so a value can be checked before it is narrowed.
        long long value;
        bool accepted;
    };
    // These are stored values, not shown ones: form accepts 7 and refuses 8, although a person may
    // type 8. Attack level accepts 255 but not 3, so its domain is not one unbroken range.
    const Case cases[] = {
        {AttributeGroup::kStats, 25, 99, true},
        {AttributeGroup::kStats, 25, 100, false},
        {AttributeGroup::kBasics, player::kBasicAge, 14, false},
        {AttributeGroup::kBasics, player::kBasicAge, 15, true},
        {AttributeGroup::kBasics, player::kBasicForm, 7, true},
        {AttributeGroup::kBasics, player::kBasicForm, 8, false},
        {AttributeGroup::kBasics, player::kBasicInjury, 3, false},
        {AttributeGroup::kBasics, player::kBasicAttackLevel, 255, true},
        {AttributeGroup::kBasics, player::kBasicAttackLevel, 3, false},
        {AttributeGroup::kBasics, player::kBasicWillRetire, 2, false},
        {AttributeGroup::kSkillCards, 22, 1, true},
        {AttributeGroup::kTraining, 7, 7, true},
        {AttributeGroup::kTraining, 7, 8, false},
        {AttributeGroup::kPositions, 12, 0, false},  // no such position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.value));
        // Asking for a position that does not exist must still give a domain, one that refuses
        // even 0.
        EXPECT_EQ(savedata::DomainOf(c.group, c.index).Contains(c.value), c.accepted);
    }
    // Ties the constant to the limit seen in the first two cases.
    EXPECT_EQ(savedata::kStatMax, 99);
}

}  // namespace
