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
    return {.group = G::kStats,
            .index = U8(index),
            .key = key,
            .label = label,
            .domain = kStatDomain,
            .form = ShownForm::kNumber,
            .band = ValueBand::kAbility};
}
// Form and the weak-foot ratings.
constexpr ValueRow Rating(std::size_t index, std::string_view key, std::string_view label) {
    return {.group = G::kBasics,
            .index = U8(index),
            .key = key,
            .label = label,
            .domain = kRatingDomain,
            .form = ShownForm::kNumber,
            .offset = 1,
            .band = ValueBand::kRating};
}
constexpr ValueRow Flag(G group, std::size_t index, std::string_view key, std::string_view label) {
    return {.group = group,
            .index = U8(index),
            .key = key,
            .label = label,
            .domain = kFlagDomain,
            .form = ShownForm::kFlag};
}
constexpr ValueRow Training(std::size_t index, std::string_view key, std::string_view label) {
    return {.group = G::kTraining,
            .index = U8(index),
            .key = key,
            .label = label,
            .domain = kTrainingDomain,
            .form = ShownForm::kNumber};
}
constexpr ValueRow Age() {
    return {.group = G::kBasics,
            .index = U8(player::kBasicAge),
            .key = "age",
            .label = "Age",
            .domain = {player::kAgeMin, player::kAgeMax},
            .form = ShownForm::kNumber,
            .band = ValueBand::kAbility,
            .clamped = true};
}
// A value shown by name, one name per stored value from 0.
template <std::size_t N>
constexpr ValueRow Named(std::size_t index, std::string_view key, std::string_view label,
                         ShownForm form, const std::string_view (&names)[N], bool none,
                         ValueBand band) {
    return {.group = G::kBasics,
            .index = U8(index),
            .key = key,
            .label = label,
            .domain = {0, int{N} - 1, none},
            .form = form,
            .names = names,
            .band = band};
}

