#pragma once
// A list of commits read from JSON, checked against the loaded model before
// anything is applied, so bad input never leaves a half-edited file.
//
//   [{"players": [view indexes],
//     "set": {"stats": {"0": 80}, "basics": {"0": 31}, "positions": {"0": 1},
//             "styleCards": {"2": 1}, "skillCards": {"5": 0}, "training": {"7": 5},
//             "name": "New Name"}}]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "savedata/attributes.h"
#include "savedata/change_set.h"
#include "savedata/savedata.h"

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

ParsedEdits ParseEdits(const std::string& jsonText, const CSaveData& data);

// Each commit in turn, through the save model's one commit operation (the
// one the editor's Done uses): the values on every listed view, then Encode
// and WriteName for each, in order.
void ApplyCommits(const std::vector<Commit>& commits, CSaveData& data);

}  // namespace cli
