/*
 * Parses a typed player search and runs it over the players in league order. The text is folded,
 * cut into tokens, and each token becomes either a name word or a condition on a catalogue value;
 * the first bad condition ends parsing with a message. CPlayerFinder::Build must run before a
 * search: it fixes the order and stores every folded name in one string. Find then keeps the
 * players who meet all conditions and whose name holds all words. Both sides go through the same
 * folding, which is what makes plain substring search enough.
 */
#include "savedata/player_match.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "platform/text.h"
#include "savedata/name_fold.h"
#include "savedata/nearest_name.h"

namespace savedata {
namespace {

// Not a roster column: the position flags by the window's labels.
constexpr std::string_view kPositionKey = "position";

// Pairs the spelling of a comparison with its meaning.
struct Operator {
    std::u16string_view text;
    CompareOp op;
};
constexpr std::array kOperators{
    Operator{u"=", CompareOp::kEqual},   Operator{u"!=", CompareOp::kNotEqual},
    Operator{u"<", CompareOp::kLess},    Operator{u"<=", CompareOp::kLessOrEqual},
    Operator{u">", CompareOp::kGreater}, Operator{u">=", CompareOp::kGreaterOrEqual},
};
// Must hold every character used in kOperators, since these units decide where a key ends and its
// value begins.
constexpr std::u16string_view kOperatorUnits = u"=!<>";
constexpr std::string_view kOperatorList = "=, !=, <, <=, > or >=";

// Messages are put together by appending: g++ 12 at -O2 takes a chain of
// + for overlapping copies (-Wrestrict).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// Space and the units 0x09 to 0x0D; any other unit counts as part of a token.
bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsOperatorUnit(char16_t c) {
    return kOperatorUnits.find(c) != std::u16string_view::npos;
}

// The folded text cut at spaces, except beside an operator: "attack >= 90"
// is one condition, as "attack>=90" is.
std::vector<std::u16string_view> Tokens(std::u16string_view text) {
    std::vector<std::u16string_view> tokens;
    std::size_t start = 0;
    bool inToken = false;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsSpace(text[i])) {
            if (!inToken) {
                start = i;
            }
            inToken = true;
            ++i;
            continue;
        }
        std::size_t next = i;
        while (next < text.size() && IsSpace(text[next])) {
            ++next;
        }
        // inToken is tested first and implies i > 0, so text[i - 1] exists. In "attack >= 90
        // silva" the first gap precedes an operator and the second follows one, so both bind; the
        // third does not, which gives two tokens.
        const bool binds = inToken && (IsOperatorUnit(text[i - 1]) ||
                                       (next < text.size() && IsOperatorUnit(text[next])));
        if (!binds && inToken) {
            tokens.push_back(text.substr(start, i - start));
            inToken = false;
        }
        // The whole run of spaces is passed at once, whether it ended a token, was bound into one
        // or led the text.
        i = next;
    }
    // The last token may keep trailing spaces, as in "attack>= "; Shown removes them, so the value
    // is then seen as empty.
    if (inToken) {
        tokens.push_back(text.substr(start));
    }
    return tokens;
}

// The token without the spaces that bind it, as a person reads it back.
std::string Shown(std::u16string_view token) {
    std::u16string joined;
    for (const char16_t c : token) {
        if (!IsSpace(c)) {
            joined += c;
        }
    }
    return platform::Utf16ToUtf8(joined);
}

// Offers a close key as a question, or else names the nearest one however far it is. The list is
// never empty, because "position" is added to the catalogue's keys.
std::string NearestKeyHint(const std::string& key) {
    std::vector<std::string> keys;
    keys.reserve(kValueCatalogue.size() + 1);
    for (const ValueRow& row : kValueCatalogue) {
        keys.emplace_back(row.key);
    }
    keys.emplace_back(kPositionKey);
    if (const auto near = NearestName(key, keys)) {
        return Joined({"did you mean '", *near, "'?"});
    }
    // Far from every key: the nearest all the same, so the message points
    // somewhere.
    std::size_t best = 0;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        // Strictly less, so the earliest of equally near keys is kept.
        if (EditDistance(key, keys[k]) < EditDistance(key, keys[best])) {
            best = k;
        }
    }
    return Joined({"the nearest key is '", keys[best], "'"});
}

