#include "cli/roster_columns.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/text.h"
#include "savedata/player_record_layout.h"

namespace cli {
namespace {

using savedata::AttributeGroup;
namespace player = savedata::player;

constexpr RosterColumn Value(std::string_view name, AttributeGroup group, std::uint8_t index) {
    return {name, ColumnKind::kValue, group, index};
}
constexpr RosterColumn Basic(std::string_view name, std::size_t index) {
    return Value(name, AttributeGroup::kBasics, static_cast<std::uint8_t>(index));
}
constexpr RosterColumn Stat(std::string_view name, std::uint8_t index) {
    return Value(name, AttributeGroup::kStats, index);
}
constexpr RosterColumn Position(std::string_view name, std::uint8_t index) {
    return Value(name, AttributeGroup::kPositions, index);
}
constexpr RosterColumn Style(std::string_view name, std::uint8_t index) {
    return Value(name, AttributeGroup::kStyleCards, index);
}
constexpr RosterColumn Skill(std::string_view name, std::uint8_t index) {
    return Value(name, AttributeGroup::kSkillCards, index);
}
constexpr RosterColumn Training(std::string_view name, std::uint8_t index) {
    return {name, ColumnKind::kTraining, AttributeGroup::kTraining, index};
}

constexpr std::array kColumns{
    RosterColumn{"index", ColumnKind::kIndex},
    RosterColumn{"player_id", ColumnKind::kPlayerId},
    RosterColumn{"team_id", ColumnKind::kTeamId},
    RosterColumn{"team_name", ColumnKind::kTeamName},
    RosterColumn{"name", ColumnKind::kName},
    Basic("age", player::kBasicAge),
    Basic("injury", player::kBasicInjury),
    Basic("weak_foot_accuracy", player::kBasicWeakFootAcc),
    Basic("weak_foot_frequency", player::kBasicWeakFootFreq),
    Basic("form", player::kBasicForm),
    RosterColumn{"attack_level", ColumnKind::kAttackLevel, AttributeGroup::kBasics,
                 player::kBasicAttackLevel},
    Basic("will_retire", player::kBasicWillRetire),
    Stat("attack", 0),
    Stat("defence", 1),
    Stat("body_balance", 2),
    Stat("stamina", 3),
    Stat("top_speed", 4),
    Stat("acceleration", 5),
    Stat("response", 6),
    Stat("agility", 7),
    Stat("dribble_accuracy", 8),
    Stat("dribble_speed", 9),
    Stat("short_pass_accuracy", 10),
    Stat("short_pass_speed", 11),
    Stat("long_pass_accuracy", 12),
    Stat("long_pass_speed", 13),
    Stat("shot_accuracy", 14),
    Stat("shot_power", 15),
    Stat("shot_technique", 16),
    Stat("free_kick_accuracy", 17),
    Stat("swerve", 18),
    Stat("header", 19),
    Stat("jump", 20),
    Stat("teamwork", 21),
    Stat("technique", 22),
    Stat("aggression", 23),
    Stat("tenacity", 24),
    Stat("keeper_skills", 25),
    Position("position_gk", 0),
    Position("position_sw", 1),
    Position("position_cb", 2),
    Position("position_sb", 3),
    Position("position_dmf", 4),
    Position("position_wb", 5),
    Position("position_cmf", 6),
    Position("position_smf", 7),
    Position("position_amf", 8),
    Position("position_wf", 9),
    Position("position_ss", 10),
    Position("position_cf", 11),
    Style("p01_classic_no10", 0),
    Style("p02_anchor_man", 1),
    Style("p03_trickster", 2),
    Style("p04_darting_run", 3),
    Style("p05_mazing_run", 4),
    Style("p06_pinpoint_pass", 5),
    Style("p07_early_cross", 6),
    Style("p08_box_to_box", 7),
    Style("p09_cut_back_pass", 8),
    Style("p10_incisive_run", 9),
    Style("p11_long_ranger", 10),
    Style("p12_enforcer", 11),
    Style("p13_goal_poacher", 12),
    Style("p14_dummy_runner", 13),
    Style("p15_free_roaming", 14),
    Style("p16_extra_attacker", 15),
    Style("p17_chasing_back", 16),
    Style("p18_talisman", 17),
    Style("p19_fox_in_the_box", 18),
    Skill("s01_marauding", 0),
    Skill("s02_passer", 1),
    Skill("s03_1_on_1_finish", 2),
    Skill("s04_pk_taker", 3),
    Skill("s05_1_touch_play", 4),
    Skill("s06_outside_curve", 5),
    Skill("s07_man_marking", 6),
    Skill("s08_slide_tackle", 7),
    Skill("s09_covering", 8),
    Skill("s10_df_leader", 9),
    Skill("s11_penalty_saver", 10),
    Skill("s12_1_on_1_keeper", 11),
    Skill("s13_long_throw", 12),
    Skill("s14_speed_merchant", 13),
    Skill("s15_shoulder_feint_skills", 14),
    Skill("s16_roulette_skills", 15),
    Skill("s17_flip_flap_skills", 16),
    Skill("s18_turning_skills", 17),
    Skill("s19_scissors_skills", 18),
    Skill("s20_flicking_skills", 19),
    Skill("s21_step_on_skills", 20),
    Skill("s22_side_stepping_skills", 21),
    Skill("s23_super_sub", 22),
    Training("training_shoot", 0),
    Training("training_pass", 1),
    Training("training_dribbling", 2),
    Training("training_defence", 3),
    Training("training_speed", 4),
    Training("training_power", 5),
    Training("training_stamina", 6),
    Training("training_goalkeeper", 7),
    RosterColumn{"save_checksum", ColumnKind::kSaveState},
};

// Every editable value has exactly one column.
constexpr bool EveryValueOnce() {
    std::size_t count = 0;
    for (const auto& info : savedata::kAttributeGroups)
        for (std::size_t i = 0; i < info.size; ++i) {
            std::size_t found = 0;
            for (const auto& c : kColumns)
                if ((c.kind == ColumnKind::kValue || c.kind == ColumnKind::kAttackLevel ||
                     c.kind == ColumnKind::kTraining) &&
                    c.group == info.group && c.index == i)
                    ++found;
            if (found != 1)
                return false;
            ++count;
        }
    return count + 6 == kColumns.size();
}
static_assert(EveryValueOnce());

constexpr std::array<std::string_view, 3> kAttackLevels{"Attack", "Balance", "Defence"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void AppendNumber(std::string& out, unsigned value) {
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

}  // namespace

std::span<const RosterColumn> RosterColumns() {
    return kColumns;
}

const RosterColumn* FindRosterColumn(std::string_view name) {
    for (const auto& column : kColumns)
        if (column.name == name)
            return &column;
    return nullptr;
}

RosterRow MakeRosterRow(const CSaveData& data, std::uint16_t index) {
    RosterRow row;
    row.index = index;
    row.view = data.GetPlayerView(index);
    row.team = data.FindTeamEntry(row.view->GetTeamId());
    row.name = platform::Utf16ToUtf8(row.view->GetName());
    row.mlChecksum = data.GetMLChecksum().value_or(0);
    row.editChecksum = data.GetEditChecksum().value_or(0);
    return row;
}

std::string SaveStateText(std::uint32_t mlChecksum, std::uint32_t editChecksum) {
    char text[32];
    std::snprintf(text, sizeof text, "ml:%08X edit:%08X", static_cast<unsigned>(mlChecksum),
                  static_cast<unsigned>(editChecksum));
    return text;
}

std::string SaveStateText(const CSaveData& data) {
    return SaveStateText(data.GetMLChecksum().value_or(0), data.GetEditChecksum().value_or(0));
}

void AppendCellText(std::string& out, const RosterColumn& column, const RosterRow& row) {
    const auto& view = *row.view;
    switch (column.kind) {
        case ColumnKind::kIndex:
            return AppendNumber(out, row.index);
        case ColumnKind::kPlayerId:
            return AppendNumber(out, view.GetPlayerId());
        case ColumnKind::kTeamId:
            return AppendNumber(out, view.GetTeamId());
        case ColumnKind::kTeamName:
            if (row.team != nullptr)
                out += platform::Utf16ToUtf8(row.team->Name());
            return;
        case ColumnKind::kName:
            out += row.name;
            return;
        case ColumnKind::kSaveState:
            out += SaveStateText(row.mlChecksum, row.editChecksum);
            return;
        case ColumnKind::kAttackLevel:
            out += AttackLevelText(view.GetBasic(column.index));
            return;
        case ColumnKind::kTraining:
            if (!view.HasTrainingRecord())
                return;
            break;
        case ColumnKind::kValue:
            break;
    }
    AppendNumber(out, savedata::GroupValues(view.Values(), column.group)[column.index]);
}

std::string CellText(const RosterColumn& column, const RosterRow& row) {
    std::string text;
    AppendCellText(text, column, row);
    return text;
}

std::string ShownCell(const std::string& text) {
    return text.empty() ? "none" : text;
}

std::string_view AttackLevelText(std::uint8_t level) {
    return level < kAttackLevels.size() ? kAttackLevels[level] : std::string_view();
}

std::optional<std::uint8_t> ParseAttackLevel(std::string_view text) {
    if (text.empty())
        return player::kAttackLevelNone;
    for (std::size_t i = 0; i < kAttackLevels.size(); ++i)
        if (SameLetters(text, kAttackLevels[i]))
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

std::vector<std::uint16_t> RosterOrder(const CSaveData& data, const RosterSelection& selection,
                                       std::string& error) {
    std::vector<std::uint16_t> order;
    if (selection.clubOnly || selection.teamId) {
        const std::uint16_t id = selection.teamId.value_or(data.GetMyClubTeamId());
        const TeamEntry* team = data.FindTeamEntry(id);
        if (team == nullptr) {
            error = selection.teamId ? "no team of the league has team id " + std::to_string(id)
                                     : "the user's club (team id " + std::to_string(id) +
                                           ") is in no group of the league";
            return order;
        }
        order.assign(team->players.begin(), team->players.begin() + team->playerCount);
        return order;
    }
    std::vector<bool> listed(data.GetViewCount(), false);
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            const TeamEntry& team = group.teams[t];
            for (std::size_t p = 0; p < team.playerCount; ++p) {
                // A team id found twice fills only its first entry, so a
                // player is in one list at most; guarded all the same.
                if (listed[team.players[p]])
                    continue;
                listed[team.players[p]] = true;
                order.push_back(team.players[p]);
            }
        }
    }
    for (std::uint16_t i = 0; i < data.GetViewCount(); ++i)
        if (!listed[i])
            order.push_back(i);
    return order;
}

}  // namespace cli
