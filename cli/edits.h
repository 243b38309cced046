#pragma once
// A list of commits read from JSON, checked against the loaded model before
// anything is applied, so bad input never leaves a half-edited file.
//
//   [{"players": [view indexes],
//     "set": {"attack": 80, "form": 8, "injury": "B", "name": "New Name"}}]
//
// A value goes by its key in the catalogue of player values, as the window
// shows it (form 1 to 8, injury "C", "B" or "A"); the raw form, a group of
// "index": stored value ({"basics": {"4": 7}}), is taken as well.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/attributes.h"
#include "savedata/change_set.h"
#include "savedata/savedata.h"
#include "savedata/value_catalogue.h"

namespace cli {

using savedata::Setting;

// A change set of the save model with the views it goes to.
struct Commit : savedata::ChangeSet {
    std::vector<std::uint16_t> players;
};

struct ParsedEdits {
    std::vector<Commit> commits;
    std::string error;                  // empty when every commit is sound
    std::vector<std::string> warnings;  // what is stored other than given (a cut name)
};

// The text is read within the limits of JsonLimits (bounded_json.h); the
// error names the limit passed and where.
ParsedEdits ParseEdits(std::string_view jsonText, const CSaveData& data);

// The checks behind ParseEdits, one value at a time, for other sources of
// edits (gaffer-cli import) to refuse what apply refuses in the same words.
// Each gives the reason a value is refused, or empty when it is sound.
// A value typed as the window shows it (a roster's cell; an empty cell is
// "none" for the attack level): its stored value, or the reason it is
// refused, which quotes the text and says what is taken.
savedata::ParsedValue ParseShownText(const savedata::ValueRow& row, std::string_view text);
std::string CheckTrainedPlayer(const CSaveData& data, std::uint16_t player);
std::string CheckRenamedPlayer(const CSaveData& data, std::uint16_t player);

// Each commit in turn, through the save model's one commit operation (the
// one the editor's Done uses): the values on every listed view, then Encode
// and WriteName for each, in order.
void ApplyCommits(const std::vector<Commit>& commits, CSaveData& data);

}  // namespace cli
