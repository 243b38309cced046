/*
 * Turns a JSON list of edits into commits checked against a save, then applies them. ParseEdits
 * reads the text, and a Checker takes one commit at a time: its players, then its settings and
 * name, then the rules that need both. The first fault throws; ParseEdits catches it and returns
 * only the error, so a caller gets the whole list or nothing. The save is not changed before
 * ApplyCommits. ParseShownText and the two player checks also work on their own and return an
 * error text instead of throwing.
 */
#include "cli/edits.h"

#include <algorithm>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/bounded_json.h"
#include "cli/name_text.h"
#include "cli/terminal_text.h"
#include "savedata/player_record_layout.h"
#include "savedata/value_domains.h"

namespace cli {
namespace {

using nlohmann::json;
using savedata::AttributeGroup;

// What a JSON value is, for a message saying it is not what was wanted.
std::string KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::null:
            return "null";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// A value as a message quotes it: a text cut to an echo, a list or an
// object only sketched (its whole text could be megabytes).
std::string Echo(const json& v) {
    if (v.is_string()) {
        return QuotedEcho(v.get_ref<const std::string&>());
    }
    if (v.is_array()) {
        return v.empty() ? "[]" : "[...]";
    }
    if (v.is_object()) {
        return v.empty() ? "{}" : "{...}";
    }
    return v.dump();
}

// "80" is a string, not a number: said as such rather than "out of range".
std::string NotAWholeNumber(const json& v, const std::string& wanted, const std::string& range) {
    // Callers have ruled out integers already. 80.0 is reported like 80.5, since the JSON library
    // keeps a number with a decimal point as floating. An empty range leaves out the brackets.
    const std::string within = range.empty() ? "" : " (" + range + ")";
    if (v.is_number()) {
        return Echo(v) + " is not a whole number" + within;
    }
    return Echo(v) + " is " + KindOf(v) + ", not " + wanted + within;
}

// An optional minus, then digits only: what ParseShown takes for a number.
bool IsWholeNumber(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// "4.0": what pandas writes for a whole-number column it read as decimals
// (one with an empty cell), and a spreadsheet for a cell formatted so.
bool IsWholeNumberAsDecimal(std::string_view text) {
    // "4.0" and "-4.00" pass; "4." has nothing after the point, ".0" nothing before it, and "4.5"
    // a digit other than zero.
    const std::size_t point = text.find('.');
    return point != std::string_view::npos && IsWholeNumber(text.substr(0, point)) &&
           point + 1 < text.size() &&
           text.find_first_not_of('0', point + 1) == std::string_view::npos;
}

bool IsNamedForm(const savedata::ValueRow& row) {
    return row.form == savedata::ShownForm::kLetters || row.form == savedata::ShownForm::kWords;
}

// A value's name never reads as a group of the raw form or the name.
constexpr bool KeysAreNotGroups() {
    for (const auto& row : savedata::kValueCatalogue) {
        if (row.key == "name") {
            return false;
        }
        for (const auto& info : savedata::kAttributeGroups) {
            if (row.key == info.name) {
                return false;
            }
        }
    }
    return true;
}
// Settings looks a key up as the name, then as a catalogue value, then as a group. A catalogue key
// equal to a group's name would hide that group, so the build stops instead.
static_assert(KeysAreNotGroups());

// Checks commits against one save. It keeps references to the save and to the caller's warnings,
// so both must outlive it.
class Checker {
  public:
    Checker(const CSaveData& data, std::size_t commitCount, std::vector<std::string>& warnings)
        : data_(data), count_(commitCount), warnings_(warnings) {}

    // Throws the message for the first fault of commit number n (0-based).
    Commit Check(const json& item, std::size_t n) const {
        // Set before the first test, since Fail and the name warning both start with it. Counted
        // from 1 for the reader: n = 0 of three reads "commit 1 of 3".
        where_ = "commit " + std::to_string(n + 1) + " of " + std::to_string(count_);
        if (!item.is_object()) {
            Fail("", "is not an object");
        }
        for (const auto& [key, _] : item.items()) {
            if (key != "players" && key != "set") {
                Fail(key, "unknown key (a commit has \"players\" and \"set\")");
            }
        }
        Commit commit;
        commit.players = Players(item);
        // "set" may be left out, which gives a commit without settings. The contains test must
        // come first: operator[] on a const json needs the key to exist.
        if (item.contains("set")) {
            Settings(item["set"], commit);
        }
        // Has to follow Settings, which fills in the name. The list is counted as given, so [5, 5]
        // is two players and is refused.
        if (commit.name && commit.players.size() != 1) {
            Fail("set.name", "a name can be given to exactly one player, not " +
                                 std::to_string(commit.players.size()));
        }
        if (commit.name) {
            const std::uint16_t renamed = commit.players.front();
            if (const auto fault = CheckRenamedPlayer(data_, renamed); !fault.empty()) {
                Fail("set.name", fault);
            }
            // Compares with the name in the save as it stands; an earlier commit that renames the
            // same player has not been applied yet.
            if (const auto fault = CheckCharacterSetAccident(
                    data_.GetPlayerView(renamed)->GetName(), *commit.name);
                !fault.empty()) {
                Fail("set.name", fault);
            }
        }
        // Looks at the groups of the finished settings, not at the JSON keys, so a training value
        // is found whichever form it was given in.
        const bool setsTraining =
            std::any_of(commit.settings.begin(), commit.settings.end(),
                        [](const Setting& s) { return s.group == AttributeGroup::kTraining; });
        if (setsTraining) {
            for (const auto index : commit.players) {
                if (const auto fault = CheckTrainedPlayer(data_, index); !fault.empty()) {
                    Fail("set.training", fault);
                }
            }
        }
        return commit;
    }

  private:
    // Ends the check by throwing, and callers rely on that: after a Fail they go on to use
    // pointers and values without testing again. A message reads "commit 2 of 3: set.name: is not
    // a string".
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw std::runtime_error(where_ + (field.empty() ? "" : ": " + field) + ": " + what);
    }

    std::vector<std::uint16_t> Players(const json& item) const {
        if (!item.contains("players") || !item["players"].is_array() || item["players"].empty()) {
            Fail("players", "a non-empty list of view indexes is required");
        }
        std::vector<std::uint16_t> players;
        for (const auto& p : item["players"]) {
            if (!p.is_number_integer()) {
                Fail("players", NotAWholeNumber(p, "a view index", ""));
            }
            // An unsigned number past long long comes out negative and fails the first half: 2^64
            // - 1 becomes -1. Echo still shows it as written.
            if (p.get<long long>() < 0 || p.get<long long>() >= data_.GetViewCount()) {
                Fail("players", Echo(p) + " is not a view index (the save has " +
                                    std::to_string(data_.GetViewCount()) + " players, 0 to " +
                                    std::to_string(int{data_.GetViewCount()} - 1) + ")");
            }
            // Narrowed only after the range test, or 65536 would become player 0. Order and
            // repeats are kept.
            players.push_back(static_cast<std::uint16_t>(p.get<long long>()));
        }
        return players;
    }

    // Values by the catalogue's key in their shown form, groups of
    // "index": stored value (the raw form), and the name.
    void Settings(const json& set, Commit& commit) const {
        if (!set.is_object()) {
            Fail("set", "is not an object");
        }
        // Catches one value given in two ways, by its catalogue key and in its raw group, or as
        // "1" and "01" in one group. The map lasts for one commit, so a later one may set the
        // value again.
        std::map<std::pair<int, int>, std::string> fieldOf;  // (group, index) -> "set.…"
        const auto add = [&](const std::string& field, const Setting& setting) {
            const auto [at, fresh] =
                fieldOf.try_emplace({static_cast<int>(setting.group), setting.index}, field);
            if (!fresh) {
                Fail(field, "is the same value as " + at->second + "; give it once");
            }
            commit.settings.push_back(setting);
        };
        // nlohmann::json keeps its keys sorted by default, so of several faults the one reported
        // is the first by key, not by place in the text.
        for (const auto& [key, value] : set.items()) {
            if (key == "name") {
                Name(value, commit);
                continue;
            }
            if (const savedata::ValueRow* row = savedata::FindValue(key)) {
                add("set." + key, ShownValue(*row, key, value));
                continue;
            }
            const auto* info = GroupNamed(key);
            if (info == nullptr) {
                Fail("set." + key,
                     "unknown key (a value's name such as \"attack\" or \"form\", a group of "
                     "the raw form: stats, basics, positions, styleCards, skillCards, training; "
                     "or name)");
            }
            if (!value.is_object()) {
                Fail("set." + key, "is not an object of index: value");
            }
            for (const auto& [index, v] : value.items()) {
                add("set." + key + "." + index, Value(*info, index, v));
            }
        }
    }

    // A value as the window shows it: a number for the values shown as
    // numbers (form 1 to 8), a word or letter for the others ("B", "none").
    Setting ShownValue(const savedata::ValueRow& row, const std::string& key, const json& v) const {
        // The row's form decides the JSON type: letters and words need a string, the rest an
        // integer. The setting returned holds the stored value, not the shown one.
        const std::string field = "set." + key;
        const std::string range = savedata::ShownRange(row);
        savedata::ParsedValue parsed;
        if (IsNamedForm(row)) {
            if (!v.is_string()) {
                Fail(field, Echo(v) + " is " + KindOf(v) + ", not one of " + range);
            }
            parsed = savedata::ParseShown(row, v.get<std::string>());
            if (!parsed.stored) {
                Fail(field, Echo(v) + " is not one of " + range);
            }
        } else {
            if (!v.is_number_integer()) {
                Fail(field, NotAWholeNumber(v, "a number", range));
            }
            // A number past long long (an unsigned 2^64 - 1) is out of range
            // as it stands, not as the wrapped value.
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() <= LLONG_MAX) {
                parsed = savedata::ParseShownNumber(row, v.get<long long>());
            }
            // Also reached when the parse above was skipped: parsed then still has no stored
            // value.
            if (!parsed.stored) {
                Fail(field, Echo(v) + " is out of range (" + range + ")");
            }
        }
        return {row.group, row.index, *parsed.stored};
    }

