// gaffer-cli find: the players whose names hold every word given and whose
// values meet every condition, found by the save model's matcher as the
// window's Find finds them, in league order.

#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/league_files.h"
#include "cli/team_choice.h"
#include "cli/terminal_text.h"
#include "platform/text.h"
#include "savedata/player_match.h"

namespace cli {
namespace {

// As grep: a match, none, or trouble (which 1 would hide among "none").
constexpr int kFindFound = 0;
constexpr int kFindNone = 1;
constexpr int kFindTrouble = 2;

constexpr const char* kFindHelp =
    R"(Find players as the window's Find does, in league order (groups, teams, each
team's list; then the players in no team). A player is found when every word
of TEXT is in his name, letter case, accents and width aside ("nunez" finds
Nuñez), and his values meet every condition KEY OP VALUE (OP one of = != <
<= > >=), given in TEXT or with --where: KEY is a key of the values
(gaffer-cli help apply lists them with their ranges), VALUE as the window
shows it: attack>=90, form>=6, injury=A (C < B < A), attack_level=none,
s04_pk_taker=1; position=CF for a player with that position flag set. Quote
a condition, or the shell takes < and > for redirections. Prints
"index (name): team" per player, or with --json an array of objects with
index, playerId, name, teamId, team and the values the conditions name. Exit
status 0 when a player is found, 1 when none is, 2 for a usage error, a file
that does not load or an output that cannot be written.)";

// Words are joined with single spaces, so the arguments nunez and attack>=90 reach the parser as
// "nunez attack>=90". No arguments give an empty text.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        // Tests the text built so far, not the position, so empty leading arguments leave no space
        // at the front.
        if (!text.empty()) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

// The query of the command line, or the reason it is none: TEXT holds words
// and conditions, each --where conditions only.
std::optional<savedata::PlayerQuery> QueryOf(const FindOptions& options, std::string& error) {
    auto parsed = savedata::ParsePlayerQuery(platform::Utf8ToUtf16(Joined(options.text)));
    if (!parsed.error.empty()) {
        error = parsed.error;
        return std::nullopt;
    }
    savedata::PlayerQuery query = std::move(parsed.query);
    // Conditions from --where are appended after those of TEXT, and PrintJson later writes the
    // values in this order. The first condition that fails ends the reading with its error.
    for (const auto& where : options.where) {
        auto condition = savedata::ParsePlayerQuery(platform::Utf8ToUtf16(where));
        // The parser's own error, if there is one, is kept as the more exact. Otherwise a text
        // without a condition ("nunez") or with a word beside one ("nunez attack>=90") is refused
        // here: only conditions are copied below, so the word would be dropped silently and the
        // search would be wider than asked.
        if (condition.error.empty() &&
            (condition.query.conditions.empty() || !condition.query.words.empty())) {
            condition.error = "--where '";
            condition.error += where;
            condition.error += "' is not a condition KEY OP VALUE (as attack>=90)";
        }
        if (!condition.error.empty()) {
            error = condition.error;
            return std::nullopt;
        }
        query.conditions.insert(query.conditions.end(), condition.query.conditions.begin(),
                                condition.query.conditions.end());
    }
    return query;
}

// Tells a player without a team (null) from one whose team has an empty name, so that the line
// never ends in a blank after the colon for either.
std::string TeamText(const TeamEntry* team) {
    if (team == nullptr) {
        return "(in no team)";
    }
    if (team->Name().empty()) {
        return "(no name in EDIT.bin)";
    }
    return TerminalText(platform::Utf16ToUtf8(team->Name()));
}

void PrintLines(const CSaveData& data, const std::vector<savedata::LeaguePlace>& found,
                std::ostream& out) {
    // place.view is both the index printed and the key to the player's view, so the places must
    // come from a search of this same data.
    for (const auto& place : found) {
        out << place.view << " ("
            << TerminalText(platform::Utf16ToUtf8(data.GetPlayerView(place.view)->GetName()))
            << "): " << TeamText(place.team) << '\n';
    }
}

// As diff and dump write values: numbers where the window shows one, the
// text of letters and words, null for a training level the player has not.
void WriteValue(JsonWriter& json, const savedata::ValueRow& row, const CPlayerView& view) {
    // This has to come before the stored byte is read: without a training record that byte would
    // be written as if it were a level the player holds.
    if (row.group == savedata::AttributeGroup::kTraining && !view.HasTrainingRecord()) {
        return json.Null();
    }
    const std::uint8_t stored = savedata::GroupValues(view.Values(), row.group)[row.index];
    // Tests whether there is a number, not whether it is nonzero: a shown 0 is still written as a
    // number. Only a value without a number falls through to its text.
    if (const auto number = savedata::ShownNumber(row, stored)) {
        return json.Number(*number);
    }
    json.String(savedata::ShownText(row, stored));
}

// Each value a condition names, once, in the order first named.
std::vector<const savedata::ValueRow*> NamedValues(const savedata::PlayerQuery& query) {
    std::vector<const savedata::ValueRow*> rows;
    for (const auto& condition : query.conditions) {
        // Rows are compared by address, one row standing for one value. "attack>=80 attack<=90
        // form>=6" has three conditions but yields two rows; without the test each JSON object
        // would carry the attack key twice.
        if (std::find(rows.begin(), rows.end(), condition.row) == rows.end()) {
            rows.push_back(condition.row);
        }
    }
    return rows;
}

bool PrintJson(const CSaveData& data, const std::vector<savedata::LeaguePlace>& found,
               const savedata::PlayerQuery& query, std::ostream& out) {
    // Worked out once for the whole output, so every player's object has the same keys in the same
    // order, with null where a training level is missing.
    const auto values = NamedValues(query);
    JsonWriter json(out);
    json.BeginArray();
    for (const auto& place : found) {
        const CPlayerView& view = *data.GetPlayerView(place.view);
        json.BeginObject();
        json.Key("index");
        json.Number(place.view);
        json.Key("playerId");
        json.Number(view.GetPlayerId());
        json.Key("name");
        json.String(view.GetName());
        json.Key("teamId");
        json.Number(view.GetTeamId());
        json.Key("team");
        // Null means no team; a team with an empty name gives an empty string, so a reader of the
        // JSON can tell the two apart.
        if (place.team != nullptr) {
            json.String(place.team->Name());
        } else {
            json.Null();
        }
        for (const auto* row : values) {
            json.Key(row->key);
            WriteValue(json, *row, view);
        }
        json.EndObject();
    }
    json.EndArray();
    if (!json.Finish()) {
        return false;
    }
    out << '\n';
    return true;
}

}  // namespace

