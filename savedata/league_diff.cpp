/*
 * Pairs the players of two leagues by id, compares each pair field by field and renders the result
 * as text. CompareLeagues makes a Reading of each player it takes up, and Compare runs Text over
 * kFields for a matched pair. The texts alone decide whether a field changed; the numbers are only
 * carried along with a change. DiffText works from the finished LeagueDiff and needs neither
 * league.
 */
#include "savedata/league_diff.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/text.h"
#include "savedata/savedata.h"

namespace savedata {
namespace {

constexpr PlayerField kWho[] = {
    {"team_id", PlayerFieldKind::kTeamId},
    {"team_name", PlayerFieldKind::kTeamName},
    {"name", PlayerFieldKind::kName},
};

// Built at compile time into static storage, so the field pointers kept in each FieldChange stay
// valid after the comparison. The array size is the sum of both sources, which the two loops fill
// exactly.
constexpr auto kFields = [] {
    std::array<PlayerField, std::size(kWho) + kValueCatalogue.size()> fields{};
    std::size_t n = 0;
    for (const PlayerField& field : kWho) {
        fields[n++] = field;
    }
    for (const ValueRow& row : kValueCatalogue) {
        fields[n++] = {row.key, PlayerFieldKind::kValue, &row};
    }
    return fields;
}();

// One player as the comparison reads him, looked up once.
struct Reading {
    std::uint16_t index = 0;
    const CPlayerView* view = nullptr;
    const TeamEntry* team = nullptr;
    std::string name;
};

// The index must be below the league's GetViewCount, as the view is used at once. The Reading
// points into the league and must not outlive it.
Reading Read(const CSaveData& data, std::uint16_t index) {
    Reading r;
    r.index = index;
    r.view = data.GetPlayerView(index);
    r.team = data.FindTeamEntry(r.view->GetTeamId());
    r.name = platform::Utf16ToUtf8(r.view->GetName());
    return r;
}

// For kValue fields only, since the others have no value row. Training levels exist only with a
// training record; values of other groups always do.
bool HasValue(const PlayerField& field, const CPlayerView& view) {
    return field.value->group != AttributeGroup::kTraining || view.HasTrainingRecord();
}

std::uint8_t Stored(const PlayerField& field, const CPlayerView& view) {
    return GroupValues(view.Values(), field.value->group)[field.value->index];
}

// A missing team or training record gives empty text, so two players who both lack it compare as
// equal, while a record on one side only shows up as a change in each training level.
std::string Text(const PlayerField& field, const Reading& r) {
    switch (field.kind) {
        case PlayerFieldKind::kTeamId:
            return std::to_string(r.view->GetTeamId());
        case PlayerFieldKind::kTeamName:
            return r.team != nullptr ? platform::Utf16ToUtf8(r.team->Name()) : std::string();
        case PlayerFieldKind::kName:
            return r.name;
        case PlayerFieldKind::kValue:
            break;
    }
    return HasValue(field, *r.view) ? ShownText(*field.value, Stored(field, *r.view))
                                    : std::string();
}

// A training level the player does not have gives no number, which keeps it apart from a real
// level 0.
std::optional<long long> Number(const PlayerField& field, const Reading& r) {
    switch (field.kind) {
        case PlayerFieldKind::kTeamId:
            return r.view->GetTeamId();
        case PlayerFieldKind::kValue:
            if (!HasValue(field, *r.view)) {
                return std::nullopt;
            }
            return ShownNumber(*field.value, Stored(field, *r.view));
        case PlayerFieldKind::kTeamName:
        case PlayerFieldKind::kName:
            break;
    }
    return std::nullopt;
}

std::vector<FieldChange> Compare(const Reading& a, const Reading& b) {
    std::vector<FieldChange> changes;
    for (const PlayerField& field : kFields) {
        std::string before = Text(field, a);
        std::string after = Text(field, b);
        // Stored values that differ but are shown alike do not count as a change.
        if (before != after) {
            changes.push_back(
                {&field, std::move(before), std::move(after), Number(field, a), Number(field, b)});
        }
    }
    return changes;
}

// An empty name is shown as the empty text it is, an empty value as none.
std::string Shown(const PlayerField& field, const std::string& text) {
    if (!text.empty()) {
        return platform::ShownText(text);
    }
    const bool isText =
        field.kind == PlayerFieldKind::kName || field.kind == PlayerFieldKind::kTeamName;
    return isText ? "\"\"" : std::string(kNoneText);
}

}  // namespace

std::span<const PlayerField> ComparedFields() {
    return kFields;
}

LeagueDiff CompareLeagues(const CSaveData& a, const CSaveData& b) {
    std::map<std::uint32_t, std::vector<std::uint16_t>> unmatchedB;
    // Testing before the decrement lets the unsigned index reach 0 and stop. Going downwards
    // leaves the lowest index at the back of each list, where pop_back takes it first: id 7 at
    // views 3 and 9 is kept as {9, 3}, so A's first player 7 meets view 3 and the second view 9.
    for (std::uint16_t i = b.GetViewCount(); i-- > 0;) {
        unmatchedB[b.GetPlayerView(i)->GetPlayerId()].push_back(i);
    }
    LeagueDiff diff;
    for (std::uint16_t i = 0; i < a.GetViewCount(); ++i) {
        const Reading readA = Read(a, i);
        const std::uint32_t id = readA.view->GetPlayerId();
        auto found = unmatchedB.find(id);
        // An emptied list means that B had this id but fewer players with it than A.
        if (found == unmatchedB.end() || found->second.empty()) {
            diff.onlyInA.push_back({id, i, readA.name});
            continue;
        }
        const Reading readB = Read(b, found->second.back());
        // Taken off even when nothing differs, or the player would turn up again in onlyInB.
        found->second.pop_back();
        auto changes = Compare(readA, readB);
        if (changes.empty()) {
            continue;
        }
        diff.changeCount += changes.size();
        diff.players.push_back({id, readA.index, readB.index, readA.name, std::move(changes)});
    }
    // Walks B by view index and not through the map, so that onlyInB comes out in table order
    // instead of by id. The lookup adds no entry, since each id of B was put in above.
    for (std::uint16_t i = 0; i < b.GetViewCount(); ++i) {
        const auto& left = unmatchedB[b.GetPlayerView(i)->GetPlayerId()];
        if (std::find(left.begin(), left.end(), i) != left.end()) {
            diff.onlyInB.push_back({b.GetPlayerView(i)->GetPlayerId(), i, Read(b, i).name});
        }
    }
    return diff;
}

std::string DiffText(const LeagueDiff& diff) {
    std::string out;
    for (const PlayerDiff& p : diff.players) {
        for (const FieldChange& c : p.changes) {
            out += platform::ShownText(p.name);
            out += " (" + std::to_string(p.playerId) + "): ";
            out += c.field->name;
            out += ' ';
            out += Shown(*c.field, c.before);
            out += " -> ";
            out += Shown(*c.field, c.after);
            out += '\n';
        }
    }
    for (const auto& [label, list] :
         {std::pair{"only in A", &diff.onlyInA}, {"only in B", &diff.onlyInB}}) {
        for (const LonePlayer& lone : *list) {
            out += platform::ShownText(lone.name);
            out += " (" + std::to_string(lone.playerId) + "): ";
            out += label;
            out += " (index " + std::to_string(lone.index) + ")\n";
        }
    }
    // With no players on any list nothing has been appended yet, so this sentence is the whole
    // text.
    if (diff.Empty()) {
        return out + "no differences\n";
    }
    out += std::to_string(diff.changeCount) + " difference(s) in " +
           std::to_string(diff.players.size()) + " player(s); " +
           std::to_string(diff.onlyInA.size()) + " player(s) only in A, " +
           std::to_string(diff.onlyInB.size()) + " only in B\n";
    return out;
}

}  // namespace savedata
