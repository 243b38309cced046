#pragma once
// One verdict per file, reached by the data manager's own loads, with the
// reason found by looking at the file only when the load refused it.

#include <cstdint>
#include <string>

#include "savedata/savedata.h"

namespace cli {

enum class Kind { kUnknown, kEdit, kMasterLeague };

// Commands that only read load read-only files too and say so; the others
// load only files they could save, as the editor does.
enum class Access { kReadWrite, kReadOnly };

struct FileVerdict {
    bool ok = false;
    Kind kind = Kind::kUnknown;
    bool readOnly = false;  // loaded, but could not be saved in place
    std::string line;       // "FILE: ok (...)" or "FILE: <what is wrong>"
};

const char* KindName(Kind kind);
// The kind a file of this size is; verify decides by size first.
Kind KindBySize(std::uint64_t size);

// The note a read-only command adds for a file it could not save.
inline constexpr const char* kReadOnlyNote = "read-only: cannot be saved in place";

// Decides the kind by the file's size and loads it into data (Init done).
// With Access::kReadOnly, data must have been set to load for reading only.
FileVerdict LoadAndReport(CSaveData& data, const std::u16string& path, Access access);

// Loads path as the given kind only; a file of the other kind is refused
// with a line saying what it is.
FileVerdict LoadAs(CSaveData& data, const std::u16string& path, Kind kind, Access access);

}  // namespace cli