int RunFind(const FindOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto query = QueryOf(options, error);
    if (!query) {
        err << "gaffer-cli find: " << TerminalText(error) << ".\n";
        return kFindTrouble;
    }
    CSaveData data;
    if (!LoadLeague(data, options.editPath, options.mlPath, err, Access::kReadOnly)) {
        return kFindTrouble;
    }
    const TeamEntry* team = nullptr;
    if (options.team) {
        const auto id = ChooseTeam(data, *options.team, error);
        // An id alone is not enough: it must also lead to an entry of the loaded league, since the
        // filter below compares entries.
        team = id ? data.FindTeamEntry(*id) : nullptr;
        if (team == nullptr) {
            err << "gaffer-cli find: ";
            // An empty error here means that an id was chosen but has no entry, so the sentence is
            // made on the spot. Otherwise the reason from ChooseTeam follows the prefix.
            if (error.empty()) {
                err << "no team of the league has team id " << *options.team;
            }
            err << error << ".\n";
            return kFindTrouble;
        }
    }
    savedata::CPlayerFinder finder;
    finder.Build(data);
    auto found = finder.Find(*query);
    if (team != nullptr) {
        // Narrows the finished result and keeps its order. Players in no team hold a null entry,
        // which never equals the chosen one, so they drop out too.
        std::erase_if(found,
                      [team](const savedata::LeaguePlace& place) { return place.team != team; });
    }
    if (options.json) {
        if (!PrintJson(data, found, *query, out)) {
            err << "gaffer-cli find: cannot write the output\n";
            return kFindTrouble;
        }
    } else {
        PrintLines(data, found, out);
        if (!FlushOutput(out, "find", err)) {
            return kFindTrouble;
        }
    }
    // Judged after the team filter: a query met only by players of other teams gives 1 with
    // --team.
    return found.empty() ? kFindNone : kFindFound;
}

void SetupFind(CLI::App& app, CommandRun& run) {
    // Shared because the parser fills these fields after this function has returned; the lambdas
    // below hold copies of the pointer, which keep the fields alive until the command runs.
    auto options = std::make_shared<FindOptions>();
    auto* command = AddPairCommand(app, "find",
                                   "Find players by name and values, as the window's Find does "
                                   "(exit 1 if none)",
                                   options->editPath, options->mlPath);
    command->footer(kFindHelp);
    command->add_option("TEXT", options->text,
                        "words of the name, and conditions KEY OP VALUE (quoted)");
    // Each --where takes exactly one argument. Otherwise, being a list, it would also swallow the
    // words after it: in --where "attack>=90" nunez, the name belongs to TEXT.
    command
        ->add_option("--where", options->where,
                     "a condition KEY OP VALUE on a value, as attack>=90 (may be repeated)")
        ->type_name("COND")
        ->allow_extra_args(false);
    command
        ->add_option("--team", options->team,
                     "only this team: its team id, or its name (any letter case; "
                     "gaffer-cli teams lists them)")
        ->type_name("TEAM");
    command->add_flag("--json", options->json, "print the players as JSON");
    command->callback([&run, options] {
        // A query that cannot be read is a mistake in the command line: it is
        // answered as one, before any file is read.
        std::string error;
        // Only the error matters here; the query is dropped and RunFind parses the same options
        // again.
        if (!QueryOf(*options, error)) {
            throw CLI::ValidationError(TerminalText(error));
        }
        // Nothing runs yet: the search is stored in run, which is captured by reference and so
        // must outlive the parsing.
        run = [options](std::ostream& out, std::ostream& err) {
            return RunFind(*options, out, err);
        };
    });
}

}  // namespace cli