// In column order: the basic values, the 26 abilities, positions,
// playing-style cards, skill cards, training levels. The age takes the
// abilities' bands, so every age the editor keeps shows white.
inline constexpr std::array kRows{
    Age(),
    Named(player::kBasicInjury, "injury", "Injury", ShownForm::kLetters, kInjuryLetters, false,
          ValueBand::kGrade),
    Rating(player::kBasicWeakFootAcc, "weak_foot_accuracy", "Weak foot acc."),
    Rating(player::kBasicWeakFootFreq, "weak_foot_frequency", "Weak foot freq."),
    Rating(player::kBasicForm, "form", "Form"),
    Named(player::kBasicAttackLevel, "attack_level", "Attack Level", ShownForm::kWords,
          kAttackLevelWords, true, ValueBand::kNone),
    Flag(G::kBasics, player::kBasicWillRetire, "will_retire", "will retire"),
    Stat(0, "attack", "Attack"),
    Stat(1, "defence", "Defence"),
    Stat(2, "body_balance", "Body balance"),
    Stat(3, "stamina", "Stamina"),
    Stat(4, "top_speed", "Top speed"),
    Stat(5, "acceleration", "Acceleration"),
    Stat(6, "response", "Response"),
    Stat(7, "agility", "Agility"),
    Stat(8, "dribble_accuracy", "Dribble acc."),
    Stat(9, "dribble_speed", "Dribble speed"),
    Stat(10, "short_pass_accuracy", "S. Pass acc."),
    Stat(11, "short_pass_speed", "S. Pass speed"),
    Stat(12, "long_pass_accuracy", "L. Pass acc."),
    Stat(13, "long_pass_speed", "L. Pass speed"),
    Stat(14, "shot_accuracy", "Shot acc."),
    Stat(15, "shot_power", "Shot power"),
    Stat(16, "shot_technique", "Shot Technique"),
    Stat(17, "free_kick_accuracy", "FK acc."),
    Stat(18, "swerve", "Swerve"),
    Stat(19, "header", "Header"),
    Stat(20, "jump", "Jump"),
    Stat(21, "teamwork", "Teamwork"),
    Stat(22, "technique", "Technique"),
    Stat(23, "aggression", "Aggression"),
    Stat(24, "tenacity", "Tenacity"),
    Stat(25, "keeper_skills", "Keeper Skills"),
    Flag(G::kPositions, 0, "position_gk", "GK"),
    Flag(G::kPositions, 1, "position_sw", "SW"),
    Flag(G::kPositions, 2, "position_cb", "CB"),
    Flag(G::kPositions, 3, "position_sb", "SB"),
    Flag(G::kPositions, 4, "position_dmf", "DMF"),
    Flag(G::kPositions, 5, "position_wb", "WB"),
    Flag(G::kPositions, 6, "position_cmf", "CMF"),
    Flag(G::kPositions, 7, "position_smf", "SMF"),
    Flag(G::kPositions, 8, "position_amf", "AMF"),
    Flag(G::kPositions, 9, "position_wf", "WF"),
    Flag(G::kPositions, 10, "position_ss", "SS"),
    Flag(G::kPositions, 11, "position_cf", "CF"),
    Flag(G::kStyleCards, 0, "p01_classic_no10", "P01 Classic No.10"),
    Flag(G::kStyleCards, 1, "p02_anchor_man", "P02 Anchor Man"),
    Flag(G::kStyleCards, 2, "p03_trickster", "P03 Trickster"),
    Flag(G::kStyleCards, 3, "p04_darting_run", "P04 Darting Run"),
    Flag(G::kStyleCards, 4, "p05_mazing_run", "P05 Mazin Run"),
    Flag(G::kStyleCards, 5, "p06_pinpoint_pass", "P06 Pinpoint Pass"),
    Flag(G::kStyleCards, 6, "p07_early_cross", "P07 Early Cross"),
    Flag(G::kStyleCards, 7, "p08_box_to_box", "P08 Box to Box"),
    Flag(G::kStyleCards, 8, "p09_cut_back_pass", "P09 Cut Back Pass"),
    Flag(G::kStyleCards, 9, "p10_incisive_run", "P10 Incisive Run"),
    Flag(G::kStyleCards, 10, "p11_long_ranger", "P11 Long Ranger"),
    Flag(G::kStyleCards, 11, "p12_enforcer", "P12 Enforcer"),
    Flag(G::kStyleCards, 12, "p13_goal_poacher", "P13 Goal Poacher"),
    Flag(G::kStyleCards, 13, "p14_dummy_runner", "P14 Dummy Runner"),
    Flag(G::kStyleCards, 14, "p15_free_roaming", "P15 Free Roaming"),
    Flag(G::kStyleCards, 15, "p16_extra_attacker", "P16 Extra Attacke"),
    Flag(G::kStyleCards, 16, "p17_chasing_back", "P17 Chasing Back"),
    Flag(G::kStyleCards, 17, "p18_talisman", "P18 Talisman"),
    Flag(G::kStyleCards, 18, "p19_fox_in_the_box", "P19 Fox in the Box"),
    Flag(G::kSkillCards, 0, "s01_marauding", "S01 Marauding"),
    Flag(G::kSkillCards, 1, "s02_passer", "S02 Passer"),
    Flag(G::kSkillCards, 2, "s03_1_on_1_finish", "S03 1-on-1 Finish"),
    Flag(G::kSkillCards, 3, "s04_pk_taker", "S04 PK Taker"),
    Flag(G::kSkillCards, 4, "s05_1_touch_play", "S05 1-touch play"),
    Flag(G::kSkillCards, 5, "s06_outside_curve", "S06 Outside Curve"),
    Flag(G::kSkillCards, 6, "s07_man_marking", "S07 Man Marking"),
    Flag(G::kSkillCards, 7, "s08_slide_tackle", "S08 Slide Tackle"),
    Flag(G::kSkillCards, 8, "s09_covering", "S09 Covering"),
    Flag(G::kSkillCards, 9, "s10_df_leader", "S10 DF Leader"),
    Flag(G::kSkillCards, 10, "s11_penalty_saver", "S11 Penalty Saver"),
    Flag(G::kSkillCards, 11, "s12_1_on_1_keeper", "S12 1-on-1 Keeper"),
    Flag(G::kSkillCards, 12, "s13_long_throw", "S13 Long throw"),
    Flag(G::kSkillCards, 13, "s14_speed_merchant", "S14 Speed Merchant"),
    Flag(G::kSkillCards, 14, "s15_shoulder_feint_skills", "S15 Shoulder Feint Skills"),
    Flag(G::kSkillCards, 15, "s16_roulette_skills", "S16 Roulette Skills"),
    Flag(G::kSkillCards, 16, "s17_flip_flap_skills", "S17 Flip Flap Skills"),
    Flag(G::kSkillCards, 17, "s18_turning_skills", "S18 Turning Skills"),
    Flag(G::kSkillCards, 18, "s19_scissors_skills", "S19 Scissors Skills"),
    Flag(G::kSkillCards, 19, "s20_flicking_skills", "S20 Flicking Skills"),
    Flag(G::kSkillCards, 20, "s21_step_on_skills", "S21 Step On Skills"),
    Flag(G::kSkillCards, 21, "s22_side_stepping_skills", "S22 Side Stepping Skills"),
    Flag(G::kSkillCards, 22, "s23_super_sub", "S23 Super-Sub"),
    Training(0, "training_shoot", "Shoot"),
    Training(1, "training_pass", "Pass"),
    Training(2, "training_dribbling", "Dribbling"),
    Training(3, "training_defence", "Defance"),
    Training(4, "training_speed", "Speed"),
    Training(5, "training_power", "Power"),
    Training(6, "training_stamina", "Stamina"),
    Training(7, "training_goalkeeper", "Goalkeeper"),
};

}  // namespace catalogue_rows

inline constexpr const auto& kValueCatalogue = catalogue_rows::kRows;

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
