/*
 * Builds one table of roster columns at compile time and turns a player of the loaded save into
 * the cells under it. RosterOrder gives view indices, MakeRosterRow looks up once what the cells
 * of a player share, and the cell functions then switch on the column's kind. A value column
 * carries a pointer to its catalogue row, through which its stored byte is found and its shown
 * form made. A row only borrows its view and team pointers from the CSaveData, so that must stay
 * loaded while the row is used.
 */
#include "cli/roster_columns.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/text.h"
#include "savedata/league_order.h"

namespace cli {
namespace {

constexpr RosterColumn kIdentity[] = {
    {"index", ColumnKind::kIndex},    {"player_id", ColumnKind::kPlayerId},
    {"team_id", ColumnKind::kTeamId}, {"team_name", ColumnKind::kTeamName},
    {"name", ColumnKind::kName},
};
constexpr RosterColumn kSaveState{"save_checksum", ColumnKind::kSaveState};

// Who the player is, every value of the catalogue in its order, the state.
constexpr auto kColumns = [] {
    // The + 1 is the place of kSaveState, filled last; a further column outside kIdentity and the
    // catalogue needs the size raised too.
    std::array<RosterColumn, std::size(kIdentity) + savedata::kValueCatalogue.size() + 1> columns{};
    std::size_t n = 0;
    for (const RosterColumn& column : kIdentity) {
        columns[n++] = column;
    }
    for (const savedata::ValueRow& row : savedata::kValueCatalogue) {
        // The address is of the catalogue's own element, not of a copy, so it holds for the whole
        // run.
        columns[n++] = {row.key, ColumnKind::kValue, &row};
    }
    columns[n] = kSaveState;
    return columns;
}();

// FindRosterColumn returns the first column of a name, so a second one under the same name could
// never be reached. Starting b after a compares each pair once.
constexpr bool NamesAreUnique() {
    for (std::size_t a = 0; a < kColumns.size(); ++a) {
        for (std::size_t b = a + 1; b < kColumns.size(); ++b) {
            if (kColumns[a].name == kColumns[b].name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NamesAreUnique(), "a value's key is also the name of an identity column");

void AppendNumber(std::string& out, unsigned value) {
    // A 32-bit value has at most ten digits (4294967295), so the conversion cannot run out of room
    // and its error code is not looked at. No terminating zero is written, hence the append up to
    // end.
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

}  // namespace

std::span<const RosterColumn> RosterColumns() {
    return kColumns;
}

const RosterColumn* FindRosterColumn(std::string_view name) {
    for (const auto& column : kColumns) {
        if (column.name == name) {
            return &column;
        }
    }
    return nullptr;
}

// The view is used without a null check, so index must be one that GetPlayerView has a view for.
// The team may be null.
RosterRow MakeRosterRow(const CSaveData& data, std::uint16_t index) {
    RosterRow row;
    row.index = index;
    row.view = data.GetPlayerView(index);
    row.team = data.FindTeamEntry(row.view->GetTeamId());
    row.name = platform::Utf16ToUtf8(row.view->GetName());
    // A missing checksum counts as 0, just as in SaveStateText(data), so a cell and the state of
    // the same data compare equal.
    row.mlChecksum = data.GetMLChecksum().value_or(0);
    row.editChecksum = data.GetEditChecksum().value_or(0);
    return row;
}

std::string SaveStateText(std::uint32_t mlChecksum, std::uint32_t editChecksum) {
    // The text is 25 characters (3 + 8 + 1 + 5 + 8) and its terminating zero, which fits.
    char text[32];
    std::snprintf(text, sizeof text, "ml:%08X edit:%08X", static_cast<unsigned>(mlChecksum),
                  static_cast<unsigned>(editChecksum));
    return text;
}

std::string SaveStateText(const CSaveData& data) {
    return SaveStateText(data.GetMLChecksum().value_or(0), data.GetEditChecksum().value_or(0));
}

// Only for kValue columns, since column.value is null in the others. For a training column the
// callers here ask HasTrainingRecord first.
std::uint8_t StoredValue(const RosterColumn& column, const CPlayerView& view) {
    return savedata::GroupValues(view.Values(), column.value->group)[column.value->index];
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
            // A player whose team id has no entry gets an empty cell.
            if (row.team != nullptr) {
                out += platform::Utf16ToUtf8(row.team->Name());
            }
            return;
        case ColumnKind::kName:
            out += row.name;
            return;
        case ColumnKind::kSaveState:
            out += SaveStateText(row.mlChecksum, row.editChecksum);
            return;
        case ColumnKind::kValue:
            if (IsTrainingColumn(column) && !view.HasTrainingRecord()) {
                return;
            }
            savedata::AppendShownText(out, *column.value, StoredValue(column, view));
            return;
    }
}

std::string CellText(const RosterColumn& column, const RosterRow& row) {
    std::string text;
    AppendCellText(text, column, row);
    return text;
}

std::optional<long long> CellNumber(const RosterColumn& column, const RosterRow& row) {
    switch (column.kind) {
        case ColumnKind::kIndex:
            return row.index;
        case ColumnKind::kPlayerId:
            return row.view->GetPlayerId();
        case ColumnKind::kTeamId:
            return row.view->GetTeamId();
        case ColumnKind::kValue:
            if (IsTrainingColumn(column) && !row.view->HasTrainingRecord()) {
                return std::nullopt;
            }
            return savedata::ShownNumber(*column.value, StoredValue(column, *row.view));
        case ColumnKind::kTeamName:
        case ColumnKind::kName:
        case ColumnKind::kSaveState:
            break;
    }
    return std::nullopt;
}

std::string ShownCell(const RosterColumn& column, const std::string& text) {
    if (!text.empty()) {
        return text;
    }
    return IsTextColumn(column.kind) ? "\"\"" : "none";
}

// A team with no players also gives an empty result, so it is error, not emptiness, that tells a
// failure; error is left untouched on success.
std::vector<std::uint16_t> RosterOrder(const CSaveData& data, const RosterSelection& selection,
                                       std::string& error) {
    std::vector<std::uint16_t> order;
    if (selection.clubOnly || selection.teamId) {
        // A team id given wins over clubOnly; the user's club is only the fallback.
        const std::uint16_t id = selection.teamId.value_or(data.GetMyClubTeamId());
        const TeamEntry* team = data.FindTeamEntry(id);
        if (team == nullptr) {
            error = selection.teamId ? "no team of the league has team id " + std::to_string(id)
                                     : "the user's club (team id " + std::to_string(id) +
                                           ") is in no group of the league";
            return order;
        }
        // Only the first playerCount places of the list are taken.
        order.assign(team->players.begin(), team->players.begin() + team->playerCount);
        return order;
    }
    for (const savedata::LeaguePlace& place : savedata::LeagueOrder(data)) {
        order.push_back(place.view);
    }
    return order;
}

}  // namespace cli
