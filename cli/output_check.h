#pragma once
// The refusals apply makes before it loads anything: an output that would
// be written over one of the command's other files, or over something that
// is not a regular file.

#include <string>

#include "cli/commands.h"

namespace cli {

// Empty when the outputs are sound, else the one-line reason.
std::string CheckApplyFiles(const ApplyOptions& options);

}  // namespace cli
