#pragma once
// The end that apply and import share: the commits applied, what they
// stored reported, and both files saved as one unit unless told otherwise.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/edits.h"
#include "cli/file_check.h"

namespace cli {

struct SaveTargets {
    std::string editOut, mlOut;
    bool dryRun = false;
    bool noBackup = false;
    bool elsewhere = false;  // an --out-* was given: written even without a change
    std::string done;        // what the last line says before "wrote …"
};

// Read-only inputs are enough when nothing is written in place: a dry run,
// or both outputs elsewhere.
Access InputAccess(const ApplyOptions& options, bool dryRun);

int CommitAndSave(const std::vector<Commit>& commits, CSaveData& data, const SaveTargets& targets,
                  std::ostream& out, std::ostream& err);

}  // namespace cli
