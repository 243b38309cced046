#pragma once
// Loading the pair of files the model commands work on.

#include <iosfwd>
#include <string>

#include "cli/file_check.h"
#include "savedata/savedata.h"

namespace cli {

// Loads EDIT.bin and the Master League save into data (Init done inside)
// and builds the index. A file that cannot be used gets verify's line on
// err; the result is then false. With Access::kReadOnly a read-only file
// loads too, with a note on err.
bool LoadLeague(CSaveData& data, const std::string& editPath, const std::string& mlPath,
                std::ostream& err, Access access = Access::kReadWrite);

}  // namespace cli
