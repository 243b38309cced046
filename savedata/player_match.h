#pragma once
// Finding players, for the window's Find and gaffer-cli find alike: a query
// typed as text, parsed once, then matched against the league as often as
// the text changes. A query holds words and conditions, all of which a
// player must meet:
//   - a word must be found in his name, letter case, accents and width
//     aside (savedata/name_fold.h): "nunez" finds "Nuñez";
//   - a condition KEY OP VALUE compares one value of the catalogue, under
//     its roster key, in the form the window shows it: "attack>=90",
//     "form>=6", "injury=A" (C < B < A), "attack_level=none"; OP is one of
//     = != < <= > >=, with or without spaces around it. "position=CF" holds
//     for a player with the CF flag set, "position!=CF" for one without.
// A training level is met only by a player who has a training record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/league_order.h"
#include "savedata/value_catalogue.h"

namespace savedata {

enum class CompareOp : std::uint8_t {
    kEqual,
    kNotEqual,
    kLess,
    kLessOrEqual,
    kGreater,
    kGreaterOrEqual,
};

struct ValueCondition {
    const ValueRow* row = nullptr;
    CompareOp op = CompareOp::kEqual;
    std::uint8_t stored = 0;  // the value given, in its stored form (a flag as 0 or 1)
};

struct PlayerQuery {
    std::vector<std::u16string> words;  // folded
    std::vector<ValueCondition> conditions;
};

struct ParsedQuery {
    PlayerQuery query;
    std::string error;  // empty when the whole text was understood
};
// The words and conditions of text, or an error that quotes the part not
// understood and says why: an unknown key names the nearest key, a value
// out of range the range.
ParsedQuery ParsePlayerQuery(std::u16string_view text);

// Whether the player's values meet every condition of the query.
bool MeetsConditions(const PlayerQuery& query, const CPlayerView& view);

// The league's players in league order with their names folded once, so
// that each change of the query costs only the comparisons. Values are read
// from the views at each search; names as they were at Build, which is
// called again after the index is rebuilt or a name is changed.
class CPlayerFinder {
  public:
    void Build(const CSaveData& data);
    // Every player who meets the query, in league order, into found
    // (cleared first, its capacity kept for the next keystroke).
    void Find(const PlayerQuery& query, std::vector<LeaguePlace>& found) const;
    std::vector<LeaguePlace> Find(const PlayerQuery& query) const;
    std::size_t PlayerCount() const { return order_.size(); }

  private:
    bool NameHoldsEveryWord(std::size_t place, const PlayerQuery& query) const;

    const CSaveData* data_ = nullptr;
    std::vector<LeaguePlace> order_;
    // The folded names one after another; name i ends at nameEnds_[i].
    std::u16string names_;
    std::vector<std::uint32_t> nameEnds_;
};

}  // namespace savedata
