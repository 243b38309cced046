#pragma once
// One verdict per file, reached by the data manager's own loads, with the
// reason found by looking at the file only when the load refused it.

#include <cstdint>
#include <string>

#include "savedata/savedata.h"

namespace cli {

enum class Kind { kUnknown, kEdit, kMasterLeague };

struct FileVerdict {
    bool ok = false;
    Kind kind = Kind::kUnknown;
    std::string line;  // "FILE: ok (...)" or "FILE: <what is wrong>"
};

const char* KindName(Kind kind);

// Decides the kind by the file's size and loads it into data (Init done).
FileVerdict LoadAndReport(CSaveData& data, const std::string& path);

// Loads path as the given kind only; a file of the other kind is refused
// with a line saying what it is.
FileVerdict LoadAs(CSaveData& data, const std::string& path, Kind kind);

}  // namespace cli
