#pragma once
// The columns of a roster as gaffer-cli exports, imports and compares it:
// who the player is, then every value the editor changes, each under a
// stable English name. One table, so export, import and diff can never
// disagree on a column's name, its place or how its value is written.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/attributes.h"
#include "savedata/savedata.h"

namespace cli {

enum class ColumnKind {
    kIndex,     // the view index
    kPlayerId,  // read-only
    kTeamId,    // read-only
    kTeamName,  // read-only
    kName,
    kValue,        // a number
    kAttackLevel,  // Attack, Balance, Defence, or empty for none
    kTraining,     // a number, empty for a player without a training record
    kSaveState,    // which state of the pair the roster was made from, read-only
};

struct RosterColumn {
    std::string_view name;
    ColumnKind kind;
    savedata::AttributeGroup group = savedata::AttributeGroup::kBasics;
    std::uint8_t index = 0;
};

// Names, as opposed to numbers and the attack level's fixed words.
constexpr bool IsTextColumn(ColumnKind kind) {
    return kind == ColumnKind::kName || kind == ColumnKind::kTeamName;
}

std::span<const RosterColumn> RosterColumns();
const RosterColumn* FindRosterColumn(std::string_view name);

// What a row shows of one player, looked up once per row.
struct RosterRow {
    std::uint16_t index = 0;
    const CPlayerView* view = nullptr;
    const TeamEntry* team = nullptr;  // the entry of his team id, none when none
    std::string name;                 // UTF-8
    std::uint32_t mlChecksum = 0, editChecksum = 0;
};
RosterRow MakeRosterRow(const CSaveData& data, std::uint16_t index);

// The save_checksum cell: both loaded files' checksums, "ml:1A2B3C4D
// edit:5E6F7A8B". Any change to either file changes it, so a roster can
// tell whether the pair still holds what it was exported from; the letters
// keep a spreadsheet from taking it for a number.
std::string SaveStateText(std::uint32_t mlChecksum, std::uint32_t editChecksum);
std::string SaveStateText(const CSaveData& data);

// Columns that say where a row comes from rather than what a player is.
constexpr bool IsIdentityColumn(ColumnKind kind) {
    return kind == ColumnKind::kIndex || kind == ColumnKind::kPlayerId ||
           kind == ColumnKind::kSaveState;
}

// The cell's text, unquoted.
void AppendCellText(std::string& out, const RosterColumn& column, const RosterRow& row);
std::string CellText(const RosterColumn& column, const RosterRow& row);

// A cell's text as a change shows it: an empty cell is "none".
std::string ShownCell(const std::string& text);

std::string_view AttackLevelText(std::uint8_t level);
// Attack, Balance, Defence (any case) or empty: the value, else none.
std::optional<std::uint8_t> ParseAttackLevel(std::string_view text);

// Which players a roster lists.
struct RosterSelection {
    bool clubOnly = false;
    std::optional<std::uint16_t> teamId;
};
// Players in team order and list order, then (for the whole league) those
// in no team's list, by view index. Empty with error set when the selection
// names no team.
std::vector<std::uint16_t> RosterOrder(const CSaveData& data, const RosterSelection& selection,
                                       std::string& error);

}  // namespace cli
