#pragma once
// The columns of a roster as gaffer-cli exports, imports and compares it:
// who the player is, then one column per value of the catalogue of player
// values, in its order and under its key, then the state of the files. The
// values are written as the window shows them (form 1 to 8, injury C, B or
// A), so export, import, diff and the reports can never disagree on a
// column's name, its place or how its value reads.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/savedata.h"
#include "savedata/value_catalogue.h"

namespace cli {

enum class ColumnKind {
    kIndex,     // the view index
    kPlayerId,  // read-only
    kTeamId,    // read-only
    kTeamName,  // read-only
    kName,
    kValue,      // a value of the catalogue, in its shown form
    kSaveState,  // which state of the pair the roster was made from, read-only
};

struct RosterColumn {
    std::string_view name;
    ColumnKind kind = ColumnKind::kIndex;
    const savedata::ValueRow* value = nullptr;  // kValue: the value's row
};

// Names, as opposed to numbers and the fixed words of values.
constexpr bool IsTextColumn(ColumnKind kind) {
    return kind == ColumnKind::kName || kind == ColumnKind::kTeamName;
}

// A training level: empty for a player without a training record.
constexpr bool IsTrainingColumn(const RosterColumn& column) {
    return column.value != nullptr && column.value->group == savedata::AttributeGroup::kTraining;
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

// The stored value of a value column.
std::uint8_t StoredValue(const RosterColumn& column, const CPlayerView& view);

// The cell's text, unquoted: a value as the window shows it ("8" for a
// stored form of 7, "A", "none"), empty for a training level the player
// does not have.
void AppendCellText(std::string& out, const RosterColumn& column, const RosterRow& row);
std::string CellText(const RosterColumn& column, const RosterRow& row);

// The cell as a number where it is one (ids and the values shown as
// numbers); none for texts, letters, words and a missing training level.
std::optional<long long> CellNumber(const RosterColumn& column, const RosterRow& row);

// A cell's text as a change shows it: an empty name is "" (a name may be
// "none"), any other empty cell (a missing training level) is "none".
std::string ShownCell(const RosterColumn& column, const std::string& text);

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