// "position=CF": the flag of the position the window labels CF.
const ValueRow* FindPosition(std::string_view label) {
    // The query was folded to lower case, so ASCII letters are raised again before comparing: "cf"
    // matches the label "CF". A label with a lower-case letter would never match.
    for (const ValueRow& row : kValueCatalogue) {
        if (row.group != AttributeGroup::kPositions || row.label.size() != label.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < label.size() && same; ++i) {
            const char c = label[i];
            same = (c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) == row.label[i];
        }
        if (same) {
            return &row;
        }
    }
    return nullptr;
}

std::string PositionLabels() {
    std::string labels;
    for (const ValueRow& row : kValueCatalogue) {
        if (row.group != AttributeGroup::kPositions) {
            continue;
        }
        labels += labels.empty() ? "" : ", ";
        labels += row.label;
    }
    return labels;
}

// Like the other condition parsers, returns an empty string on success and otherwise the reason;
// condition is written only on success.
std::string PositionCondition(const std::string& value, CompareOp op, ValueCondition& condition) {
    if (op != CompareOp::kEqual && op != CompareOp::kNotEqual) {
        return "a position is only = or !=, as in position=CF";
    }
    const ValueRow* row = FindPosition(value);
    if (row == nullptr) {
        return Joined({"'", value, "' is not a position (", PositionLabels(), ")"});
    }
    // The 1 stands for a flag that is set, so "position!=CF" asks for a player whose CF flag is
    // not 1.
    condition = {row, op, 1};
    return {};
}

std::string CatalogueCondition(const ValueRow& row, const std::string& value, CompareOp op,
                               ValueCondition& condition) {
    const bool ordered = op != CompareOp::kEqual && op != CompareOp::kNotEqual;
    // Values shown as words have no order that a user could mean by < or >.
    if (ordered && row.form == ShownForm::kWords) {
        return Joined({row.key, " is only = or != (", ShownRange(row), ")"});
    }
    const ParsedValue parsed = ParseShown(row, value);
    if (!parsed.stored) {
        return parsed.error;
    }
    // The condition holds the stored form of the value, so matching compares numbers and never
    // parses text again.
    condition = {&row, op, *parsed.stored};
    return {};
}

// One condition, KEY OP VALUE; the reason when it is none.
std::string ParseCondition(std::u16string_view token, std::size_t at, ValueCondition& condition) {
    // at must be the index of the token's first operator unit. For "attack>=90" it is 6 and end
    // becomes 8, which splits the token into "attack", ">=" and "90".
    std::size_t end = at;
    while (end < token.size() && IsOperatorUnit(token[end])) {
        ++end;
    }
    const std::u16string_view opText = token.substr(at, end - at);
    const Operator* op = nullptr;
    // The whole run has to equal an operator, so ">=" is not taken for ">", and "=>" is refused.
    for (const Operator& candidate : kOperators) {
        if (candidate.text == opText) {
            op = &candidate;
        }
    }
    const std::string key = Shown(token.substr(0, at));
    const std::string value = Shown(token.substr(end));
    if (op == nullptr) {
        return Joined({"'", Shown(opText), "' is not a comparison (", kOperatorList, ")"});
    }
    if (key.empty()) {
        return Joined({"no key before ", Shown(opText)});
    }
    if (value.empty()) {
        return Joined({"no value after ", Shown(opText)});
    }
    // Tested before the catalogue lookup, since this key stands for a whole group of flags and not
    // for one row.
    if (key == kPositionKey) {
        return PositionCondition(value, op->op, condition);
    }
    const ValueRow* row = FindValue(key);
    if (row == nullptr) {
        return Joined({"unknown key '", key, "' (", NearestKeyHint(key), ")"});
    }
    return CatalogueCondition(*row, value, op->op, condition);
}

bool Holds(CompareOp op, int value, int given) {
    switch (op) {
        case CompareOp::kEqual:
            return value == given;
        case CompareOp::kNotEqual:
            return value != given;
        case CompareOp::kLess:
            return value < given;
        case CompareOp::kLessOrEqual:
            return value <= given;
        case CompareOp::kGreater:
            return value > given;
        case CompareOp::kGreaterOrEqual:
            // Leaves the switch for the last return, so every path returns a value.
            break;
    }
    return value >= given;
}

