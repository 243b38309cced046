#pragma once
// Loading the pair of files the model commands work on.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_check.h"
#include "platform/file_lock.h"
#include "savedata/savedata.h"

namespace cli {

// Loads EDIT.bin and the Master League save into data (Init done inside)
// and builds the index. A file that cannot be used gets verify's line on
// err; the result is then false. With Access::kReadOnly a read-only file
// loads too, with a note on err.
bool LoadLeague(CSaveData& data, const std::u16string& editPath, const std::u16string& mlPath,
                std::ostream& err, Access access = Access::kReadWrite);

// Whether path is "-", which names standard input or output, as it does
// for any tool ("./-" names a file of that name).
inline bool IsStandardStream(const std::u16string& path) {
    return path == u"-";
}
// How messages name an input: "standard input", or the path shown.
std::string InputName(const std::u16string& path);

// The whole of an input file (edits, a roster), or of standard input for
// "-", bounded so that a wrong file given cannot exhaust memory. None, with
// the reason and "Nothing was written." on err, when it cannot be had.
std::optional<std::string> ReadInputFile(const std::u16string& path, std::ostream& err);
// The same bytes as they were read, without the copy into a string.
std::optional<std::vector<std::uint8_t>> ReadInputBytes(const std::u16string& path,
                                                        std::ostream& err);

// Locks the folders of both files and of both outputs, held from before the
// load until after the save, so a second run on the same files cannot load
// them in between and undo this run's edits.
bool LockLeague(platform::FolderLock& lock, const std::u16string& editPath,
                const std::u16string& mlPath, const std::u16string& editOut,
                const std::u16string& mlOut, std::ostream& err);

// Saves both files as one unit at the paths data holds, then names on out
// the backups the save made; what went wrong, or a warning, goes to err.
bool SaveLeague(CSaveData& data, std::ostream& out, std::ostream& err);
// After a save (of both files or one): names on out the backups it made,
// and on err what went wrong or a warning; saved as the save returned.
bool ReportSave(const CSaveData& data, bool saved, std::ostream& out, std::ostream& err);

}  // namespace cli
