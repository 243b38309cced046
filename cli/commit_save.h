#pragma once
// The write course of apply and import: the outputs checked, the input
// read, the files locked and loaded, the commits the input asks for
// applied, what they stored reported, and both files saved as one unit
// unless told otherwise.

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

// Read-only inputs are enough when nothing is written in place: a dry run,
// or both outputs elsewhere.
Access InputAccess(const ApplyOptions& options, bool dryRun);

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