// The stored value compared, a flag as 0 or 1; none for a training level of
// a player without training.
std::optional<std::uint8_t> ComparedValue(const ValueRow& row, const CPlayerView& view) {
    if (row.group == AttributeGroup::kTraining && !view.HasTrainingRecord()) {
        return std::nullopt;
    }
    const std::uint8_t stored = GroupValues(view.Values(), row.group)[row.index];
    // Any non-zero flag counts as 1, so it compares equal to a condition's 1.
    return row.form == ShownForm::kFlag ? std::uint8_t{stored != 0} : stored;
}

}  // namespace

ParsedQuery ParsePlayerQuery(std::u16string_view text) {
    ParsedQuery parsed;
    // Folded first, so a key or a number typed in full width or in capitals
    // reads as it would in ASCII.
    const std::u16string folded = Folded(text);
    // Tokens point into folded, which lives until the return; the words kept in the query are
    // copies.
    for (const std::u16string_view token : Tokens(folded)) {
        std::size_t at = 0;
        while (at < token.size() && !IsOperatorUnit(token[at])) {
            ++at;
        }
        // No operator anywhere in the token: it is a word to find in the name.
        if (at == token.size()) {
            parsed.query.words.emplace_back(token);
            continue;
        }
        ValueCondition condition;
        if (std::string why = ParseCondition(token, at, condition); !why.empty()) {
            parsed.error = Joined({"'", Shown(token), "': ", why});
            // Drops what was parsed so far, so an error never comes with half a query.
            parsed.query = {};
            return parsed;
        }
        parsed.query.conditions.push_back(condition);
    }
    return parsed;
}

// All conditions must hold; a query without any is met by every player.
bool MeetsConditions(const PlayerQuery& query, const CPlayerView& view) {
    for (const ValueCondition& condition : query.conditions) {
        const auto value = ComparedValue(*condition.row, view);
        // A missing value fails every comparison, != included: a player without training matches
        // no condition on a training level.
        if (!value || !Holds(condition.op, *value, condition.stored)) {
            return false;
        }
    }
    return true;
}

// Keeps a pointer to data, which must outlive the searches. Names are copied here while conditions
// read the views during Find, so a renamed player is found by his old name until the next Build.
void CPlayerFinder::Build(const CSaveData& data) {
    data_ = &data;
    order_ = LeagueOrder(data);
    names_.clear();
    nameEnds_.clear();
    nameEnds_.reserve(order_.size());
    for (const LeaguePlace& place : order_) {
        if (const CPlayerView* view = data.GetPlayerView(place.view)) {
            AppendFolded(names_, view->GetName());
        }
        // Pushed even when there is no view, giving an empty name, so that nameEnds_ stays in step
        // with order_. Names "ana" and "bo" give "anabo" with ends 3 and 5.
        nameEnds_.push_back(static_cast<std::uint32_t>(names_.size()));
    }
}

bool CPlayerFinder::NameHoldsEveryWord(std::size_t place, const PlayerQuery& query) const {
    const std::size_t start = place == 0 ? 0 : nameEnds_[place - 1];
    // Searching only this player's slice keeps a word from matching across two names, as "ab"
    // would in "anabo".
    const std::u16string_view name =
        std::u16string_view(names_).substr(start, nameEnds_[place] - start);
    for (const std::u16string& word : query.words) {
        if (name.find(word) == std::u16string_view::npos) {
            return false;
        }
    }
    return true;
}

// Results come in league order and replace what found held. A query with no words and no
// conditions finds every player who has a view.
void CPlayerFinder::Find(const PlayerQuery& query, std::vector<LeaguePlace>& found) const {
    found.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const CPlayerView* view = data_->GetPlayerView(order_[i].view);
        if (view != nullptr && MeetsConditions(query, *view) && NameHoldsEveryWord(i, query)) {
            found.push_back(order_[i]);
        }
    }
}

std::vector<LeaguePlace> CPlayerFinder::Find(const PlayerQuery& query) const {
    std::vector<LeaguePlace> found;
    Find(query, found);
    return found;
}

}  // namespace savedata
