// gaffer-cli diff: what differs between two leagues, player by player,
// matched by player id: every value, the name and the team, as the save
// model compares them (savedata/league_diff.h) for the window's review too.

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/league_files.h"
#include "cli/terminal_text.h"
#include "savedata/league_diff.h"
#include "savedata/savedata.h"

namespace cli {
namespace {

using nlohmann::json;
using savedata::FieldChange;
using savedata::LeagueDiff;
using savedata::PlayerFieldKind;

// As the system's diff: 0 alike, 1 different, 2 trouble.
constexpr int kDiffSame = 0;
// The same number as kExitFailed, so that constant must not be returned here for a failure: a
// script would take it for leagues that differ.
constexpr int kDiffDifferent = 1;
// Shares its value with kExitUsage, so a usage error and a league that does not load end alike.
constexpr int kDiffTrouble = 2;

// A value as JSON: a number where the window shows one, a missing training
// level null, else the text (names, letters, words).
json ValueJson(const FieldChange& change, const std::optional<long long>& number,
               const std::string& text) {
    if (number) {
        return *number;
    }
    // Only a kValue field with neither number nor text becomes null. An empty text of another kind
    // stays an empty string, so the two can be told apart.
    if (change.field->kind == PlayerFieldKind::kValue && text.empty()) {
        return nullptr;
    }
    return text;
}

// These players exist in one league only, so they carry a single index, the one in that league,
// where matched players have indexA and indexB.
json LonesJson(const std::vector<savedata::LonePlayer>& lones) {
    // Made as an array from the start: a plain json with nothing pushed into it would print as
    // null, while this prints as []. The lists in PrintJson are made the same way.
    json list = json::array();
    for (const auto& lone : lones) {
        list.push_back({{"playerId", lone.playerId}, {"index", lone.index}, {"name", lone.name}});
    }
    return list;
}

void PrintJson(const LeagueDiff& diff, std::ostream& out) {
    json players = json::array();
    for (const auto& p : diff.players) {
        json changes = json::array();
        for (const auto& c : p.changes) {
            // Each inner pair begins with a string, which is how the library tells that the braces
            // mean an object and not an array of arrays.
            changes.push_back({{"field", c.field->name},
                               {"old", ValueJson(c, c.beforeNumber, c.before)},
                               {"new", ValueJson(c, c.afterNumber, c.after)}});
        }
        players.push_back({{"playerId", p.playerId},
                           {"indexA", p.indexA},
                           {"indexB", p.indexB},
                           {"name", p.name},
                           {"changes", changes}});
    }
    // The library's default object type sorts its keys, so the output shows differences, onlyInA,
    // onlyInB and players, whatever order they are given in here.
    const json document = {{"players", players},
                           {"onlyInA", LonesJson(diff.onlyInA)},
                           {"onlyInB", LonesJson(diff.onlyInB)},
                           {"differences", diff.changeCount}};
    // dump throws on a string that is not valid UTF-8, so names and values must be valid by this
    // point.
    out << document.dump(2) << '\n';
}

}  // namespace

int RunDiff(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    CSaveData a, b;
    // The second league is not read when the first fails, so only the first trouble is reported.
    const bool loaded = LoadLeague(a, options.editA, options.mlA, err, Access::kReadOnly) &&
                        LoadLeague(b, options.editB, options.mlB, err, Access::kReadOnly);
    if (!loaded) {
        return kDiffTrouble;
    }
    const LeagueDiff diff = savedata::CompareLeagues(a, b);
    if (options.json) {
        PrintJson(diff, out);
    } else {
        out << savedata::DiffText(diff);
    }
    // The output is settled before the status is chosen. Otherwise a failed write could end in 0
    // or 1, and a script would rely on a list that was cut short.
    if (!FlushOutput(out, "diff", err)) {
        return kDiffTrouble;
    }
    return diff.Empty() ? kDiffSame : kDiffDifferent;
}

void SetupDiff(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<DiffOptions>();
    auto* diff = app.add_subcommand(
        "diff", "List what differs between two leagues, player by player (exit 1 if anything)");
    // Positional arguments are filled in the order they are added, so the order of these calls is
    // the order of the four paths on the line.
    AddPathOption(*diff, "EDIT_A", options->editA, "EDIT.bin of the first league")->required();
    AddPathOption(*diff, "ML_A", options->mlA, "Master League save of the first league")
        ->required();
    AddPathOption(*diff, "EDIT_B", options->editB, "EDIT.bin of the second league")->required();
    AddPathOption(*diff, "ML_B", options->mlB, "Master League save of the second league")
        ->required();
    diff->add_flag("--json", options->json, "print the differences as JSON");
    diff->footer(
        R"help(Players are matched by player id. One line per difference of a player's values,
name or team, "name (id): field old -> new", the values as the window shows them
and the fields named as the roster's columns; then the players only in one of the
two, and a count. --json gives {"players": [{"playerId", "indexA", "indexB",
"name", "changes": [{"field", "old", "new"}]}], "onlyInA": [{"playerId", "index",
"name"}], "onlyInB", "differences"}: numbers as JSON numbers, letters and words as
strings, a missing training level as null. Exit status 0 when nothing differs, 1
when something does, 2 for a usage error, a file that does not load or an output
that cannot be written.)help");
    RunWhenChosen(*diff, run, options, RunDiff);
}

}  // namespace cli