    void Name(const json& value, Commit& commit) const {
        if (!value.is_string()) {
            Fail("set.name", "is not a string");
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (const auto fault = CheckNameText(text); !fault.empty()) {
            Fail("set.name", fault);
        }
        auto name = NameFromUtf8(text);
        // A cut name is a warning, not a fault. It shows only when the converted name is held
        // against the original text, so this follows the conversion.
        if (const auto cut = NameCutWarning(name, text); !cut.empty()) {
            warnings_.push_back(where_ + ": set.name: " + cut);
        }
        commit.name = std::move(name);
    }

    static const savedata::AttributeGroupInfo* GroupNamed(const std::string& name) {
        for (const auto& info : savedata::kAttributeGroups) {
            if (info.name == name) {
                return &info;
            }
        }
        return nullptr;
    }

    // A value of the raw form: its group's index and the stored value.
    Setting Value(const savedata::AttributeGroupInfo& info, const std::string& key,
                  const json& v) const {
        const std::string field = "set." + std::string(info.name) + "." + key;
        std::size_t index = 0;
        // At most three digits, so std::stoul below can neither throw nor overflow. Longer keys
        // such as "0025" end as out of range.
        const bool digits = !key.empty() && key.size() <= 3 &&
                            key.find_first_not_of("0123456789") == std::string::npos;
        if (digits) {
            index = std::stoul(key);
        }
        // A value's name inside a group, as in {"stats": {"attack": 80}}, gets its own message,
        // with the index added when the group is the right one.
        if (const savedata::ValueRow* row = savedata::FindValue(key); row != nullptr && !digits) {
            Fail(
                field,
                "a value's name, not an index: give it in \"set\" itself, as the window "
                "shows it" +
                    (row->group == info.group ? ", or here as index " + std::to_string(row->index) +
                                                    " with the stored value"
                                              : std::string()));
        }
        if (!digits || index >= info.size) {
            Fail(field, "index out of range (" + std::string(info.name) + " has indexes 0 to " +
                            std::to_string(info.size - 1) + ")");
        }
        const std::string range = RawRange(info.group, index);
        if (!v.is_number_integer()) {
            Fail(field, NotAWholeNumber(v, "a number", range));
        }
        const long long n = v.get<long long>();
        // Tested on the full number, before the cast to a byte below: cast first, 300 would turn
        // into 44.
        if (!savedata::DomainOf(info.group, index).Contains(n)) {
            Fail(field, Echo(v) + " is out of range (" + range + ")");
        }
        return {info.group, static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(n)};
    }

    // The stored range, and the shown one with its key where they differ.
    static std::string RawRange(savedata::AttributeGroup group, std::size_t index) {
        const savedata::ValueDomain range = savedata::DomainOf(group, index);
        std::string text = std::to_string(range.low) + " to " + std::to_string(range.high) +
                           (range.allowsNone ? ", or 255" : "");
        const savedata::ValueRow* row = savedata::FindValue(group, index);
        // The hint is added only where stored and shown values differ: letters, words or an
        // offset.
        if (row != nullptr && (IsNamedForm(*row) || row->offset != 0)) {
            text += "; the raw form takes stored values: \"" + std::string(row->key) + "\" takes " +
                    savedata::ShownRange(*row);
        }
        return text;
    }

    const CSaveData& data_;
    std::size_t count_;
    std::vector<std::string>& warnings_;
    // Mutable because Check is const yet has to note which commit it is on.
    mutable std::string where_;
};

}  // namespace

savedata::ParsedValue ParseShownText(const savedata::ValueRow& row, std::string_view text) {
    // An empty cell means none, but only where the domain has one; elsewhere it goes on and is
    // reported as empty.
    if (text.empty() && row.domain.allowsNone) {
        return {savedata::player::kAttackLevelNone, {}};
    }
    savedata::ParsedValue parsed = savedata::ParseShown(row, text);
    if (parsed.stored) {
        return parsed;
    }
    // The catalogue's message quotes all of the text; a cell may be a megabyte.
    const std::string range = savedata::ShownRange(row);
    const std::string given = text.empty() ? "is empty," : "\"" + EchoText(text) + "\" is";
    // Named values come first: a number given for a letter is the wrong kind of text, not out of
    // range. For the others, a whole number that did not parse is out of range.
    if (IsNamedForm(row)) {
        parsed.error = given + " not one of " + range;
    } else if (IsWholeNumber(text)) {
        parsed.error = EchoText(text) + " is out of range (" + range + ")";
    } else if (IsWholeNumberAsDecimal(text)) {
        // Still refused, but with the remedy spelt out: for "4.0" the message says to write 4, the
        // part before the point.
        parsed.error = given + " not a whole number (" + range +
                       "): it looks like a number written by a spreadsheet or pandas as a "
                       "decimal; write " +
                       EchoText(text.substr(0, text.find('.'))) +
                       " (pandas: read the roster as text, with dtype=str and "
                       "keep_default_na=False)";
    } else {
        parsed.error = given + " not a whole number (" + range + ")";
    }
    return parsed;
}

std::string CheckTrainedPlayer(const CSaveData& data, std::uint16_t player) {
    // An empty result means there is no fault. The index must already be below GetViewCount(),
    // which Players makes sure of for Check; CheckRenamedPlayer works the same way.
    if (data.GetPlayerView(player)->HasTrainingRecord()) {
        return {};
    }
    return "player " + std::to_string(player) +
           " has no training record (only the players of the user's club train)";
}

std::string CheckRenamedPlayer(const CSaveData& data, std::uint16_t player) {
    if (!data.GetPlayerView(player)->IsNameBorrowed()) {
        return {};
    }
    return "player " + std::to_string(player) +
           " has no name record of his own (he shows the first record's name), so a new name "
           "cannot be written";
}

ParsedEdits ParseEdits(std::string_view jsonText, const CSaveData& data) {
    ParsedEdits parsed;
    BoundedJson read = ReadBoundedJson(jsonText);
    if (!read.error.empty()) {
        parsed.error = std::move(read.error);
        return parsed;
    }
    const json& document = read.document;
    if (!document.is_array()) {
        parsed.error = "expected a list of commits";
        return parsed;
    }
    const Checker checker(data, document.size(), parsed.warnings);
    try {
        for (std::size_t n = 0; n < document.size(); ++n) {
            parsed.commits.push_back(checker.Check(document[n], n));
        }
    } catch (const std::exception& e) {
        // Commits before the faulty one were already added; clearing them keeps a caller from
        // applying half a list. std::exception takes in the JSON library's own errors too.
        parsed.commits.clear();
        parsed.warnings.clear();
        parsed.error = e.what();
    }
    return parsed;
}

// Checks nothing again, so the commits should come from ParseEdits with the same save. They are
// applied in list order, which matters when two of them touch the same player.
void ApplyCommits(const std::vector<Commit>& commits, CSaveData& data) {
    for (const auto& commit : commits) {
        savedata::ApplyChangeSet(commit, commit.players, data);
    }
}

}  // namespace cli
