#pragma once
// The course that apply and import share, from the first check to the save:
// the outputs checked, the input read, the files locked and loaded, the
// commits applied, what they stored reported, and both files saved as one
// unit unless told otherwise.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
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

// The commits an input asks for in the league loaded; none, once what is
// wrong with it has been said on err (its faults, then "Nothing was
// written."). inputName is the input's path, or "standard input".
using CommitReader = std::function<std::optional<std::vector<Commit>>(
    std::string_view input, const std::string& inputName, CSaveData& data, std::ostream& err)>;

struct WriteCommand {
    const char* name;  // the subcommand, which begins a refusal
    // The pair, the input (editsPath, a file or "-") and the outputs.
    const ApplyOptions& files;
    CommitReader readCommits;
    // What the last line says before "wrote …", given the number of commits.
    std::function<std::string(std::size_t commits)> done;
};

int RunWriteCommand(const WriteCommand& command, std::ostream& out, std::ostream& err);

}  // namespace cli
