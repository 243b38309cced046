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
#include "savedata/savedata.h"

namespace cli {

struct Setting {
    savedata::AttributeGroup group;
    std::uint8_t index;
    std::uint8_t value;
};

struct Commit {
    std::vector<std::uint16_t> players;
    std::vector<Setting> settings;
    std::optional<std::u16string> name;
};

struct ParsedEdits {
    std::vector<Commit> commits;
    std::string error;                  // empty when every commit is sound
    std::vector<std::string> warnings;  // what is stored other than given (a cut name)
};

ParsedEdits ParseEdits(const std::string& jsonText, const CSaveData& data);

// What a commit in the editor window does: the values on every listed view,
// then Encode and WriteName for each, in order.
void ApplyCommits(const std::vector<Commit>& commits, CSaveData& data);

}  // namespace cli
