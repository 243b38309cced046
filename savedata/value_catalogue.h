#pragma once
// The catalogue of player values: one row per value a person can change, in
// the order the roster's columns list them. A row says once everything known
// of a value apart from where its bits lie (player_fields.h holds that): its
// group and index, its key on the command line, the window's label, the
// range the editor keeps it in, how a person reads and types it, and the
// colour bands that rate it. The window's panel, the value checks and the
// command line all read it from here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "savedata/attributes.h"
#include "savedata/player_record_layout.h"

namespace savedata {

// The stored values the editor keeps a value within.
struct ValueDomain {
    int low = 0;
    int high = 0;
    // The attack level may also be "none" (255, stored as 0).
    bool allowsNone = false;

    constexpr bool Contains(long long value) const {
        return (value >= low && value <= high) || (allowsNone && value == player::kAttackLevelNone);
    }
    constexpr int Size() const { return high - low + 1; }
};

// How a person reads and types a value (in the window and on the command line).
enum class ShownForm : std::uint8_t {
    kNumber,   // the stored value plus the row's offset
    kLetters,  // one letter per stored value
    kWords,    // one word per stored value, and "none" for the none value
    kFlag,     // 0 or 1; any non-zero stored value shows as 1
};

// Which colour bands rate a value in the window (the thresholds are the window's).
enum class ValueBand : std::uint8_t {
    kNone,     // white
    kAbility,  // by the number shown: 75, 80, 90, 95
    kRating,   // by the number shown, 1 to 8: 5, 6, 7
    kGrade,    // by the letter: B, A
};

struct ValueRow {
    AttributeGroup group;
    std::uint8_t index;
    std::string_view key;    // the roster column and the edits file's key
    std::string_view label;  // as the window labels it
    ValueDomain domain;
    ShownForm form;
    std::uint8_t offset = 0;                    // kNumber: shown = stored + offset
    std::span<const std::string_view> names{};  // kLetters, kWords: the name of stored value i
    ValueBand band = ValueBand::kNone;
    // The save model keeps the value within its range (Encode clamps it);
    // any other value is cut to its field's width instead.
    bool clamped = false;
};

inline constexpr std::string_view kNoneText = "none";

namespace catalogue_rows {

using G = AttributeGroup;

inline constexpr std::string_view kInjuryLetters[] = {"C", "B", "A"};
inline constexpr std::string_view kAttackLevelWords[] = {"Attack", "Balance", "Defence"};

inline constexpr ValueDomain kStatDomain{0, 99};
inline constexpr ValueDomain kRatingDomain{0, 7};  // shown 1 to 8
inline constexpr ValueDomain kFlagDomain{0, 1};
// What the field can hold; the game's own training menu stops at 6.
inline constexpr ValueDomain kTrainingDomain{0, 7};

constexpr std::uint8_t U8(std::size_t v) {
    return static_cast<std::uint8_t>(v);
}
constexpr ValueRow Stat(std::size_t index, std::string_view key, std::string_view label) {
    return {G::kStats, U8(index),          key, label, kStatDomain, ShownForm::kNumber, 0,
            {},        ValueBand::kAbility};
}
constexpr ValueRow Rating(std::size_t index, std::string_view key, std::string_view label) {
    return {G::kBasics, U8(index),         key, label, kRatingDomain, ShownForm::kNumber, 1,
            {},         ValueBand::kRating};
}
constexpr ValueRow Flag(G group, std::size_t index, std::string_view key, std::string_view label) {
    return {group, U8(index), key, label, kFlagDomain, ShownForm::kFlag};
}
constexpr ValueRow Training(std::size_t index, std::string_view key, std::string_view label) {
    return {G::kTraining, U8(index), key, label, kTrainingDomain, ShownForm::kNumber};
}

}  // namespace catalogue_rows

// In column order: the basic values, the 26 abilities, positions,
// playing-style cards, skill cards, training levels. The age takes the
// abilities' bands, so every age the editor keeps shows white.
inline constexpr std::array kValueCatalogue{
    ValueRow{AttributeGroup::kBasics,
             player::kBasicAge,
             "age",
             "Age",
             ValueDomain{player::kAgeMin, player::kAgeMax},
             ShownForm::kNumber,
             0,
             {},
             ValueBand::kAbility,
             true},
    ValueRow{AttributeGroup::kBasics, player::kBasicInjury, "injury", "Injury", ValueDomain{0, 2},
             ShownForm::kLetters, 0, catalogue_rows::kInjuryLetters, ValueBand::kGrade},
    catalogue_rows::Rating(player::kBasicWeakFootAcc, "weak_foot_accuracy", "Weak foot acc."),
    catalogue_rows::Rating(player::kBasicWeakFootFreq, "weak_foot_frequency", "Weak foot freq."),
    catalogue_rows::Rating(player::kBasicForm, "form", "Form"),
    ValueRow{AttributeGroup::kBasics, player::kBasicAttackLevel, "attack_level", "Attack Level",
             ValueDomain{0, 2, true}, ShownForm::kWords, 0, catalogue_rows::kAttackLevelWords},
    catalogue_rows::Flag(AttributeGroup::kBasics, player::kBasicWillRetire, "will_retire",
                         "will retire"),
    catalogue_rows::Stat(0, "attack", "Attack"),
    catalogue_rows::Stat(1, "defence", "Defence"),
    catalogue_rows::Stat(2, "body_balance", "Body balance"),
    catalogue_rows::Stat(3, "stamina", "Stamina"),
    catalogue_rows::Stat(4, "top_speed", "Top speed"),
    catalogue_rows::Stat(5, "acceleration", "Acceleration"),
    catalogue_rows::Stat(6, "response", "Response"),
    catalogue_rows::Stat(7, "agility", "Agility"),
    catalogue_rows::Stat(8, "dribble_accuracy", "Dribble acc."),
    catalogue_rows::Stat(9, "dribble_speed", "Dribble speed"),
    catalogue_rows::Stat(10, "short_pass_accuracy", "S. Pass acc."),
    catalogue_rows::Stat(11, "short_pass_speed", "S. Pass speed"),
    catalogue_rows::Stat(12, "long_pass_accuracy", "L. Pass acc."),
    catalogue_rows::Stat(13, "long_pass_speed", "L. Pass speed"),
    catalogue_rows::Stat(14, "shot_accuracy", "Shot acc."),
    catalogue_rows::Stat(15, "shot_power", "Shot power"),
    catalogue_rows::Stat(16, "shot_technique", "Shot Technique"),
    catalogue_rows::Stat(17, "free_kick_accuracy", "FK acc."),
    catalogue_rows::Stat(18, "swerve", "Swerve"),
    catalogue_rows::Stat(19, "header", "Header"),
    catalogue_rows::Stat(20, "jump", "Jump"),
    catalogue_rows::Stat(21, "teamwork", "Teamwork"),
    catalogue_rows::Stat(22, "technique", "Technique"),
    catalogue_rows::Stat(23, "aggression", "Aggression"),
    catalogue_rows::Stat(24, "tenacity", "Tenacity"),
    catalogue_rows::Stat(25, "keeper_skills", "Keeper Skills"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 0, "position_gk", "GK"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 1, "position_sw", "SW"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 2, "position_cb", "CB"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 3, "position_sb", "SB"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 4, "position_dmf", "DMF"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 5, "position_wb", "WB"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 6, "position_cmf", "CMF"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 7, "position_smf", "SMF"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 8, "position_amf", "AMF"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 9, "position_wf", "WF"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 10, "position_ss", "SS"),
    catalogue_rows::Flag(AttributeGroup::kPositions, 11, "position_cf", "CF"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 0, "p01_classic_no10", "P01 Classic No.10"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 1, "p02_anchor_man", "P02 Anchor Man"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 2, "p03_trickster", "P03 Trickster"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 3, "p04_darting_run", "P04 Darting Run"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 4, "p05_mazing_run", "P05 Mazin Run"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 5, "p06_pinpoint_pass", "P06 Pinpoint Pass"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 6, "p07_early_cross", "P07 Early Cross"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 7, "p08_box_to_box", "P08 Box to Box"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 8, "p09_cut_back_pass", "P09 Cut Back Pass"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 9, "p10_incisive_run", "P10 Incisive Run"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 10, "p11_long_ranger", "P11 Long Ranger"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 11, "p12_enforcer", "P12 Enforcer"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 12, "p13_goal_poacher", "P13 Goal Poacher"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 13, "p14_dummy_runner", "P14 Dummy Runner"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 14, "p15_free_roaming", "P15 Free Roaming"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 15, "p16_extra_attacker",
                         "P16 Extra Attacke"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 16, "p17_chasing_back", "P17 Chasing Back"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 17, "p18_talisman", "P18 Talisman"),
    catalogue_rows::Flag(AttributeGroup::kStyleCards, 18, "p19_fox_in_the_box",
                         "P19 Fox in the Box"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 0, "s01_marauding", "S01 Marauding"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 1, "s02_passer", "S02 Passer"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 2, "s03_1_on_1_finish", "S03 1-on-1 Finish"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 3, "s04_pk_taker", "S04 PK Taker"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 4, "s05_1_touch_play", "S05 1-touch play"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 5, "s06_outside_curve", "S06 Outside Curve"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 6, "s07_man_marking", "S07 Man Marking"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 7, "s08_slide_tackle", "S08 Slide Tackle"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 8, "s09_covering", "S09 Covering"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 9, "s10_df_leader", "S10 DF Leader"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 10, "s11_penalty_saver", "S11 Penalty Saver"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 11, "s12_1_on_1_keeper", "S12 1-on-1 Keeper"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 12, "s13_long_throw", "S13 Long throw"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 13, "s14_speed_merchant",
                         "S14 Speed Merchant"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 14, "s15_shoulder_feint_skills",
                         "S15 Shoulder Feint Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 15, "s16_roulette_skills",
                         "S16 Roulette Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 16, "s17_flip_flap_skills",
                         "S17 Flip Flap Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 17, "s18_turning_skills",
                         "S18 Turning Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 18, "s19_scissors_skills",
                         "S19 Scissors Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 19, "s20_flicking_skills",
                         "S20 Flicking Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 20, "s21_step_on_skills",
                         "S21 Step On Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 21, "s22_side_stepping_skills",
                         "S22 Side Stepping Skills"),
    catalogue_rows::Flag(AttributeGroup::kSkillCards, 22, "s23_super_sub", "S23 Super-Sub"),
    catalogue_rows::Training(0, "training_shoot", "Shoot"),
    catalogue_rows::Training(1, "training_pass", "Pass"),
    catalogue_rows::Training(2, "training_dribbling", "Dribbling"),
    catalogue_rows::Training(3, "training_defence", "Defance"),
    catalogue_rows::Training(4, "training_speed", "Speed"),
    catalogue_rows::Training(5, "training_power", "Power"),
    catalogue_rows::Training(6, "training_stamina", "Stamina"),
    catalogue_rows::Training(7, "training_goalkeeper", "Goalkeeper"),
};

// The row of a value, or null when the group has no such index.
constexpr const ValueRow* FindValue(AttributeGroup group, std::size_t index) {
    for (const ValueRow& row : kValueCatalogue) {
        if (row.group == group && row.index == index) {
            return &row;
        }
    }
    return nullptr;
}

// The row of a key (exact spelling), or null.
constexpr const ValueRow* FindValue(std::string_view key) {
    for (const ValueRow& row : kValueCatalogue) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// The value as a person reads it: "8" for a stored form of 7, "A" for an
// injury of 2, "none" for an attack level of 255, "1" for any set flag. A
// stored value the form has no name for (an injury of 3) shows as its
// stored number, so nothing a file holds is hidden.
std::string ShownText(const ValueRow& row, std::uint8_t stored);
void AppendShownText(std::string& out, const ValueRow& row, std::uint8_t stored);

// The shown value as a number, for the forms that show one (numbers and
// flags); none for letters and words.
std::optional<int> ShownNumber(const ValueRow& row, std::uint8_t stored);

// What a person may type, for messages: "1 to 8", "C, B or A",
// "Attack, Balance, Defence or none", "0 or 1".
std::string ShownRange(const ValueRow& row);

// A shown value read back: the stored value, or an error that quotes what
// was given and says what is accepted ("9 is out of range (1 to 8)").
struct ParsedValue {
    std::optional<std::uint8_t> stored;
    std::string error;
};
// Letters and words in any letter case; numbers as decimal digits with an
// optional minus sign, nothing around them.
ParsedValue ParseShown(const ValueRow& row, std::string_view text);
// A shown number (as a JSON number gives it); letters and words refuse it.
ParsedValue ParseShownNumber(const ValueRow& row, long long shown);

}  // namespace savedata
