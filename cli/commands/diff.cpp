// gaffer-cli diff: what differs between two leagues, player by player,
// matched by player id: every value, the name and the team.

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/league_files.h"
#include "cli/roster_columns.h"
#include "cli/terminal_text.h"

namespace cli {
namespace {

using nlohmann::json;

// As the system's diff: 0 alike, 1 different, 2 trouble.
constexpr int kDiffSame = 0;
constexpr int kDiffDifferent = 1;
constexpr int kDiffTrouble = 2;

// A value as JSON: a number where the window shows one, a missing training
// level null, else the text (names, letters, words).
json CellJson(const RosterColumn& column, const RosterRow& row, const std::string& text) {
    if (const auto number = CellNumber(column, row))
        return *number;
    if (column.kind == ColumnKind::kValue && text.empty())
        return nullptr;
    return text;
}

struct FieldChange {
    std::string_view field;
    std::string before, after;  // as the text shows them
    json beforeJson, afterJson;
};

struct PlayerDiff {
    std::uint32_t playerId;
    std::uint16_t indexA, indexB;
    std::string name;
    std::vector<FieldChange> changes;
};

struct Lone {
    std::uint32_t playerId;
    std::uint16_t index;
    std::string name;
};

struct LeagueDiff {
    std::vector<PlayerDiff> players;
    std::vector<Lone> onlyInA, onlyInB;
    std::size_t changeCount = 0;
    bool Empty() const { return players.empty() && onlyInA.empty() && onlyInB.empty(); }
};

std::vector<FieldChange> Compare(const RosterRow& a, const RosterRow& b) {
    std::vector<FieldChange> changes;
    for (const auto& column : RosterColumns()) {
        // Where a player stands in the table is no property of his.
        if (IsIdentityColumn(column.kind))
            continue;
        auto before = CellText(column, a);
        auto after = CellText(column, b);
        if (before != after)
            changes.push_back({column.name, ShownCell(column, before), ShownCell(column, after),
                               CellJson(column, a, before), CellJson(column, b, after)});
    }
    return changes;
}

// Players who share a player id are matched in table order: the first
// with the first, the second with the second.
LeagueDiff DiffLeagues(const CSaveData& a, const CSaveData& b) {
    std::map<std::uint32_t, std::vector<std::uint16_t>> unmatchedB;
    for (std::uint16_t i = b.GetViewCount(); i-- > 0;)
        unmatchedB[b.GetPlayerView(i)->GetPlayerId()].push_back(i);
    LeagueDiff diff;
    for (std::uint16_t i = 0; i < a.GetViewCount(); ++i) {
        const RosterRow rowA = MakeRosterRow(a, i);
        const std::uint32_t id = rowA.view->GetPlayerId();
        auto found = unmatchedB.find(id);
        if (found == unmatchedB.end() || found->second.empty()) {
            diff.onlyInA.push_back({id, i, rowA.name});
            continue;
        }
        const RosterRow rowB = MakeRosterRow(b, found->second.back());
        found->second.pop_back();
        auto changes = Compare(rowA, rowB);
        if (changes.empty())
            continue;
        diff.changeCount += changes.size();
        diff.players.push_back({id, rowA.index, rowB.index, rowA.name, std::move(changes)});
    }
    for (std::uint16_t i = 0; i < b.GetViewCount(); ++i) {
        auto& left = unmatchedB[b.GetPlayerView(i)->GetPlayerId()];
        if (std::find(left.begin(), left.end(), i) != left.end())
            diff.onlyInB.push_back(
                {b.GetPlayerView(i)->GetPlayerId(), i, MakeRosterRow(b, i).name});
    }
    return diff;
}

void PrintText(const LeagueDiff& diff, std::ostream& out) {
    for (const auto& p : diff.players)
        for (const auto& c : p.changes)
            out << TerminalText(p.name) << " (" << p.playerId << "): " << c.field << ' '
                << TerminalText(c.before) << " -> " << TerminalText(c.after) << '\n';
    for (const auto& [label, list] :
         {std::pair{"only in A", &diff.onlyInA}, {"only in B", &diff.onlyInB}})
        for (const auto& lone : *list)
            out << TerminalText(lone.name) << " (" << lone.playerId << "): " << label << " (index "
                << lone.index << ")\n";
    if (diff.Empty()) {
        out << "no differences\n";
        return;
    }
    out << diff.changeCount << " difference(s) in " << diff.players.size() << " player(s); "
        << diff.onlyInA.size() << " player(s) only in A, " << diff.onlyInB.size() << " only in B\n";
}

json LonesJson(const std::vector<Lone>& lones) {
    json list = json::array();
    for (const auto& lone : lones)
        list.push_back({{"playerId", lone.playerId}, {"index", lone.index}, {"name", lone.name}});
    return list;
}

void PrintJson(const LeagueDiff& diff, std::ostream& out) {
    json players = json::array();
    for (const auto& p : diff.players) {
        json changes = json::array();
        for (const auto& c : p.changes)
            changes.push_back({{"field", c.field}, {"old", c.beforeJson}, {"new", c.afterJson}});
        players.push_back({{"playerId", p.playerId},
                           {"indexA", p.indexA},
                           {"indexB", p.indexB},
                           {"name", p.name},
                           {"changes", changes}});
    }
    const json document = {{"players", players},
                           {"onlyInA", LonesJson(diff.onlyInA)},
                           {"onlyInB", LonesJson(diff.onlyInB)},
                           {"differences", diff.changeCount}};
    out << document.dump(2) << '\n';
}

}  // namespace

int RunDiff(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    CSaveData a, b;
    const bool loaded = LoadLeague(a, options.editA, options.mlA, err, Access::kReadOnly) &&
                        LoadLeague(b, options.editB, options.mlB, err, Access::kReadOnly);
    if (!loaded)
        return kDiffTrouble;
    const LeagueDiff diff = DiffLeagues(a, b);
    if (options.json)
        PrintJson(diff, out);
    else
        PrintText(diff, out);
    if (!FlushOutput(out, "diff", err))
        return kDiffTrouble;
    return diff.Empty() ? kDiffSame : kDiffDifferent;
}

void SetupDiff(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<DiffOptions>();
    auto* diff = app.add_subcommand(
        "diff", "List what differs between two leagues, player by player (exit 1 if anything)");
    AddPathOption(*diff, "EDIT_A", options->editA, "EDIT.bin of the first league")->required();
    AddPathOption(*diff, "ML_A", options->mlA, "Master League save of the first league")
        ->required();
    AddPathOption(*diff, "EDIT_B", options->editB, "EDIT.bin of the second league")->required();
    AddPathOption(*diff, "ML_B", options->mlB, "Master League save of the second league")
        ->required();
    diff->add_flag("--json", options->json, "print the differences as JSON");
    RunWhenChosen(*diff, run, options, RunDiff);
}

}  // namespace cli
