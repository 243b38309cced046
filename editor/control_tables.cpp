/*
 * Defines the constant tables that tie dialog controls to player values, buttons and labels, and
 * proves the value bindings while compiling. Each small table pairs control ids with indexes
 * inside one attribute group; PanelTables gathers them with their group and control kind. The
 * checks then walk PanelTables against the catalogue in both directions, so a value without a
 * control, a doubled row or an unsuitable control stops the build. Walks through a table's pointer
 * end at control id 0, so that id cannot name a real control. A new value therefore needs a
 * catalogue row, a table row and a matching count in the header.
 */
#include "editor/control_tables.h"

#include <algorithm>

#include "editor/colours.h"
#include "resources/control_ids.h"
#include "savedata/player_record_layout.h"
#include "savedata/value_catalogue.h"

namespace editor {

namespace {

namespace ids = resources::ids;
namespace player = savedata::player;
using platform::ui::ControlKind;
using savedata::AttributeGroup;

// The tables store 16-bit ids, and the cast narrows without a warning: 70000 would become 4464.
constexpr std::uint16_t Id(int id) {
    return static_cast<std::uint16_t>(id);
}

// Card boxes stand in id order: card k is control first + k.
template <std::size_t N>
constexpr ControlTable<N> Sequence(int firstId) {
    ControlTable<N> rows{};
    for (std::size_t k = 0; k < N; ++k) {
        // With a first id of 1200, row 2 becomes {1202, 2}. The resource ids must therefore run
        // without gaps, in the order of the card indexes.
        rows[k] = {Id(firstId + static_cast<int>(k)), static_cast<std::uint16_t>(k)};
    }
    return rows;  // the last row stays {0, 0}: the end marker
}

// Every index of the group once, and the end marker last.
template <std::size_t Rows>
constexpr bool CoversEachIndexOnce(const std::array<ControlAttr, Rows>& table) {
    // The last row is the end marker and is not counted as a value.
    constexpr std::size_t N = Rows - 1;
    std::array<bool, N> seen{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto index = table[i].attributeIndex;
        // An id of 0 among the rows would end a walk early, so it is refused. The range test must
        // stand before seen[index], which it keeps inside the array. N rows with N different
        // indexes below N leave none out: for three rows, 0, 2, 1 passes, while 0, 1, 1 fails at
        // the third row.
        if (table[i].controlId == 0 || index >= N || seen[index]) {
            return false;
        }
        seen[index] = true;
    }
    return table[N].controlId == 0;
}

}  // namespace

// From Technique on, the rows do not follow the stat indexes: the fields
// stand in the order the game's menu lists the abilities.
constexpr ControlTable<kStatEditCount> StatEdits{{
    {Id(ids::kAttack), 0},
    {Id(ids::kDefence), 1},
    {Id(ids::kBodyBalance), 2},
    {Id(ids::kStamina), 3},
    {Id(ids::kTopSpeed), 4},
    {Id(ids::kAcceleration), 5},
    {Id(ids::kResponse), 6},
    {Id(ids::kAgility), 7},
    {Id(ids::kDribbleAccuracy), 8},
    {Id(ids::kDribbleSpeed), 9},
    {Id(ids::kShortPassAccuracy), 10},
    {Id(ids::kShortPassSpeed), 11},
    {Id(ids::kLongPassAccuracy), 12},
    {Id(ids::kLongPassSpeed), 13},
    {Id(ids::kShotAccuracy), 14},
    {Id(ids::kShotPower), 15},
    {Id(ids::kShotTechnique), 16},
    {Id(ids::kFreeKickAccuracy), 17},
    {Id(ids::kSwerve), 18},
    {Id(ids::kHeader), 19},
    {Id(ids::kJump), 20},
    {Id(ids::kTechnique), 22},
    {Id(ids::kTenacity), 24},
    {Id(ids::kKeeperSkills), 25},
    {Id(ids::kTeamwork), 21},
    {Id(ids::kAggression), 23},
    {0, 0},
}};

// A namespace-scope constexpr has internal linkage by default; the extern declaration in the
// included header is what lets other sources link to this table and its neighbours.
constexpr ControlTable<1> AgeEdits{{{kAgeControl, player::kBasicAge}, {0, 0}}};
// A table of its own because PanelTable states one control kind for all rows of a table, and this
// basic value is a check box.
constexpr ControlTable<1> WillRetireChecks{
    {{kWillRetireControl, player::kBasicWillRetire}, {0, 0}}};

// The basics share one range of indexes across three tables, so CoversEachIndexOnce does not suit
// any of them; BindsEveryValueOnce checks them together.
constexpr ControlTable<kBasicComboCount> BasicCombos{{
    {Id(ids::kAttackLevel), player::kBasicAttackLevel},
    {Id(ids::kForm), player::kBasicForm},
    {Id(ids::kWeakFootFrequency), player::kBasicWeakFootFreq},
    {Id(ids::kWeakFootAccuracy), player::kBasicWeakFootAcc},
    {Id(ids::kInjury), player::kBasicInjury},
    {0, 0},
}};

// Indexes are local to their group: 0 here is a training value, while 0 in StatEdits is a stat. An
// index means nothing without the group that PanelTables adds.
constexpr ControlTable<kTrainingComboCount> TrainingCombos{{
    {Id(ids::kTrainingShoot), 0},
    {Id(ids::kTrainingPass), 1},
    {Id(ids::kTrainingDribbling), 2},
    {Id(ids::kTrainingDefence), 3},
    {Id(ids::kTrainingSpeed), 4},
    {Id(ids::kTrainingPower), 5},
    {Id(ids::kTrainingStamina), 6},
    {Id(ids::kTrainingGoalkeeper), 7},
    {0, 0},
}};

// AMF (index 8) before SMF (7): the boxes' order in the dialog.
constexpr ControlTable<kPositionCheckCount> PositionChecks{{
    {Id(ids::kPositionGk), 0},
    {Id(ids::kPositionSw), 1},
    {Id(ids::kPositionCb), 2},
    {Id(ids::kPositionSb), 3},
    {Id(ids::kPositionDmf), 4},
    {Id(ids::kPositionWb), 5},
    {Id(ids::kPositionCmf), 6},
    {Id(ids::kPositionAmf), 8},
    {Id(ids::kPositionSmf), 7},
    {Id(ids::kPositionWf), 9},
    {Id(ids::kPositionSs), 10},
    {Id(ids::kPositionCf), 11},
    {0, 0},
}};

// Needs 19 consecutive ids from the first style card, and the skill cards below need 23 from
// theirs.
constexpr ControlTable<kStyleCardCheckCount> StyleCardChecks =
    Sequence<kStyleCardCheckCount>(ids::kStyleCardFirst);
constexpr ControlTable<kSkillCardCheckCount> SkillCardChecks =
    Sequence<kSkillCardCheckCount>(ids::kSkillCardFirst);

static_assert(CoversEachIndexOnce(StatEdits) && CoversEachIndexOnce(TrainingCombos) &&
              CoversEachIndexOnce(PositionChecks) && CoversEachIndexOnce(StyleCardChecks) &&
              CoversEachIndexOnce(SkillCardChecks));
// Ties the header's hand-written counts to the record layout and the resources, so that a change
// in one of them fails here. The card total is 19 + 23 = 42.
static_assert(kStatEditCount == player::kStatCount &&
              kTrainingComboCount == player::kTrainingCount &&
              kPositionCheckCount == player::kPositionCount &&
              kStyleCardCheckCount == player::kStyleCardCount &&
              kSkillCardCheckCount == player::kSkillCardCount &&
              kCardCheckCount == ids::kStyleCardCount + ids::kSkillCardCount);

// The row order is the order of a commit's steps, so moving a row changes that sequence. Each row
// keeps a bare pointer without a length, which is why the tables need their end markers.
constexpr std::array<PanelTable, kPanelTableCount> PanelTables{{
    {AttributeGroup::kBasics, ControlKind::kEdit, AgeEdits.data()},
    {AttributeGroup::kBasics, ControlKind::kCheckBox, WillRetireChecks.data()},
    {AttributeGroup::kBasics, ControlKind::kComboBox, BasicCombos.data()},
    {AttributeGroup::kStats, ControlKind::kEdit, StatEdits.data()},
    {AttributeGroup::kPositions, ControlKind::kCheckBox, PositionChecks.data()},
    {AttributeGroup::kStyleCards, ControlKind::kCheckBox, StyleCardChecks.data()},
    {AttributeGroup::kSkillCards, ControlKind::kCheckBox, SkillCardChecks.data()},
    {AttributeGroup::kTraining, ControlKind::kComboBox, TrainingCombos.data()},
}};

namespace {

// How many panel controls show the value.
constexpr std::size_t ControlsOf(const savedata::ValueRow& value) {
    std::size_t controls = 0;
    for (const PanelTable& table : PanelTables) {
        for (const ControlAttr* row = table.controls; row->controlId != 0; ++row) {
            // Both parts must match, since the same index occurs in several groups. A value with
            // no control gives 0 and one placed twice gives 2; the caller accepts just 1.
            controls += table.group == value.group && row->attributeIndex == value.index ? 1 : 0;
        }
    }
    return controls;
}

// The control a value's shown form needs: a box for a number a person types
// (an ability, the age), a list for a value picked from a few, a check box
// for a flag.
constexpr bool FitsItsControl(const savedata::ValueRow& value, ControlKind kind) {
    switch (value.form) {
        case savedata::ShownForm::kFlag:
            return kind == ControlKind::kCheckBox;
        case savedata::ShownForm::kLetters:
        case savedata::ShownForm::kWords:
            return kind == ControlKind::kComboBox;
        // A number may stand in a list or a box, so the test after the switch decides: with an
        // offset of 1 it is accepted in a list and refused in an edit field.
        case savedata::ShownForm::kNumber:
            break;
    }
    // A box shows the stored number itself; a list's item index is the value.
    return kind == ControlKind::kComboBox || (kind == ControlKind::kEdit && value.offset == 0);
}

// Every value of the catalogue has one control of the kind its form needs,
// and every control shows a value of the catalogue.
constexpr bool BindsEveryValueOnce() {
    // Each row must lead to a value that has exactly one control, so no two rows share a value.
    // Equal totals then prove that no value is left out: two good rows against a catalogue of
    // three would pass the loop and fail on 2 == 3.
    std::size_t rows = 0;
    for (const PanelTable& table : PanelTables) {
        for (const ControlAttr* row = table.controls; row->controlId != 0; ++row, ++rows) {
            const savedata::ValueRow* value = savedata::FindValue(table.group, row->attributeIndex);
            if (value == nullptr || ControlsOf(*value) != 1 ||
                !FitsItsControl(*value, table.kind)) {
                return false;
            }
        }
    }
    return rows == savedata::kValueCatalogue.size();
}
static_assert(BindsEveryValueOnce());

// No control shows two values.
constexpr bool NamesEachControlOnce() {
    // Compares every row with every row, itself included, so rows with distinct ids give one match
    // each. Two rows sharing an id add two more: five rows would give 7 instead of 5. Comparing
    // with the catalogue's size works because BindsEveryValueOnce has shown that it equals the
    // number of rows.
    std::size_t seen = 0;
    for (const PanelTable& a : PanelTables) {
        for (const ControlAttr* x = a.controls; x->controlId != 0; ++x) {
            for (const PanelTable& b : PanelTables) {
                for (const ControlAttr* y = b.controls; y->controlId != 0; ++y) {
                    seen += x->controlId == y->controlId ? 1 : 0;
                }
            }
        }
    }
    return seen == savedata::kValueCatalogue.size();
}
static_assert(NamesEachControlOnce());

}  // namespace

// This table has no end marker; its length is the array's size. An entry too many fails to
// compile, but one too few would leave an id of 0 at the end.
constexpr std::array<std::uint16_t, kSkinnedButtonCount> SkinnedButtons{
    Id(ids::kOpenEdit),   Id(ids::kSaveEdit),     Id(ids::kOpenML),   Id(ids::kSaveML),
    Id(ids::kToChinese),  Id(ids::kSelectMyClub), Id(ids::kEdit),     Id(ids::kDone),
    Id(ids::kCancelEdit), Id(ids::kStepUp),       Id(ids::kStepDown), Id(ids::kAllSix),
};

// Colours go by position group: one goalkeeper, three defenders, five midfielders and three
// forwards make the 12 labels, with WB among the midfielders. The rows follow the order of
// PositionChecks, AMF before SMF included.
constexpr std::array<PositionLabel, kPositionLabelCount + 1> PositionLabels{{
    {Id(ids::kPositionGkLabel), kGoalkeeperColor},
    {Id(ids::kPositionSwLabel), kDefenderColor},
    {Id(ids::kPositionCbLabel), kDefenderColor},
    {Id(ids::kPositionSbLabel), kDefenderColor},
    {Id(ids::kPositionDmfLabel), kMidfielderColor},
    {Id(ids::kPositionWbLabel), kMidfielderColor},
    {Id(ids::kPositionCmfLabel), kMidfielderColor},
    {Id(ids::kPositionAmfLabel), kMidfielderColor},
    {Id(ids::kPositionSmfLabel), kMidfielderColor},
    {Id(ids::kPositionWfLabel), kForwardColor},
    {Id(ids::kPositionSsLabel), kForwardColor},
    {Id(ids::kPositionCfLabel), kForwardColor},
    {0, 0},
}};

}  // namespace editor
